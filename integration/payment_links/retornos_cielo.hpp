#pragma once
// The answer steps of the link client: each reads the provider's answer and
// writes its effect on the order (link columns, card state) and one row of the
// order's card transaction history, as one unit on the caller's connection.
// A step raises ERetornoCielo (or a database error); the client turns that
// into its result text.
#include <string>
#include <string_view>

#include "platform/data/database.hpp"
#include "platform/rtl/exceptions.hpp"

namespace links_pagamento {

inline constexpr const char* kRetornoVazio = "Retorno da API vazio. Por favor verifique.";

class ERetornoCielo : public rtl::Exception {
public:
    using rtl::Exception::Exception;
};

// The provider's status text as a code 1 to 8 (0: none): the ASCII letters are
// compared upper-cased, any other letter as it stands.
int RetornaStatusTransacao(std::string_view status);

// A link created ("I"), updated ("U") or read ("G"): the order takes the link
// and the card state "P", the history a row "A", and the notification of the
// issued link is recorded. "D": the link was deleted; the order's link is
// cleared, its card state becomes "C" with a history row "C" (the answer is
// not read).
void ProcessaRetornoLinkPagamento(data::TDatabase& conexao, double sequencialPedido, const std::string& retorno,
                                  char letra);
// The payments made through the link: the first order's payment status sets
// the order's state and card state and its checkout order number, inside the
// replication bracket.
void ProcessaRetornoPagamentoIDLink(data::TDatabase& conexao, double sequencialPedido, const std::string& retorno);
// The payment found under the checkout order number: the card state (only
// where it differs) and a history row with brand and authorisation code.
void ProcessaRetornoPagamentoOrderNumber(data::TDatabase& conexao, double sequencialPedido, const std::string& retorno);
// A capture ("U") or void ("D") answered with the provider's numeric status;
// a capture that did not pass raises "Erro ao capturar a transação: " and the
// reason, writing nothing. valorTotalNota: cents as text.
void ProcessaRetornoTransacao(data::TDatabase& conexao, double sequencialPedido, const std::string& retorno, char letra,
                              const std::string& valorTotalNota);

}  // namespace links_pagamento
