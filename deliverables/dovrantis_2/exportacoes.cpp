// The host's entry points of Dovrantis_2 besides binding and shutdown
// (deliverables/common): the stock and sales query.
#include "core/host/ligacao_host.hpp"
#include "deliverables/common_exports.hpp"
#include "stock_query/u_consulta_estoque_vendas.hpp"

DOVR_EXPORTA void Ex_F_ConsultaEstoqueVendas(void* /*ignorado*/, bool modal) {
    biblioteca::CriaEExibeFormulario(consulta_estoque::F_ConsultaEstoqueVendas, modal);
}
