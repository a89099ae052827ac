#pragma once
// The two grids of the stock query: the banded product view grouped by
// family and line with its sums, and the banded view of the focused
// product's open orders; their columns, footers, colours and display
// formats.
#include <string>
#include <string_view>

#include "platform/data/dataset.hpp"
#include "platform/grid/style.hpp"
#include "platform/grid/table_view.hpp"
#include "platform/rtl/variant.hpp"

namespace consulta_estoque {

class TF_ConsultaEstoqueVendas;

// Bands of the product view, in order.
enum BandaProduto : int {
    bpProduto, bpEstoqueFisico, bpPedido, bpProducaoDia, bpBloqueado, bpDisponivel, bpDisponivelProducao,
    bpCota, bpCampanha, bpVendido, bpSaldoCota, bpPrecoMedio, kBandasProduto
};
// Bands of the order view, in order.
enum BandaPedido : int { bdPedido, bdVendido, bdExpedido, bdCortes, bdOutros, kBandasPedido };

// Builds both views of the screen's grids, binds them to DS_Consulta and
// DS_ConsultaDetalhe and hooks the screen's view handlers.
void MontaGradesConsulta(TF_ConsultaEstoqueVendas& tela);

// The display formats the two queries get each time they open.
void FormataConsulta(data::TDataSet& consulta);
void FormataConsultaDetalhe(data::TDataSet& consulta);

// The product cell's style by its field and value (nullptr: the view's own).
enum class EstiloCelula { Proprio, Vermelho, Preto, Branco };
EstiloCelula EstiloDaCelula(std::string_view campo, const rtl::Variant& valor);

}  // namespace consulta_estoque
