// The connection: adoption, own connections, transactions, lost connections.
#include <gtest/gtest.h>

#include <functional>

#include "data_fixture.hpp"
#include "platform/data/errors.hpp"
#include "platform/data/stored_proc.hpp"
#include "platform/data/update_sql.hpp"
#include "platform/rtl/datetime.hpp"

using namespace data;

// Gives each test an empty account table and two views of it. insert() writes through the kit's
// own connection, the one that transactions on db_ govern, while exec() and count() use a separate
// session and so see only what has been committed.
class DatabaseTest : public DataTest {
protected:
    void SetUp() override {
        DataTest::SetUp();
        // The table stays in the database between tests, so it is created only when absent and
        // then emptied.
        exec("CREATE TABLE IF NOT EXISTS public.d_conta (id int primary key, saldo numeric)");
        exec("TRUNCATE public.d_conta");
    }
    long count() { return std::stol(column("SELECT count(*) FROM public.d_conta")[0]); }
    // The query names no database and so runs on the hosted one, inside its transaction when one
    // is open. A repeated id breaks the primary key and raises EDBEngineError.
    void insert(int id) {
        TQuery q;
        q.SQL.Add("INSERT INTO public.d_conta VALUES (:id, 0)");
        q.ParamByName("id").AsInteger(id);
        q.ExecSQL();
    }
};

TEST_F(DatabaseTest, AliasIsFoundWithoutRegardToCase) {
    // Find returns a pointer and DatabaseByName a reference, which is why the latter has to throw
    // for an unknown alias.
    EXPECT_EQ(TDatabase::Find("DATA_BASE"), db_.get());
    EXPECT_EQ(&DatabaseByName("data_base"), db_.get());
    // Aliases are unique without regard to case, so a second database under the same name fails in
    // its constructor.
    EXPECT_THROW(TDatabase other("data_BASE"), EDatabaseError);
    EXPECT_THROW(DatabaseByName("Outro"), EDatabaseError);
}

TEST_F(DatabaseTest, OutsideATransactionEveryStatementCommits) {
    insert(1);
    // another session sees it at once
    EXPECT_EQ(count(), 1);
}

TEST_F(DatabaseTest, FailedStatementInsideTransactionUndoesOnlyItself) {
    db_->StartTransaction();
    EXPECT_THROW(db_->StartTransaction(), EDatabaseError);  // no nesting
    insert(1);
    EXPECT_THROW(insert(1), EDBEngineError);  // duplicate key
    // PostgreSQL by itself refuses every further statement after an error until the transaction is
    // rolled back; rolling back to the savepoint is what makes this insert possible.
    insert(2);                                // the transaction still works
    EXPECT_EQ(count(), 0);                    // nothing visible before commit
    db_->Commit();
    EXPECT_FALSE(db_->InTransaction());
    EXPECT_EQ(count(), 2);
}

// The savepoint that lets a failed statement undo only itself travels with
// the statement and its release: one round trip each, one more to roll a
// failed statement back.
TEST_F(DatabaseTest, EveryStatementInATransactionTakesOneRoundTrip) {
    // Row 1 is committed before the transaction: the open reads it, the update and the post change
    // it, and the failing insert collides with it.
    insert(1);
    TQuery open;
    open.SQL.Add("SELECT id, saldo FROM public.d_conta WHERE id = :id");
    open.ParamByName("id").AsInteger(1);
    TQuery prepared;
    prepared.SQL.Add("UPDATE public.d_conta SET saldo = saldo + :v WHERE id = 1");
    prepared.ParamByName("v").AsFloat(1);
    // Preparing now keeps the cost of the preparation out of the round trips counted below.
    prepared.Prepare();
    TUpdateSQL upd;
    // SALDO takes the edited value and OLD_ID the key as it was read.
    upd.ModifySQL.SetText("UPDATE public.d_conta SET saldo = :SALDO WHERE id = :OLD_ID");
    struct Case {
        const char* what;
        std::function<void()> run;
        long long round_trips;
    };
    // The cases run in this order and share their objects by reference. The post edits the row
    // fetched by the open before it, and the last insert shows that the failure left the
    // transaction usable.
    const std::vector<Case> cases = {
        {"a statement", [&] { insert(2); }, 1},
        {"an open", [&] { open.Close(); open.Open(); }, 1},
        {"a prepared statement", [&] { prepared.ExecSQL(); }, 1},
        {"a post through the update object",
         [&] {
             // Edit and the field assignment stay in memory; only Post sends a statement, hence a
             // single round trip.
             open.UpdateObject = &upd;
             open.Edit();
             open.FieldByName("saldo").AsFloat(50);
             open.Post();
         },
         1},
        {"a failing statement, then its savepoint rolled back",
         [&] { EXPECT_THROW(insert(1), EDBEngineError); }, 2},
        {"a statement after the failure", [&] { insert(3); }, 1},
    };
    db_->StartTransaction();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The counter runs on for the life of the connection, so only the difference belongs to
        // this case.
        const long long before = db_->RoundTrips();
        c.run();
        EXPECT_EQ(db_->RoundTrips() - before, c.round_trips);
    }
    db_->Commit();
    // The prepared update had added 1 to the first balance, but the post then set it to 50. The
    // duplicate insert left no trace.
    EXPECT_EQ(column("SELECT string_agg(id || ':' || saldo, ' ' ORDER BY id) FROM public.d_conta")[0],
              "1:50 2:0 3:0");
}

