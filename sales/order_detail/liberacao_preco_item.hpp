#pragma once
// The record an order item carries into a new price release: the order's
// customer and representative (their entity codes), company, price table,
// emission day and payment terms, the item's product, unit price and key,
// and the minimum weight the table negotiates (the order's predicted
// quantity for "P", the item's quantity in the table's unit for "I", else
// none). The rest stays zero.
#include "platform/data/dataset.hpp"
#include "sales/order_detail/liberacao_preco.hpp"

namespace pedidos {

// cabecalho: the order list's header row; item: the detail's current item.
TLiberacaoTelaPedido RegistroNovaLiberacao(const data::TDataSet& cabecalho, const data::TDataSet& item);

}  // namespace pedidos
