#pragma once
// Sets the order list's hook (pedidos::DetalhePedido) to the order detail
// TF_DigitacaoPedidoDetalhe: created with the list as owner into
// F_DigitacaoPedidoDetalhe, realiza_consulta 1, btnHabilitaPedido disabled;
// freed, and the variable cleared, when the list lets it go. A library calls
// it once when it is loaded.

namespace pedidos {

void LigaDetalhePedido();

}  // namespace pedidos
