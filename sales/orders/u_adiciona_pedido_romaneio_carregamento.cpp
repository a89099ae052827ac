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
    : forms::TForm(owner) {
    SetCaption("-");
    Q_PedidosRegiao.Name = "Q_PedidosRegiao";
    Q_PedidosRegiao.SQL.SetText(kCandidatos);
    Q_PedidosEquipe.Name = "Q_PedidosEquipe";
    Q_PedidosEquipe.SQL.SetText(kCandidatos);
}

}  // namespace pedidos
