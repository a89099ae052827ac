#pragma once
// The customer's purchase-order number of a derived order, written to the
// order row the moment it is typed, without waiting for the header's save.

namespace data {
class TDataSet;
}

namespace pedidos {

// When the header's PEDIDO_CLIENTE is set: updates the stored order of the
// header's key on "Data_Base", the number bound as the text it is ("S/N" is
// one). Commits nothing: the statement belongs to whatever transaction runs.
void GravaPedidoClienteNoPedido(const data::TDataSet& pedido);

}  // namespace pedidos
