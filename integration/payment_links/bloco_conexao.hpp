#pragma once
// The writes of one answer of the payment provider (the order's link columns
// and a history row) go to the caller's connection as one unit: inside the
// caller's open transaction they are kept or undone with it, otherwise they
// are committed at once.
#include <functional>

#include "platform/data/database.hpp"

namespace links_pagamento {

// True when the connection holds a transaction open (the kit's own or one the
// host began on a shared handle).
bool TransacaoAberta(const data::TDatabase& conexao);

// Runs escreve as one unit. In an open transaction it runs under a savepoint
// (a failure undoes only its own writes and the transaction goes on);
// otherwise in a transaction of its own, committed when escreve returns and
// rolled back when it raises. The error propagates.
void ExecutaBloco(data::TDatabase& conexao, const std::function<void()>& escreve);

}  // namespace links_pagamento
