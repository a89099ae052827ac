#pragma once
// A transaction as a scope: what runs inside it is committed by Commit() and
// rolled back when the scope goes without it (an exception, an early
// return).
//
// A scope opened while a transaction is already running on the connection
// (one of this database's, or one the host holds on the connection the
// library adopted) either joins it, leaving its end to whoever began it, or
// takes it over and ends it together with its own work.
//
//   data::TransactionScope transacao(banco);
//   ... statements ...
//   transacao.Commit();
#include "platform/data/database.hpp"

namespace data {

enum class CallerTransaction {
    Join,      // the work becomes part of the running transaction
    TakeOver,  // the scope commits or rolls back the running transaction
};

class TransactionScope {
public:
    // Starts a transaction unless one is running and the scope joins it.
    explicit TransactionScope(TDatabase& database, CallerTransaction caller = CallerTransaction::Join);
    // Rolls back unless committed, when the scope is the one to end it. A
    // failing rollback is not reported: the server ends a transaction whose
    // rollback cannot reach it, and the error that made the scope go (if
    // any) is the one worth seeing.
    ~TransactionScope();
    TransactionScope(const TransactionScope&) = delete;
    TransactionScope& operator=(const TransactionScope&) = delete;

    // Commits what the scope ends (a joined transaction is left running).
    // Once only: a second call raises EDatabaseError.
    void Commit();

    // Whether this scope ends the transaction (commit or rollback).
    bool Ends() const { return ends_; }
    bool Committed() const { return committed_; }

private:
    TDatabase& database_;
    bool ends_ = false;
    bool committed_ = false;
};

}  // namespace data
