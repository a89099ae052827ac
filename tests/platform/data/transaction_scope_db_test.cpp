// Transaction scopes: rolled back unless committed, committed once, joining
// or taking over a transaction that is already running.
#include <gtest/gtest.h>

#include <stdexcept>

#include "data_fixture.hpp"
#include "platform/data/errors.hpp"
#include "platform/data/transaction_scope.hpp"

using namespace data;

// Each test starts from an empty table, writes rows through insert inside a scope, and then checks
// count and InTransaction to see who ended the transaction and how.
class TransactionScopeTest : public DataTest {
protected:
    void SetUp() override {
        DataTest::SetUp();
        exec("CREATE TABLE IF NOT EXISTS public.d_escopo (id int primary key)");
        exec("TRUNCATE public.d_escopo");
    }
    // Sees committed rows only: it gives 0 while an open scope has already inserted, which the
    // tests below rely on.
    long count() { return std::stol(column("SELECT count(*) FROM public.d_escopo")[0]); }
    void insert(int id) {
        TQuery q;
        q.SQL.Add("INSERT INTO public.d_escopo VALUES (:id)");
        q.ParamByName("id").AsInteger(id);
        q.ExecSQL();
    }
};

TEST_F(TransactionScopeTest, AnExceptionRollsBackWhatRanInside) {
    // Unwinding destroys the scope before the catch block is entered, so its rollback is done by
    // the time the checks run.
    try {
        TransactionScope scope(*db_);
        // No transaction was running, so the scope started its own and is the one to end it.
        EXPECT_TRUE(scope.Ends());
        insert(1);
        insert(2);
        throw std::runtime_error("falha no meio");
    } catch (const std::runtime_error&) {
    }
    EXPECT_FALSE(db_->InTransaction());
    EXPECT_EQ(count(), 0);

    {
        TransactionScope scope(*db_);
        insert(3);
        // left without Commit: an early return
    }
    EXPECT_EQ(count(), 0);
}

TEST_F(TransactionScopeTest, CommitsOnceAndTheEndOfTheScopeChangesNothing) {
    {
        TransactionScope scope(*db_);
        insert(1);
        EXPECT_EQ(count(), 0) << "nothing visible before the commit";
        scope.Commit();
        EXPECT_TRUE(scope.Committed());
        EXPECT_FALSE(db_->InTransaction());
        // A second Commit is an error, not a silent repeat. The row from the first one stays, as
        // the count of 1 after the block shows.
        EXPECT_THROW(scope.Commit(), EDatabaseError);
    }
    EXPECT_EQ(count(), 1);
}

TEST_F(TransactionScopeTest, JoinsTheCallersTransactionAndLeavesItsEndToTheCaller) {
    db_->StartTransaction();
    {
        TransactionScope scope(*db_);
        EXPECT_FALSE(scope.Ends());
        insert(1);
        // In a joined transaction Commit ends nothing; the rows still depend on the caller.
        scope.Commit();
        EXPECT_TRUE(db_->InTransaction());
    }
    {
        TransactionScope scope(*db_);
        insert(2);
    }  // not committed: the caller still decides
    EXPECT_TRUE(db_->InTransaction());
    // Undoes the rows of both scopes, the committed one included, so the count is 0.
    db_->Rollback();
    EXPECT_EQ(count(), 0);
}

TEST_F(TransactionScopeTest, JoinsATransactionTheHostHoldsOnTheAdoptedConnection) {
    // The transaction is started through another TDatabase, not through db_, and the scope must
    // still find it running and join it.
    TDatabase host("Host_Base");
    host.SetHandle(host_.get());
    host.StartTransaction();
    {
        TransactionScope scope(*db_);
        EXPECT_FALSE(scope.Ends());
        insert(1);
        scope.Commit();
    }
    EXPECT_EQ(count(), 0) << "the host's transaction is still open";
    host.Rollback();
    EXPECT_EQ(count(), 0);
}

TEST_F(TransactionScopeTest, TakingOverEndsTheCallersTransactionWithItsOwnWork) {
    db_->StartTransaction();
    insert(1);
    {
        TransactionScope scope(*db_, CallerTransaction::TakeOver);
        EXPECT_TRUE(scope.Ends());
        insert(2);
        // Commits the caller's row 1 together with the scope's row 2, hence the count of 2.
        scope.Commit();
    }
    EXPECT_FALSE(db_->InTransaction());
    EXPECT_EQ(count(), 2);

    db_->StartTransaction();
    insert(3);
    {
        // Left without Commit, the scope rolls back rows 3 and 4, although 3 was inserted before
        // it began. The two rows committed earlier remain.
        TransactionScope scope(*db_, CallerTransaction::TakeOver);
        insert(4);
    }
    EXPECT_FALSE(db_->InTransaction());
    EXPECT_EQ(count(), 2) << "the caller's row went with the scope's";
}
