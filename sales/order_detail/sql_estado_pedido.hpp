#pragma once
// The statements of the order detail's derived state and edit rules. Every
// value is a bound parameter.
#include <string>

namespace pedidos::sql_estado_pedido {

// Q_BuscaSituacao: what the derived state is made of, for :SEQUENCIAL_PEDIDO
// (keys above 0 only); the totals come from the server function the list's
// situation rules share.
const std::string& Q_BuscaSituacao();
// Q_ItemComissao: the commission entries of :sequencial_pedido, with their
// signed total over all rows (credits add, the rest subtracts).
const std::string& Q_ItemComissao();
// A row when a transfer order generated :SEQUENCIAL_PEDIDO.
const std::string& OrdemTransferencia();
// A row when an outgoing invoice of :SEQUENCIAL_PEDIDO has its e-invoice
// authorised (document type 1).
const std::string& NotaAutorizada();
// A row when an outgoing invoice of :SEQUENCIAL_PEDIDO had its e-invoice
// denied.
const std::string& NotaDenegada();
// A row when an order names :SEQUENCIAL_PEDIDO as its origin.
const std::string& PedidosDistribuidos();
// How many distinct own payment kinds of :CLIENTE the payment terms
// :SEQUENCIAL_CONDICAO_PAGAMENTO allow.
const std::string& EspeciesProprias();

}  // namespace pedidos::sql_estado_pedido
