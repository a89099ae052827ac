#pragma once
// The order list's grid: the banded order view with its footers and row
// colours, and the items level under it.
#include <string>
#include <string_view>

#include "platform/forms/types.hpp"
#include "platform/grid/dataset_binding.hpp"
#include "platform/grid/color.hpp"
#include "platform/rtl/variant.hpp"

namespace pedidos {

class TF_DigitacaoPedido;

// Builds grd_Pedido's views (view_Pedido over DS_MainTable, view_ItemPedido
// over DS_ItemPedido as its detail level by SEQUENCIAL_PEDIDO), their bands,
// columns, footers and styles, and hooks the screen's grid handlers. The
// "Imprime" column shows and edits the screen's marks. Returns the binding
// of view_Pedido (the grid keeps it).
grid::DataSetBinding& MontaGradePedidos(TF_DigitacaoPedido& tela);

// Puts every column of MainTable that the grid does not show into the
// hidden band (once per column).
void ColunasOcultas(TF_DigitacaoPedido& tela);

// Column of the view for a field of MainTable ("view_Pedido" + field).
std::string NomeColunaPedido(std::string_view campo);

// "Física" for "F", "Jurídica" for anything else.
std::string TextoTipoPessoa(const rtl::Variant& tipo);
// The order count under "Nº Pedido": nothing for "0", else "<n> Pedidos".
std::string TextoQuantidadePedidos(const std::string& soma);

// A caption colour of the form kit as the grid draws it.
grid::Color CorDaGrade(forms::TColor cor);

}  // namespace pedidos
