// The fixture itself: each test process has a database of its own, cloned
// from the schema template, and passwords are really checked.
#include "support/pg_test_env.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

using namespace testsupport;

TEST(TestDatabaseFixture, EachProcessGetsItsOwnDatabaseFromTheTemplate) {
    auto& db = database();
    EXPECT_EQ(db.name().rfind("t_" + std::to_string(::getpid()) + "_", 0), 0u);
    // the schema template's version table came along with the clone
    EXPECT_EQ(db.column("SELECT to_regclass('public.db_version') IS NOT NULL")[0], "t");
}

// Two of these tests run in separate processes at once under ctest -j: each
// writes a marker and must see only its own.
class ParallelIsolation : public ::testing::TestWithParam<int> {};
TEST_P(ParallelIsolation, SuitesDoNotSeeEachOthersRows) {
    auto& db = database();
    db.exec("CREATE TABLE IF NOT EXISTS public.isolation_probe(who int)");
    db.exec("INSERT INTO public.isolation_probe VALUES (" + std::to_string(GetParam()) + ")");
    ::usleep(300000);  // overlap with the sibling process
    auto rows = db.column("SELECT who FROM public.isolation_probe");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0], std::to_string(GetParam()));
}
INSTANTIATE_TEST_SUITE_P(TwoSuites, ParallelIsolation, ::testing::Values(1, 2));

TEST(TestDatabaseFixture, LoginRoleNeedsItsRealPassword) {
    auto& db = database();
    db.login_role("FIXTURE_PROBE", "Mixed-Case pw");
    EXPECT_NO_THROW(db.connect_as("FIXTURE_PROBE", "Mixed-Case pw"));
    try {
        db.connect_as("FIXTURE_PROBE", "mixed-case pw");
        FAIL() << "a wrong password was accepted";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("password authentication failed"), std::string::npos)
            << e.what();
    }
}

TEST(TestDatabaseFixture, SharedRolePasswordIsTheSameInEveryProcess) {
    auto& db = database();
    const std::string pw = db.login_role("FIXTURE_SHARED");
    ASSERT_FALSE(pw.empty());
    auto conn = db.connect_as("FIXTURE_SHARED", pw);
    // The connection proved the application's secret: it works as the
    // application role, and the ERP user is still the session's.
    PgResultPtr r(PQexec(conn.get(), "SELECT session_user, current_user"));
    ASSERT_EQ(PQresultStatus(r.get()), PGRES_TUPLES_OK);
    EXPECT_STREQ(PQgetvalue(r.get(), 0, 0), "FIXTURE_SHARED");
    EXPECT_STREQ(PQgetvalue(r.get(), 0, 1), "zavro_user");
}

TEST(TestDatabaseFixture, ALoginAloneHoldsNothingOfTheErp) {
    auto& db = database();
    const std::string pw = db.login_role("FIXTURE_ALONE");
    auto conn = db.connect_login_only("FIXTURE_ALONE", pw);
    PgResultPtr r(PQexec(conn.get(), "SELECT count(*) FROM zavro_ven.pedido"));
    EXPECT_EQ(PQresultStatus(r.get()), PGRES_FATAL_ERROR);
    EXPECT_STREQ(PQresultErrorField(r.get(), PG_DIAG_SQLSTATE), "42501");
}
