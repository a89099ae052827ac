/*
 * Builds and removes a PostgreSQL database for the running test process through libpq, and hands
 * out connections to it. The cluster's coordinates are read once from the environment by
 * PgServer::get(); TestDatabase::instance() then clones the template if no clone exists yet, and a
 * gtest environment drops it at the end. Connections go through open(), which throws instead of
 * returning a dead one. Work on databases and roles uses the shared "postgres" database, while the
 * test's own SQL runs in the clone.
 */
#include "support/pg_test_env.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <random>
#include <stdexcept>

namespace testsupport {
namespace {

// An unset variable and an empty one both give "", so callers need a single empty() check to fall
// back to a default.
std::string env(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

// A file that can't be opened, an empty path included, gives an empty string and no error. The
// line comes back without its newline.
std::string read_first_line(const std::string& path) {
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    return line;
}

// Follows libpq's conninfo quoting: a quote or backslash gets a backslash in front, so the value
// a'b becomes 'a\'b'. The quotes keep empty values and values with spaces in one piece, and the
// trailing space separates this pair from the next.
std::string kv(const std::string& key, const std::string& value) {
    std::string out = key + "='";
    for (char c : value) {
        if (c == '\'' || c == '\\') out += '\\';
        out += c;
    }
    return out + "' ";
}

PgConnPtr open(const PgServer& s, const std::string& db, const std::string& user,
               const std::string& password) {
    std::string ci = kv("host", s.host) + kv("port", s.port) + kv("dbname", db) +
                     kv("user", user) + kv("password", password) + "connect_timeout=10";
    PgConnPtr c(PQconnectdb(ci.c_str()));
    // A failed attempt still yields a connection object holding the error text. The message is
    // built while c owns it, and the throw then closes it.
    if (PQstatus(c.get()) != CONNECTION_OK)
        throw std::runtime_error("connection to " + db + " as " + user +
                                 " failed: " + PQerrorMessage(c.get()));
    return c;
}

// The pointers in values refer to the strings in params, which outlive the call. Null type and
// length arrays leave type inference to the server and send the values as text; the final 0 asks
// for text results.
PgResultPtr run_params(PGconn* c, const std::string& sql, const std::vector<std::string>& params) {
    std::vector<const char*> values;
    for (const auto& p : params) values.push_back(p.c_str());
    PgResultPtr r(PQexecParams(c, sql.c_str(), static_cast<int>(values.size()), nullptr, values.data(), nullptr,
                               nullptr, 0));
    auto st = PQresultStatus(r.get());
    if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK)
        throw std::runtime_error("SQL failed: " + std::string(PQerrorMessage(c)) + "\n" + sql);
    return r;
}

// Without parameters PQexec accepts several statements separated by semicolons, which login_role()
// relies on; the result is that of the last one run. A null result reads as a fatal error in
// PQresultStatus, so it throws too.
PgResultPtr run(PGconn* c, const std::string& sql) {
    PgResultPtr r(PQexec(c, sql.c_str()));
    auto st = PQresultStatus(r.get());
    if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK)
        throw std::runtime_error("SQL failed: " + std::string(PQerrorMessage(c)) + "\n" + sql);
    return r;
}

// Drops this process's database when the test program ends.
class DropAtExit : public ::testing::Environment {
public:
    void TearDown() override { TestDatabase::instance().drop(); }
};
// The initializer runs before main, so the environment is registered before the tests start.
// Googletest takes ownership of the object.
const auto* const registered = ::testing::AddGlobalTestEnvironment(new DropAtExit);

}  // namespace

const PgServer* PgServer::get() {
    // The lambda runs once per process, so later changes to the environment go unnoticed. A
    // missing cluster is remembered as well, but the failure below is added again on each call, so
    // each test that asks is marked.
    static const PgServer* server = []() -> const PgServer* {
        if (env("DOVR_PG_PORT").empty()) return nullptr;
        auto* s = new PgServer;
        s->host = env("DOVR_PG_HOST").empty() ? "127.0.0.1" : env("DOVR_PG_HOST");
        s->port = env("DOVR_PG_PORT");
        s->superuser = env("DOVR_PG_SUPERUSER").empty() ? "postgres" : env("DOVR_PG_SUPERUSER");
        s->superuser_password = read_first_line(env("DOVR_PG_PASSWORD_FILE"));
        s->template_db = env("DOVR_PG_TEMPLATE").empty() ? "erp_template" : env("DOVR_PG_TEMPLATE");
        s->role_password = env("DOVR_PG_ROLE_PASSWORD");
        s->app_secret = read_first_line(env("DOVR_APP_SECRET_FILE"));
        return s;
    }();
    if (!server)
        ADD_FAILURE() << "no test database cluster: run the tests through "
                         "scripts/test or scripts/with-test-cluster";
    return server;
}

TestDatabase& TestDatabase::instance() {
    static TestDatabase db;
    // Checked on each call and not just the first: after a create() that threw, or after drop(),
    // the next call makes a database again.
    if (!db.created_) db.create();
    return db;
}

