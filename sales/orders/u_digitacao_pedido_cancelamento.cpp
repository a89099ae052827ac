#include "sales/orders/u_digitacao_pedido_cancelamento.hpp"

namespace pedidos {

TF_DigitacaoPedidoCancelamento* F_DigitacaoPedidoCancelamento = nullptr;

TF_DigitacaoPedidoCancelamento::TF_DigitacaoPedidoCancelamento(forms::TComponent* owner) : forms::TForm(owner) {
    SetCaption("Motivo Cancelamento Pedido");
}

}  // namespace pedidos
