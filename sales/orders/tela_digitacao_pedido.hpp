#pragma once
// The declared layout of the order list and the handlers it binds by name.
#include "platform/forms/blocks/layout.hpp"
#include "sales/orders/u_digitacao_pedido.hpp"

namespace pedidos {

const forms::layout::Screen& DeclaracaoDigitacaoPedido();
const forms::layout::Methods<TF_DigitacaoPedido>& MetodosDigitacaoPedido();

}  // namespace pedidos
