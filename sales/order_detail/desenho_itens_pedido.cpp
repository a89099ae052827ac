/*
 * Chooses the colours of one item-grid cell as the grid paints it. A first colour comes from the
 * row's label and quantities, selection then replaces it, and last a displayed unit price below
 * the displayed minimum turns the text red and brings up the message panel. Each step overwrites
 * the one before, so their order is the precedence.
 */
#include "sales/order_detail/desenho_itens_pedido.hpp"

#include "platform/grid/table_view.hpp"
#include "platform/rtl/convert.hpp"
#include "platform/rtl/format_settings.hpp"
#include "platform/rtl/variant.hpp"
#include "sales/order_detail/grade_itens_pedido.hpp"
#include "sales/order_detail/u_digitacao_pedido_detalhe.hpp"

namespace pedidos {

namespace {

// An empty value, or one whose conversion throws, counts as 0, so an odd cell does not interrupt
// the painting.
double NumeroDe(const rtl::Variant& v) {
    if (v.is_clear()) return 0;
    try {
        return v.as_float();
    } catch (const std::exception&) {
        return 0;
    }
}

}  // namespace

grid::Color CorTextoItem(const std::string& rotulo, double quantidade, double quantidade_corte) {
    if (rotulo == "CANCELADO") return grid::colors::Red;
    // Quantity 0 with 5 cut gives green; quantity 0 with nothing cut stays black.
    if (quantidade == 0 && quantidade_corte > 0) return grid::colors::Green;
    return grid::colors::Black;
}

std::optional<bool> UnitarioAbaixoDoMinimo(const std::string& unitario, const std::string& minimo) {
    // The minimum is shown with thousands separators, which a number read back does not take.
    const auto sem_milhar = [](std::string texto) {
        // With a dot as thousands separator, "1.250,50" becomes "1250,50" before it is parsed.
        std::erase(texto, rtl::GetFormatSettings().ThousandSeparator);
        return texto;
    };
    double u = 0, m = 0;
    if (!rtl::TryStrToFloat(sem_milhar(minimo), m) || !rtl::TryStrToFloat(sem_milhar(unitario), u))
        return std::nullopt;
    return u < m;
}

void DesenhaCelulaItem(TF_DigitacaoPedidoDetalhe& tela, grid::CustomDrawCell& celula) {
    if (celula.row.is_group()) return;
    // A column the items do not carry reads as empty.
    const auto valor = [&](const char* campo) {
        return tela.Q_Item_Pedido.FindField(campo) != nullptr ? celula.value(campo) : rtl::Variant();
    };
    celula.appearance.text =
        CorTextoItem(rtl::VarToStr(valor("ROTULO")), NumeroDe(valor("QUANTIDADE")), NumeroDe(valor("QUANTIDADE_CORTE")));
    if (celula.selected) {
        celula.appearance.text = grid::colors::White;
        celula.appearance.background = kFundoSelecionado;
    }
    // Leaving here keeps the colours set above; while the items are being edited no price is
    // compared.
    if (!tela.vPERMITE_LIBERAR_PRECO_VENDA || data::IsEditing(tela.Q_Item_Pedido.State())) return;
    grid::Column* minimo = ColunaItem(tela, "PRECO_MINIMO");
    grid::Column* unitario = ColunaItem(tela, "VALOR_UNITARIO");
    if (minimo == nullptr || unitario == nullptr) return;
    const int registro = celula.row.record_index;
    const std::optional<bool> abaixo = UnitarioAbaixoDoMinimo(celula.view.display_text(registro, *unitario),
                                                             celula.view.display_text(registro, *minimo));
    if (abaixo.value_or(false)) {
        celula.appearance.text = grid::colors::Red;
        // Tested first so that repainting does not set it again; nothing in this function hides
        // the panel.
        if (!tela.pnlMensagemGrid->Visible()) tela.pnlMensagemGrid->SetVisible(true);
    }
}

}  // namespace pedidos
