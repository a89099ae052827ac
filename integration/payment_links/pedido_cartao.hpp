#pragma once
// The order as the link client reads it (TPedido) and the questions it asks
// of the order's card history, all on the caller's connection, so they see
// what the caller's open transaction wrote.
//
// Amounts and weights come as texts of whole hundredths or thousandths: the
// value with two (weights: three) decimals without its separators, with no
// digit before the decimal sign below 1 (1234.56 -> "123456", 0 -> "00",
// 12.5 kg -> "12500").
#include <optional>
#include <string>

#include "platform/data/database.hpp"

namespace links_pagamento {

struct DadosPedido {
    std::string NUMERO_PEDIDO;
    std::string ID_LINK;
    std::string ORDER_NUMBER_LINK;
    std::string CARTAO_SITUACAO;
    bool integradoCielo = false;  // TIPO_INTEGRACAO_API of the payment kind is 1
    std::string ID_INTEGRACAO_API;
    std::string VALOR_TOTAL;         // cents to pre-authorise
    std::string PESO;                // grams
    std::string DESCRICAO_PRODUTOS;  // at most 512 characters
    std::string VALOR_ENVIADO;       // cents of the latest history row
    std::string VALOR_TOTAL_NOTA;    // cents invoiced (VALOR_ENVIADO when nothing is)
};

// The order, or nothing when there is no order with that key.
std::optional<DadosPedido> LePedido(data::TDatabase& conexao, double sequencialPedido);

// The SQL expression that writes a number as a text of whole hundredths
// (casas 2) or thousandths (casas 3).
std::string ExpressaoInteiroSemSeparadores(const std::string& expressao, int casas);

// The order has history rows of a link created ("A") and the latest validity
// among them (the order's delivery date when none has one) is not before the
// server's current date and time.
bool AutorizacaoVigente(data::TDatabase& conexao, double sequencialPedido);

// The amount, in cents, of the order's latest link row ("A"); nothing when
// there is none.
std::optional<long long> CentavosDoUltimoLink(data::TDatabase& conexao, double sequencialPedido);

// Some history row of the order carries that short address: the answer that
// created the link was applied to the order.
bool LinkRegistradoNoHistorico(data::TDatabase& conexao, double sequencialPedido, const std::string& shortUrl);

}  // namespace links_pagamento
