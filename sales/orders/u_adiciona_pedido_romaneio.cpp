#include "sales/orders/u_adiciona_pedido_romaneio.hpp"

namespace pedidos {

TF_AdicionaPedidoRomaneio* F_AdicionaPedidoRomaneio = nullptr;

namespace {
constexpr const char* kCandidatos =
    "SELECT PEDIDO.SEQUENCIAL_PEDIDO FROM ZAVRO_VEN.PEDIDO PEDIDO\n"
    " WHERE PEDIDO.SEQUENCIAL_PEDIDO > 0\n"
    "/*FILTRO_PEDIDOS*/\n"
    " ORDER BY PEDIDO.SEQUENCIAL_PEDIDO";
}

TF_AdicionaPedidoRomaneio::TF_AdicionaPedidoRomaneio(forms::TComponent* owner)
    : TF_MontagemRomaneio(owner, "Adiciona Pedido ao Romaneio", kCandidatos) {}

}  // namespace pedidos
