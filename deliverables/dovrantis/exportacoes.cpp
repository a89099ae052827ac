// The host's entry points of Dovrantis besides the print exports.
#include <libpq-fe.h>

#include "core/host/ligacao_host.hpp"
#include "deliverables/common_exports.hpp"
#include "sales/orders/u_digitacao_pedido.hpp"

DOVR_EXPORTA void DBSync(void* /*ignorado1*/, void* handle, void* /*ignorado2*/) {
    biblioteca::DBSync(static_cast<PGconn*>(handle));
}

DOVR_EXPORTA void LibExit() { biblioteca::LibExit(); }

DOVR_EXPORTA void Ex_F_DigitacaoPedido(void* /*ignorado*/, bool modal) {
    biblioteca::VerificaCarga();
    forms::Application().CreateForm(pedidos::F_DigitacaoPedido);
    biblioteca::ExibeFormulario(pedidos::F_DigitacaoPedido, modal);
}
