#pragma once
// The order detail's declared layout and the handlers it binds by name.
#include "platform/forms/blocks/layout.hpp"

namespace pedidos {

class TF_DigitacaoPedidoDetalhe;

const forms::layout::Screen& DeclaracaoDigitacaoPedidoDetalhe();
const forms::layout::Methods<TF_DigitacaoPedidoDetalhe>& MetodosDigitacaoPedidoDetalhe();

}  // namespace pedidos
