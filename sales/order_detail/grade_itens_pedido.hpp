#pragma once
// The order detail's item grid: its view cxGridItensDBTV over DSQ_Item_Pedido
// and the columns the set-up shows or hides by name.
#include <string_view>

namespace grid {
class Column;
}

namespace pedidos {

class TF_DigitacaoPedidoDetalhe;

void MontaGradeItens(TF_DigitacaoPedidoDetalhe& tela);
// The column of a field ("cxGridItensDBTV" + field); nullptr when none.
grid::Column* ColunaItem(TF_DigitacaoPedidoDetalhe& tela, std::string_view campo);

}  // namespace pedidos
