// The "Nº Itens" column is the base the price variation per unit sold is
// worked out from; clerks asked what it was, so its cells explain it.
#include "sales/order_detail/u_digitacao_pedido_detalhe.hpp"

namespace pedidos {

namespace {
constexpr const char* kDicaNumeroItens = "Base de calculo para variação de preços por unidade vendida";
}

void TF_DigitacaoPedidoDetalhe::cxGridItensDBTVMouseMove(forms::TObject*, const grid::MousePosition& Posicao) {
    const bool sobre_numero_itens = Posicao.over_data_cell() && Posicao.column->field_name == "QUANTIDADE_ITEM_FATOR";
    if (!sobre_numero_itens) {
        cxGridItensDBTVMouseLeave(cxGridItens);
        return;
    }
    // Moving along the same row keeps the hint where it first showed.
    if (Posicao.row_index == vLinhaDicaItens) return;
    vLinhaDicaItens = Posicao.row_index;
    cxHintStyleController1->HideHint();
    cxHintStyleController1->ShowHint(Posicao.x, Posicao.y, kDicaNumeroItens);
}

void TF_DigitacaoPedidoDetalhe::cxGridItensDBTVMouseLeave(forms::TObject*) {
    vLinhaDicaItens = -1;
    cxHintStyleController1->HideHint();
}

}  // namespace pedidos
