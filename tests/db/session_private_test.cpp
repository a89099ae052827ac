// Rows of the session-private tables (ZAVRO.CLAUSULA_IN, ZAVRO.ZAVRO_SESSION,
// the accounting inconsistencies) belong to the database session that wrote
// them; the current company is a per-session setting.
#include "support/pg_test_env.hpp"

#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace {

using testsupport::PgConnPtr;
using testsupport::PgResultPtr;

// Returns the first column of each row as text. A failed query records a test failure and yields
// an empty vector, because libpq reports no rows for an error result.
std::vector<std::string> rows(PGconn* c, const std::string& sql) {
    PgResultPtr r(PQexec(c, sql.c_str()));
    EXPECT_EQ(PQresultStatus(r.get()), PGRES_TUPLES_OK) << PQerrorMessage(c) << sql;
    std::vector<std::string> out;
    for (int i = 0; i < PQntuples(r.get()); ++i)
        out.emplace_back(PQgetisnull(r.get(), i, 0) ? "<null>" : PQgetvalue(r.get(), i, 0));
    return out;
}

// For statements that return no rows; a SELECT ends with another status and has to go through
// rows(), even when only its side effect matters.
void run(PGconn* c, const std::string& sql) {
    PgResultPtr r(PQexec(c, sql.c_str()));
    ASSERT_EQ(PQresultStatus(r.get()), PGRES_COMMAND_OK) << PQerrorMessage(c) << sql;
}

// All sessions of one test log in with the same role, so only the session itself can tell their
// rows apart; isolation by role name would not pass. A session lasts as long as its PgConnPtr, and
// the tests end one by leaving its scope.
class SessionPrivate : public ::testing::Test {
protected:
    // One role per test case: test cases run in parallel processes and roles
    // are cluster-wide.
    PgConnPtr session() {
        auto& db = testsupport::database();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The cut keeps the name at 47 characters at most, below PostgreSQL's usual limit of 63
        // bytes. Test names must differ within their first 40 characters, ignoring case, or two
        // tests would share a role.
        std::string role = "SCHEMA_" + std::string(info->name()).substr(0, 40);
        for (auto& ch : role) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        const std::string pw = db.login_role(role);
        PgConnPtr c = db.connect_as(role, pw);
        EXPECT_EQ(PQstatus(c.get()), CONNECTION_OK);
        return c;
    }
};

