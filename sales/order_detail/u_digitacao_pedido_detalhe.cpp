#include "sales/order_detail/u_digitacao_pedido_detalhe.hpp"

namespace pedidos {

TF_DigitacaoPedidoDetalhe* F_DigitacaoPedidoDetalhe = nullptr;

TF_DigitacaoPedidoDetalhe::TF_DigitacaoPedidoDetalhe(forms::TComponent* owner) : formularios::TF_DetailGrid5(owner) {
    SetCaption("Detalhe Pedido");
    btnHabilitaPedido = new forms::TButton(this);
    btnHabilitaPedido->SetName("btnHabilitaPedido");
    btnHabilitaPedido->SetParent(this);
    btnHabilitaPedido->SetCaption("&Habilitar Pedido");
}

}  // namespace pedidos
