#include "sales/orders/u_digitacao_pedido_mover.hpp"

namespace pedidos {

TF_DigitacaoPedidoMover::TF_DigitacaoPedidoMover(forms::TComponent* owner) : forms::TForm(owner) {
    SetCaption("Mover Pedido");
}

}  // namespace pedidos
