#pragma once
// The order detail's items: binds Q_Item_Pedido's insert and delete events
// and the item grid's double click to the detail's handlers.
namespace pedidos {

class TF_DigitacaoPedidoDetalhe;

void LigaItensPedido(TF_DigitacaoPedidoDetalhe& tela);

}  // namespace pedidos
