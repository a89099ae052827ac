#pragma once
// Database fixture shared by every database test.
//
// scripts/with-test-cluster starts one throwaway cluster per test run and
// publishes it through DOVR_PG_* environment variables. Each test process gets
// its own database, cloned from the schema template on first use and dropped
// when the process ends, so tests running in parallel never see each other's
// rows.
#include <libpq-fe.h>

#include <memory>
#include <string>
#include <vector>

namespace testsupport {

struct PgConnDeleter {
    void operator()(PGconn* c) const noexcept { if (c) PQfinish(c); }
};
using PgConnPtr = std::unique_ptr<PGconn, PgConnDeleter>;

struct PgResultDeleter {
    void operator()(PGresult* r) const noexcept { if (r) PQclear(r); }
};
using PgResultPtr = std::unique_ptr<PGresult, PgResultDeleter>;

// The cluster of this test run, read from the environment.
struct PgServer {
    std::string host;
    std::string port;
    std::string superuser;
    std::string superuser_password;
    std::string template_db;
    std::string role_password;  // password of the roles made by login_role()
    std::string app_secret;     // the application's secret (DOVR_APP_SECRET_FILE)

    // Fails the calling test (and returns nullptr) when the run has no cluster.
    static const PgServer* get();
};

// This process's database: created from the template on first call.
class TestDatabase {
public:
    static TestDatabase& instance();

    const std::string& name() const { return name_; }
    // libpq connection string for this database (TCP, so scram is checked).
    std::string conninfo(const std::string& user, const std::string& password) const;

    // A connection of an ERP login that proved the application's secret, as
    // the host and the libraries do on theirs: it works as zavro_user while
    // session_user stays the login.
    PgConnPtr connect_as(const std::string& user, const std::string& password) const;
    // The login alone, without the secret: it holds no privilege of the ERP.
    PgConnPtr connect_login_only(const std::string& user, const std::string& password) const;
    PgConnPtr connect_superuser() const;

    // Runs SQL as superuser in this database; throws std::runtime_error on error.
    void exec(const std::string& sql) const;
    // Runs a query as superuser and returns the first column of every row.
    std::vector<std::string> column(const std::string& sql) const;

    // An ERP login role (upper-case name, member of zavro_login) with the run's
    // shared role password; created once per cluster, safe under parallelism.
    // Returns the password. The password reaches the server as a SCRAM
    // verifier, never as text a statement log could keep.
    std::string login_role(const std::string& name) const;
    // The same with a password of the caller's choice: use a role name no other
    // test uses.
    void login_role(const std::string& name, const std::string& password) const;

    void drop();  // called at process end

private:
    TestDatabase() = default;
    void create();
    std::string name_;
    bool created_ = false;
};

// Held while a process changes the cluster's roles (they are cluster-wide):
// processes take turns. The lock is the session's, so it ends with its
// connection.
class RoleChangeLock {
public:
    RoleChangeLock();
private:
    PgConnPtr conn_;
};

// Shortcut for TestDatabase::instance().
inline TestDatabase& database() { return TestDatabase::instance(); }

// Quotes an identifier for SQL built by tests themselves.
std::string quote_ident(const std::string& name);
// Quotes a text literal for SQL built by tests themselves.
std::string quote_literal(const std::string& value);

}  // namespace testsupport
