#include "sales/orders/u_adiciona_pedido_romaneio_carregamento.hpp"

namespace pedidos {

TF_AdicionaPedidoRomaneioCarregamento* F_AdicionaPedidoRomaneioCarregamento = nullptr;

namespace {
constexpr const char* kCandidatos =
    "SELECT PEDIDO.SEQUENCIAL_PEDIDO FROM ZAVRO_VEN.PEDIDO PEDIDO\n"
    " WHERE PEDIDO.SEQUENCIAL_PEDIDO > 0\n"
    " ORDER BY PEDIDO.SEQUENCIAL_PEDIDO";
}

TF_AdicionaPedidoRomaneioCarregamento::TF_AdicionaPedidoRomaneioCarregamento(forms::TComponent* owner)
    : TF_MontagemRomaneio(owner, "-", kCandidatos) {}

}  // namespace pedidos
