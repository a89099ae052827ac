#pragma once
// The order item editor's declared layout and the handlers it binds by name.
#include "platform/forms/blocks/layout.hpp"

namespace pedidos {

class TF_DigitacaoPedidoDetalheProduto;

const forms::layout::Screen& DeclaracaoDigitacaoPedidoItem();
const forms::layout::Methods<TF_DigitacaoPedidoDetalheProduto>& MetodosDigitacaoPedidoItem();

}  // namespace pedidos
