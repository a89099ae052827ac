#include "sales/orders/u_digitacao_pedido.hpp"

namespace pedidos {

TF_DigitacaoPedido* F_DigitacaoPedido = nullptr;

TF_DigitacaoPedido::TF_DigitacaoPedido(forms::TComponent* owner) : forms::TForm(owner) {
    SetCaption("Digitação de Pedidos");
}

}  // namespace pedidos
