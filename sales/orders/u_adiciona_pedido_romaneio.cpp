/*
 * Passes a name and a title to the shared builder and defines the screen's pointer, null at start.
 */
#include "sales/orders/u_adiciona_pedido_romaneio.hpp"

namespace pedidos {

TF_AdicionaPedidoRomaneio* F_AdicionaPedidoRomaneio = nullptr;

TF_AdicionaPedidoRomaneio::TF_AdicionaPedidoRomaneio(forms::TComponent* owner)
    : TF_MontagemRomaneio(owner, {.nome = "F_AdicionaPedidoRomaneio", .titulo = "Adiciona Pedido ao Romaneio"}) {}

}  // namespace pedidos
