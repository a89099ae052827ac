#include "sales/orders/u_adiciona_pedido_romaneio_carregamento.hpp"

namespace pedidos {

TF_AdicionaPedidoRomaneioCarregamento* F_AdicionaPedidoRomaneioCarregamento = nullptr;

TF_AdicionaPedidoRomaneioCarregamento::TF_AdicionaPedidoRomaneioCarregamento(forms::TComponent* owner)
    : TF_MontagemRomaneio(owner, {.nome = "F_AdicionaPedidoRomaneioCarregamento", .titulo = "-", .filtroPedidos = false}) {}

}  // namespace pedidos
