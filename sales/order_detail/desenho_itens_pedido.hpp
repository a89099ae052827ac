#pragma once
// How a row of the order detail's item grid is drawn: the text colour of
// cancelled and cut items, the selected row, and the unit price below its
// minimum.
#include <optional>
#include <string>

#include "platform/grid/color.hpp"

namespace grid {
class TableView;
struct CustomDrawCell;
}  // namespace grid

namespace pedidos {

class TF_DigitacaoPedidoDetalhe;

// Red for a cancelled item, green for one cut to nothing, else black.
grid::Color CorTextoItem(const std::string& rotulo, double quantidade, double quantidade_corte);
// The brush of a selected row.
inline constexpr grid::Color kFundoSelecionado = grid::rgb(10, 36, 106);
// Whether the shown unit price is below the shown minimum; nullopt when
// either text is no number.
std::optional<bool> UnitarioAbaixoDoMinimo(const std::string& unitario, const std::string& minimo);

// The grid's cell drawing (cxGridItensDBTVCustomDrawCell).
void DesenhaCelulaItem(TF_DigitacaoPedidoDetalhe& tela, grid::CustomDrawCell& celula);

}  // namespace pedidos
