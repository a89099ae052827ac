#pragma once
// The record of a link request whose outcome is not known yet
// (zavro_ven.tentativa_link_pagamento), kept on the integration layer's own
// connection: it is committed before the request leaves and survives whatever
// the caller's transaction does.
//
// The provider's API takes no idempotency key and cannot list or find links
// by the order (only by the link's own id, which a lost answer never
// brought), so a request that may have created a link is never repeated on
// its own: the record stays until the answer is known or a user who checked
// at the provider releases it.
#include <optional>
#include <string>

#include "integration/payment_links/conexao_integracao.hpp"

namespace links_pagamento {

// When the order's open request was made ("DD/MM/AAAA HH:MM"), or nothing.
std::optional<std::string> TentativaEmAberto(TVarnellaCheckoutConn& conexao, double sequencialPedido);
// Records the request about to leave (it replaces an older record).
void RegistraTentativa(TVarnellaCheckoutConn& conexao, double sequencialPedido);
// The outcome is known: the record goes.
void EncerraTentativa(TVarnellaCheckoutConn& conexao, double sequencialPedido);

}  // namespace links_pagamento
