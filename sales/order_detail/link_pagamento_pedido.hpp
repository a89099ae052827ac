#pragma once
// The order close's request for the order's payment link. When an earlier
// request of the order was never answered, the provider may hold a link the
// order does not know; a new one is requested only when the user, told so,
// confirms on purpose that one is wanted (after checking at the provider).
#include <string>

namespace pedidos {

// The link client's result ("OK" or the failure; the refusal when the user
// does not confirm).
std::string PedeLinkPagamento(const std::string& sequencialPedido, std::string& retorno);

}  // namespace pedidos