TEST_F(DatabaseTest, RollbackDropsTheWholeTransaction) {
    db_->StartTransaction();
    insert(1);
    EXPECT_TRUE(db_->InTransaction());
    db_->Rollback();
    EXPECT_EQ(count(), 0);
}

TEST_F(DatabaseTest, AdoptedHandleIsReleasedNotClosed) {
    TQuery q;
    q.SQL.Add("SELECT 1 AS um");
    q.Open();
    EXPECT_EQ(db_->DataSetCount(), 1);
    // Passing null gives the connection back: the kit forgets it, but the host can go on using it,
    // as the direct libpq query shows.
    db_->SetHandle(nullptr);
    EXPECT_FALSE(q.Active());  // its datasets were closed
    EXPECT_FALSE(db_->Connected());
    ASSERT_EQ(PQstatus(host_.get()), CONNECTION_OK);
    PGresult* r = PQexec(host_.get(), "SELECT 2");
    EXPECT_EQ(PQresultStatus(r), PGRES_TUPLES_OK);
    PQclear(r);
    // Adopted once more so that destroying the database is tried as well as releasing the handle.
    db_->SetHandle(host_.get());
    db_.reset();  // destroying the database leaves the host's connection open too
    EXPECT_EQ(PQstatus(host_.get()), CONNECTION_OK);
}

TEST_F(DatabaseTest, AdoptingRunsNoConnectHandlerOwnConnectionDoes) {
    int after_connect = 0;
    TDatabase adopted;
    adopted.AfterConnect = [&](TDatabase&) { ++after_connect; };
    // The host has already set up the connection it lends, so adopting it does not count as
    // connecting.
    adopted.SetHandle(host_.get());
    EXPECT_EQ(after_connect, 0);
    adopted.SetHandle(nullptr);

    auto& env = testsupport::database();
    std::string password = env.login_role("DATA_KIT_OWN");
    TDatabase own;
    // Params holds one NAME=value per line. These lines end in CR LF, those of the next test in LF
    // alone, and both are understood.
    own.Params.SetText("SERVER NAME=" + env.conninfo("DATA_KIT_OWN", "") + "\r\nUSER NAME=DATA_KIT_OWN\r\n"
                       "PASSWORD=" + password + "\r\nDEFAULT COMPANY=1");
    own.AfterConnect = [&](TDatabase& d) {
        ++after_connect;
        // The query is bound to the database passed in; without it, it would run on the hosted
        // connection and report another user. The connection must already be usable when the
        // handler runs.
        TQuery q(d);
        q.SQL.Add("SELECT current_user AS u");
        q.Open();
        EXPECT_EQ(q.FieldByName("U").AsString(), "DATA_KIT_OWN");
    };
    own.Open();
    EXPECT_EQ(after_connect, 1);
    EXPECT_FALSE(own.HandleShared());
    own.Close();
    EXPECT_FALSE(own.Connected());
}

TEST_F(DatabaseTest, ShortLivedDatabaseProvesCredentials) {
    auto& env = testsupport::database();
    std::string password = env.login_role("DATA_KIT_PROOF");
    // Each call opens a connection of its own, which goes away with the local database when the
    // lambda returns or throws. Bad credentials surface as an exception from Open, not as a false
    // result.
    auto prove = [&](const std::string& pw) {
        TDatabase check;
        check.Params.SetText("SERVER NAME=" + env.conninfo("DATA_KIT_PROOF", "") + "\nUSER NAME=DATA_KIT_PROOF\nPASSWORD=" + pw);
        check.Open();
        return check.Connected();
    };
    EXPECT_TRUE(prove(password));
    try {
        prove(password + "x");
        FAIL() << "wrong password accepted";
    } catch (const EDBEngineError& e) {
        EXPECT_EQ(std::string(e.what()).find(password), std::string::npos);  // never echoed
    }
    // the main connection is untouched by either
    EXPECT_EQ(scalar("SELECT 'ok'"), "ok");
}

