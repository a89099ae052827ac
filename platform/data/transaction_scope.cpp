#include "platform/data/transaction_scope.hpp"

#include "platform/data/errors.hpp"

namespace data {

namespace {

// A transaction of this database's, or one somebody else began on the same
// connection (the host, on the connection it lent the library).
bool Running(const TDatabase& database) {
    if (database.InTransaction()) return true;
    return database.Handle() != nullptr && PQtransactionStatus(database.Handle()) != PQTRANS_IDLE;
}

}  // namespace

TransactionScope::TransactionScope(TDatabase& database, CallerTransaction caller) : database_(database) {
    switch (caller) {
        case CallerTransaction::Join:
            ends_ = !Running(database_);
            if (ends_) database_.StartTransaction();
            break;
        case CallerTransaction::TakeOver:
            ends_ = true;
            if (!database_.InTransaction()) database_.StartTransaction();
            break;
    }
}

TransactionScope::~TransactionScope() {
    if (!ends_ || committed_ || !database_.InTransaction()) return;
    try {
        database_.Rollback();
    } catch (const EDatabaseError&) {
    }
}

void TransactionScope::Commit() {
    if (committed_) throw EDatabaseError("A transação deste escopo já foi confirmada");
    if (ends_ && database_.InTransaction()) database_.Commit();
    committed_ = true;
}

}  // namespace data
