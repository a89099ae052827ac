#pragma once
// The item editor's controls of the shipping criteria, the reservations and
// the export notes, added to its declared layout after the tabs they sit on.
#include <vector>

#include "platform/forms/blocks/layout.hpp"

namespace pedidos {

class TF_DigitacaoPedidoDetalheProduto;

std::vector<forms::layout::Item> ItensCriteriosItem();
const forms::layout::Methods<TF_DigitacaoPedidoDetalheProduto>& MetodosCriteriosItem();

}  // namespace pedidos
