#pragma once
// The save and delete transactions of the record editors.
//
// Both run on the shared connection of the edited query: a transaction is
// started unless one is already open, and it is committed at the end even
// when the caller had started it (the caller's work is saved with the
// record). The commit hook runs inside the transaction, so what it writes is
// kept or undone together with the record.
#include <functional>

#include "platform/data/dataset.hpp"

namespace formularios {

// The commit hook: true after a deletion, false after a save.
using TProcCommit = std::function<void(bool)>;

// Posts the record, applies the cached updates, calls the hook with false
// and commits. On any error the transaction is rolled back, the record goes
// back to edit (a record still being inserted stays in insert) and the error
// propagates; the cache keeps every change, so a new save repeats them. The
// cache is cleared only after the commit.
void GravaRegistro(data::TDataSet& tabela, const TProcCommit& aoConfirmar);

// Deletes the current record, applies the cached updates, calls the hook with
// true and commits. On any error the transaction is rolled back and every
// cached update is cancelled, so the deleted record is back in the query;
// the error propagates.
void ExcluiRegistroAtual(data::TDataSet& tabela, const TProcCommit& aoConfirmar);

}  // namespace formularios
