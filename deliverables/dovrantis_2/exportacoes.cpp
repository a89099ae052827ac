// The host's entry points of Dovrantis_2: binding, shutdown and the stock
// and sales query.
#include <libpq-fe.h>

#include "core/host/ligacao_host.hpp"
#include "deliverables/common_exports.hpp"
#include "stock_query/u_consulta_estoque_vendas.hpp"

DOVR_EXPORTA void DBSync(void* /*ignorado1*/, void* handle, void* /*ignorado2*/) {
    biblioteca::DBSync(static_cast<PGconn*>(handle));
}

DOVR_EXPORTA void LibExit() { biblioteca::LibExit(); }

DOVR_EXPORTA void Ex_F_ConsultaEstoqueVendas(void* /*ignorado*/, bool modal) {
    biblioteca::VerificaCarga();
    forms::Application().CreateForm(consulta_estoque::F_ConsultaEstoqueVendas);
    biblioteca::ExibeFormulario(consulta_estoque::F_ConsultaEstoqueVendas, modal);
}
