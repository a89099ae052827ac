// The host's entry points of Dovrantis besides binding, shutdown
// (deliverables/common) and the print exports.
#include "core/host/ligacao_host.hpp"
#include "deliverables/common_exports.hpp"
#include "sales/orders/u_digitacao_pedido.hpp"

DOVR_EXPORTA void Ex_F_DigitacaoPedido(void* /*ignorado*/, bool modal) {
    biblioteca::CriaEExibeFormulario(pedidos::F_DigitacaoPedido, modal);
}