// Both sessions use key 7 on purpose, so a query by key alone would mix their lists.
TEST_F(SessionPrivate, ClausulaInRowsAreSeenAndDeletedOnlyByTheirSession) {
    PgConnPtr a = session();
    PgConnPtr b = session();
    run(a.get(), "INSERT INTO zavro.clausula_in (chave, numero) VALUES (7, 1), (7, 2)");
    run(b.get(), "INSERT INTO zavro.clausula_in (chave, numero, caracter) VALUES (7, 30, 'B')");

    EXPECT_EQ(rows(a.get(), "SELECT numero FROM zavro.clausula_in WHERE chave = 7 ORDER BY numero"),
              (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(rows(b.get(), "SELECT numero FROM zavro.clausula_in WHERE chave = 7"),
              (std::vector<std::string>{"30"}));

    // A writer clears its key before filling it: that must leave the other list alone.
    run(a.get(), "DELETE FROM zavro.clausula_in WHERE chave = 7");
    EXPECT_TRUE(rows(a.get(), "SELECT numero FROM zavro.clausula_in WHERE chave = 7").empty());
    EXPECT_EQ(rows(b.get(), "SELECT numero FROM zavro.clausula_in WHERE chave = 7"),
              (std::vector<std::string>{"30"}));
    // With no WHERE clause this would overwrite the 30 if the other session's row were within
    // reach; the first session has no rows left, so nothing changes.
    run(a.get(), "UPDATE zavro.clausula_in SET numero = 0");
    EXPECT_EQ(rows(b.get(), "SELECT numero FROM zavro.clausula_in"), (std::vector<std::string>{"30"}));
}

TEST_F(SessionPrivate, ClausulaInRowsOfAnEndedSessionAreNeverSeenAgain) {
    {
        PgConnPtr gone = session();
        run(gone.get(), "INSERT INTO zavro.clausula_in (chave, numero) VALUES (99, 5)");
    }
    // Open several sessions: one may reuse the ended session's process id.
    for (int i = 0; i < 5; ++i) {
        PgConnPtr later = session();
        EXPECT_TRUE(rows(later.get(), "SELECT numero FROM zavro.clausula_in WHERE chave = 99").empty());
    }
    auto& db = testsupport::database();
    db.exec("SELECT zavro.limpa_sessoes_encerradas()");
    // Counted on the shared connection instead of a session's own, so 0 means the row was deleted
    // and not merely hidden.
    EXPECT_EQ(db.column("SELECT count(*) FROM zavro.clausula_in WHERE chave = 99"),
              (std::vector<std::string>{"0"}));
}

// One row for each session-private table, written by a plain INSERT.
struct SessionTable {
    const char* table;
    // Executed through run(), so it must be a statement that returns no rows, and it must add
    // exactly one row, since the tests expect a count of 1.
    const char* insert;
};
// A table added here is covered by both the visibility and the cleanup test. It needs a sessao
// column, which the cleanup test filters on.
const SessionTable kSessionTables[] = {
    {"zavro.clausula_in", "INSERT INTO zavro.clausula_in (chave, numero) VALUES (42, 1)"},
    {"zavro.zavro_session", "INSERT INTO zavro.zavro_session (name, c_value) VALUES ('*BDE*USER NAME', 'X')"},
    {"zavro_fis.inconsistencia_contabilizacao",
     "INSERT INTO zavro_fis.inconsistencia_contabilizacao (codigo_empresa, chave, documento, descricao_erro)"
     " VALUES (1, 'NF-1', '1', 'conta sem centro de custo')"},
    {"zavro_fis.inconsistencia_contabil_pendente",
     "CALL zavro_fis.pkg_inconsistencia_contabil__registra(1, LOCALTIMESTAMP(0), 'NF-1', 'NF', '1', 'sem conta')"},
};

TEST_F(SessionPrivate, EveryTableShowsASessionOnlyItsOwnRows) {
    PgConnPtr a = session();
    PgConnPtr b = session();
    for (const auto& t : kSessionTables) {
        SCOPED_TRACE(t.table);
        run(a.get(), t.insert);
        const std::string count = std::string("SELECT count(*) FROM ") + t.table;
        EXPECT_EQ(rows(a.get(), count), (std::vector<std::string>{"1"}));
        EXPECT_EQ(rows(b.get(), count), (std::vector<std::string>{"0"}));
        // Deletes without a condition from the session that owns no rows; the first session's row
        // has to survive.
        run(b.get(), std::string("DELETE FROM ") + t.table);
        EXPECT_EQ(rows(a.get(), count), (std::vector<std::string>{"1"}));
    }
}

// Fills the tables from a session that ends and from one that stays open, then checks that one
// cleanup call removes the first set and spares the second.
TEST_F(SessionPrivate, CleanupRemovesEndedSessionsRowsFromEverySessionPrivateTable) {
    std::string ended_id;
    {
        PgConnPtr gone = session();
        // The id has to be read while the connection is open, as it is the only key to these rows
        // later.
        ended_id = rows(gone.get(), "SELECT zavro.sessao_atual()").at(0);
        for (const auto& t : kSessionTables) run(gone.get(), t.insert);
    }
    // A backend leaves the server's activity record a moment after its client
    // hung up; until then its rows still count as a live session's.
    auto& db = testsupport::database();
    // The part of the session id before the '@' is used as the backend's process id.
    const std::string still_there = "SELECT count(*) FROM pg_stat_activity WHERE pid = " +
                                    ended_id.substr(0, ended_id.find('@'));
    // Polls every 10 ms, for about ten seconds at most. Running out of tries is not reported here;
    // the counts after the cleanup decide the result.
    for (int i = 0; i < 1000 && db.column(still_there) != std::vector<std::string>{"0"}; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    PgConnPtr live = session();
    const std::string live_id = rows(live.get(), "SELECT zavro.sessao_atual()").at(0);
    for (const auto& t : kSessionTables) run(live.get(), t.insert);

    db.exec("SELECT zavro.limpa_sessoes_encerradas()");
    // The superuser sees every session's rows.
    for (const auto& t : kSessionTables) {
        // Filtering by session id keeps rows left by any other session out of the counts.
        const std::string count =
            std::string("SELECT count(*) FROM ") + t.table + " WHERE sessao = ";
        EXPECT_EQ(db.column(count + testsupport::quote_literal(ended_id)), (std::vector<std::string>{"0"}))
            << t.table;
        EXPECT_EQ(db.column(count + testsupport::quote_literal(live_id)), (std::vector<std::string>{"1"}))
            << t.table;
    }
}

TEST_F(SessionPrivate, ASessionCannotWriteRowsIntoAnotherSession) {
    PgConnPtr a = session();
    PgConnPtr b = session();
    const auto b_id = rows(b.get(), "SELECT zavro.sessao_atual()");
    ASSERT_EQ(b_id.size(), 1u);
    const std::string forged = "INSERT INTO zavro.clausula_in (chave, numero, sessao) VALUES (1, 1, " +
                               testsupport::quote_literal(b_id[0]) + ")";
    // Calls PQexec directly because run() would treat the expected error as a test failure.
    PgResultPtr r(PQexec(a.get(), forged.c_str()));
    // libpq gives this status to any failed statement; the connection itself stays usable.
    EXPECT_EQ(PQresultStatus(r.get()), PGRES_FATAL_ERROR);
    EXPECT_TRUE(rows(b.get(), "SELECT numero FROM zavro.clausula_in").empty());
}

TEST_F(SessionPrivate, HostParametersInZavroSessionStayWithTheirSession) {
    PgConnPtr a = session();
    PgConnPtr b = session();
    run(a.get(), "INSERT INTO zavro.zavro_session (name, c_value, n_value) VALUES ('*BDE*PASSWORD', 'segredo', 1)");
    EXPECT_EQ(rows(a.get(), "SELECT c_value FROM zavro.zavro_session WHERE name LIKE '*BDE*%'"),
              (std::vector<std::string>{"segredo"}));
    // No name filter here, so any row leaking from the other session would show.
    EXPECT_TRUE(rows(b.get(), "SELECT c_value FROM zavro.zavro_session").empty());
}

TEST_F(SessionPrivate, CurrentCompanyIsPerSession) {
    PgConnPtr a = session();
    PgConnPtr b = session();
    EXPECT_EQ(rows(a.get(), "SELECT zavro.pkg_zavro__get_empresa()"), (std::vector<std::string>{"<null>"}));
    // The setter is called through SELECT and so returns a row; rows() still checks its status
    // while the value is ignored.
    rows(a.get(), "SELECT zavro.pkg_zavro__set_empresa(1)");
    rows(b.get(), "SELECT zavro.pkg_zavro__set_empresa(2)");
    EXPECT_EQ(rows(a.get(), "SELECT zavro.pkg_zavro__get_empresa()"), (std::vector<std::string>{"1"}));
    EXPECT_EQ(rows(b.get(), "SELECT zavro.pkg_zavro__get_empresa()"), (std::vector<std::string>{"2"}));
    // The setting outlives a transaction that set it and commits.
    run(a.get(), "BEGIN");
    rows(a.get(), "SELECT zavro.pkg_zavro__set_empresa(3)");
    run(a.get(), "COMMIT");
    // A setting local to the transaction would have fallen back to 1 at the COMMIT.
    EXPECT_EQ(rows(a.get(), "SELECT zavro.pkg_zavro__get_empresa()"), (std::vector<std::string>{"3"}));
    // Same role, new connection: the company must not be remembered for the role.
    PgConnPtr fresh = session();
    EXPECT_EQ(rows(fresh.get(), "SELECT zavro.pkg_zavro__get_empresa()"), (std::vector<std::string>{"<null>"}));
}

// The correct password is tried first, which shows that the role exists and can log in, so the
// later refusal is due to the password.
TEST(LoginRoles, WrongPasswordIsRefused) {
    auto& db = testsupport::database();
    db.login_role("SCHEMA_PW_CHECK", "certa-123");
    PgConnPtr good = db.connect_as("SCHEMA_PW_CHECK", "certa-123");
    EXPECT_EQ(PQstatus(good.get()), CONNECTION_OK);
    EXPECT_EQ(rows(good.get(), "SELECT session_user"), (std::vector<std::string>{"SCHEMA_PW_CHECK"}));
    // PostgreSQL has no dual table of its own; the unqualified name must resolve for a freshly
    // created role.
    EXPECT_EQ(rows(good.get(), "SELECT dummy FROM dual"), (std::vector<std::string>{"X"}));
    // PQconnectdb returns a connection object even when the login fails, and the error text is
    // read from it.
    PgConnPtr bad(PQconnectdb(db.conninfo("SCHEMA_PW_CHECK", "errada-123").c_str()));
    EXPECT_NE(PQstatus(bad.get()), CONNECTION_OK);
    // Tells a refused password from other connection failures, such as a server that cannot be
    // reached.
    EXPECT_NE(std::string(PQerrorMessage(bad.get())).find("password authentication failed"), std::string::npos);
}

}  // namespace