void TestDatabase::create() {
    const PgServer* s = PgServer::get();
    if (!s) throw std::runtime_error("no test database cluster");
    std::random_device rd;
    // Process 4321 with a random part of 87 gets t_4321_87. The pid keeps processes running at
    // once apart, and the random part makes a clash with a leftover of a reused pid unlikely.
    name_ = "t_" + std::to_string(::getpid()) + "_" + std::to_string(rd() % 100000);
    auto admin = open(*s, "postgres", s->superuser, s->superuser_password);
    // CREATE DATABASE ... TEMPLATE fails while another clone of the same
    // template is being made; retry briefly.
    for (int attempt = 0;; ++attempt) {
        // Uses PQexec directly because run() would throw on the first failure. CREATE DATABASE
        // takes no bound parameters, so the names are quoted into the text.
        PgResultPtr r(PQexec(admin.get(), ("CREATE DATABASE " + quote_ident(name_) + " TEMPLATE " +
                                           quote_ident(s->template_db)).c_str()));
        if (PQresultStatus(r.get()) == PGRES_COMMAND_OK) break;
        // Any failure is retried, not just a busy template. Attempts count from 0, so the 102nd
        // failure throws, after 101 pauses of 50 to 100 ms, some 5 to 10 seconds in all.
        if (attempt > 100)
            throw std::runtime_error(std::string("cannot create test database: ") +
                                     PQerrorMessage(admin.get()));
        ::usleep(50000 + (rd() % 50000));
    }
    created_ = true;
}

void TestDatabase::drop() {
    if (!created_) return;
    const PgServer* s = PgServer::get();
    if (!s) return;
    try {
        auto admin = open(*s, "postgres", s->superuser, s->superuser_password);
        // FORCE ends sessions still open on the database, which would otherwise block the drop.
        // The command must come from another database, since a session can't drop its own.
        run(admin.get(), "DROP DATABASE IF EXISTS " + quote_ident(name_) + " WITH (FORCE)");
    } catch (...) {
        // the cluster is thrown away at the end of the run anyway
    }
    created_ = false;
}

std::string TestDatabase::conninfo(const std::string& user, const std::string& password) const {
    const PgServer* s = PgServer::get();
    return kv("host", s->host) + kv("port", s->port) + kv("dbname", name_) + kv("user", user) +
           kv("password", password);
}

PgConnPtr TestDatabase::connect_as(const std::string& user, const std::string& password) const {
    // Both steps must happen on this one session. If the second throws, c closes the connection on
    // the way out.
    PgConnPtr c = open(*PgServer::get(), name_, user, password);
    // the secret is bound, never part of the statement's text
    run_params(c.get(), "SELECT zavro_acesso.habilita_aplicacao($1)", {PgServer::get()->app_secret});
    return c;
}

PgConnPtr TestDatabase::connect_login_only(const std::string& user, const std::string& password) const {
    return open(*PgServer::get(), name_, user, password);
}

PgConnPtr TestDatabase::connect_superuser() const {
    const PgServer* s = PgServer::get();
    return open(*s, name_, s->superuser, s->superuser_password);
}

// Each call opens and closes its own connection, so SET values and temporary tables don't carry
// over to the next call.
void TestDatabase::exec(const std::string& sql) const {
    auto c = connect_superuser();
    run(c.get(), sql);
}

// Values come as PostgreSQL's text, a true boolean as "t". NULL becomes "", the same as an empty
// text, and a query without rows gives an empty vector, so check the size before indexing.
std::vector<std::string> TestDatabase::column(const std::string& sql) const {
    auto c = connect_superuser();
    auto r = run(c.get(), sql);
    std::vector<std::string> out;
    for (int i = 0; i < PQntuples(r.get()); ++i)
        out.emplace_back(PQgetisnull(r.get(), i, 0) ? "" : PQgetvalue(r.get(), i, 0));
    return out;
}

std::string TestDatabase::login_role(const std::string& name) const {
    const std::string& pw = PgServer::get()->role_password;
    login_role(name, pw);
    return pw;
}

void TestDatabase::login_role(const std::string& name, const std::string& password) const {
    const PgServer* s = PgServer::get();
    auto c = open(*s, "postgres", s->superuser, s->superuser_password);
    // Held until the function returns, so no other process can create the role between the
    // existence test and CREATE ROLE below.
    const RoleChangeLock lock;
    // libpq computes the verifier here; the server stores it as it comes
    char* verifier = PQencryptPasswordConn(c.get(), password.c_str(), name.c_str(), "scram-sha-256");
    if (!verifier) throw std::runtime_error("cannot encrypt the password of " + name + ": " + PQerrorMessage(c.get()));
    // Copied so that libpq's buffer is freed before run() gets a chance to throw.
    const std::string scram = verifier;
    PQfreemem(verifier);
    // CREATE ROLE has no IF NOT EXISTS, hence the DO block. ALTER ROLE runs for an existing role
    // too, so a repeated call resets its password to the one given.
    std::string sql =
        "DO $$BEGIN "
        "IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = " + quote_literal(name) + ") THEN "
        "CREATE ROLE " + quote_ident(name) + " LOGIN; END IF; END$$; "
        "ALTER ROLE " + quote_ident(name) + " LOGIN PASSWORD " + quote_literal(scram) + "; "
        "GRANT zavro_login TO " + quote_ident(name) + ";";
    run(c.get(), sql);
}

// Advisory locks are per database, so every process takes it in the one
// database they all share.
RoleChangeLock::RoleChangeLock() {
    const PgServer* s = PgServer::get();
    if (!s) throw std::runtime_error("no test database cluster");
    conn_ = open(*s, "postgres", s->superuser, s->superuser_password);
    // Blocks until the current holder's session ends. The key must be the same in every process,
    // or they would not exclude each other.
    run(conn_.get(), "SELECT pg_advisory_lock(7300001)");
}

// Doubles inner quotes, so a"b becomes "a""b". Quoting also keeps upper-case names from being
// folded to lower case.
std::string quote_ident(const std::string& name) {
    std::string out = "\"";
    for (char c : name) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

// Doubles single quotes, so it's becomes 'it''s'. Backslashes pass unchanged, which fits
// PostgreSQL's default standard_conforming_strings.
std::string quote_literal(const std::string& value) {
    std::string out = "'";
    for (char c : value) {
        if (c == '\'') out += '\'';
        out += c;
    }
    return out + "'";
}

}  // namespace testsupport
