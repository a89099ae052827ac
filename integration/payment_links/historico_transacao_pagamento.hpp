#pragma once
// The order's card transaction history as the history dialog of the order
// detail shows it: one row per history row of the order, oldest first, with
// the operation and status codes in words and the meaning of the operator's
// answer code. The dialog's window and grid belong to the order detail.
#include "platform/data/query.hpp"

namespace links_pagamento {

// The dialog's query; parameter SEQUENCIAL_PEDIDO. Columns OPERACAO, DATA,
// DATA_EVENTO, VIGENCIA_AUTORIZACAO, VALOR, STATUS, MOTIVO.
extern const char* const kSqlHistoricoTransacaoPagamento;

// Opens consulta (already bound to its connection) on the order's history,
// closing it first, and shows VALOR as ",0.00".
void AbreHistoricoTransacaoPagamento(data::TQuery& consulta, double sequencialPedido);

}  // namespace links_pagamento