TEST_F(DatabaseTest, KilledConnectionRaisesAClearError) {
    std::string pid = std::to_string(PQbackendPID(host_.get()));
    // With a transaction open, the Commit at the end has something to lose and must report it.
    db_->StartTransaction();
    // This goes through the other session, as the connection being ended is the kit's own.
    exec("SELECT pg_terminate_backend(" + pid + ")");
    TQuery q;
    q.SQL.Add("SELECT 1");
    try {
        q.Open();
        FAIL() << "a query on a dead connection succeeded";
    } catch (const EDBEngineError& e) {
        EXPECT_TRUE(e.ConnectionLost());
        // Only the beginning is compared, so further detail may follow the fixed message.
        EXPECT_EQ(std::string(e.what()).rfind(kConnectionLostMessage, 0), 0u) << e.what();
    }
    // The server dropped the transaction along with the connection, so Commit must not appear to
    // succeed.
    EXPECT_THROW(db_->Commit(), EDatabaseError);
}

TEST_F(DatabaseTest, StoredProcedureWithInOutAndInOutParameters) {
    exec("CREATE OR REPLACE FUNCTION public.d_calc(a numeric, INOUT b numeric, OUT c text) "
         "LANGUAGE plpgsql AS $$ BEGIN b := a + b; c := 'a=' || a; END $$");
    exec("CREATE OR REPLACE PROCEDURE public.d_proc(a numeric, INOUT b numeric) "
         "LANGUAGE plpgsql AS $$ BEGIN INSERT INTO public.d_conta VALUES (a, b); b := b * 2; END $$");
    TStoredProc f;
    // The function was created in lower case; the upper-case name still finds it, as unquoted
    // names fold to lower case in PostgreSQL.
    f.StoredProcName = "PUBLIC.D_CALC";
    f.Params.CreateParam("a", ParamType::Input).AsFloat(2);
    f.Params.CreateParam("b", ParamType::InputOutput).AsFloat(3.5);
    f.Params.CreateParam("c", ParamType::Output, FieldType::String);
    f.ExecProc();
    // b goes in as 3.5 and comes back as 2 + 3.5 = 5.5 in the same parameter; c is filled only on
    // return.
    EXPECT_DOUBLE_EQ(f.ParamByName("B").AsFloat(), 5.5);
    EXPECT_EQ(f.ParamByName("c").AsString(), "a=2");

    TStoredProc p;
    p.StoredProcName = "public.d_proc";
    // A parameter created without a direction serves as input here.
    p.Params.CreateParam("a").AsInteger(7);
    p.Params.CreateParam("b", ParamType::InputOutput).AsFloat(10);
    p.ExecProc();
    EXPECT_DOUBLE_EQ(p.ParamByName("b").AsFloat(), 20);
    // The procedure's row is visible to the other session, so the call was committed.
    EXPECT_EQ(count(), 1);
}

TEST_F(DatabaseTest, DatesReadRightWhateverTheHostsOutputStyle) {
    // The connection is released first, so the kit adopts it with the host's style already set and
    // has to cope with it.
    db_->SetHandle(nullptr);
    PGresult* r = PQexec(host_.get(), "SET DateStyle = 'SQL, DMY'");
    PQclear(r);
    db_->SetHandle(host_.get());
    EXPECT_EQ(scalar("SELECT to_char(timestamp '2026-12-25 08:30:00', 'DD/MM/YYYY') AS d"), "25/12/2026");
    TQuery q;
    q.SQL.Add("SELECT timestamp '2026-12-25 08:30:00' AS d, :texto::date AS t");
    // Read as day and month this is 5 December; in month-first order it would be 12 May.
    q.ParamByName("texto").AsString("05/12/2026");  // the session's day/month order
    q.Open();
    // The field text keeps the Brazilian form although the server was told to write dates in
    // another style.
    EXPECT_EQ(q.FieldByName("d").AsString(), "25/12/2026 08:30:00");
    EXPECT_EQ(q.FieldByName("t").AsString(), "05/12/2026");
    EXPECT_DOUBLE_EQ(q.FieldByName("t").AsDateTime(), rtl::EncodeDate(2026, 12, 5));
}
