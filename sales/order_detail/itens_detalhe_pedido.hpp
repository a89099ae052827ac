#pragma once
// The order detail's items: binds Q_Item_Pedido's open, scroll, insert and
// delete events, the weight's and the commissions' display formats, and the
// item grid's drawing and double click to the detail's handlers.
namespace pedidos {

class TF_DigitacaoPedidoDetalhe;

void LigaItensPedido(TF_DigitacaoPedidoDetalhe& tela);

}  // namespace pedidos
