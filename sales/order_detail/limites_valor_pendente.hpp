#pragma once
// A value about to join the open order (cuts reclaimed into it, products
// added to it) checked against the customer's limits: credit first, then the
// limit per order, or per day for a customer limited by day
// (TIPO_LIMITE_PEDIDO "D"). Each refusal shows its message box
// (".:: Advertência ::.") and ends the action silently.
//
// The answers come from the detail's credit checks through
// RespostasLimites(); a caller may put its own answers in place (and must
// put the previous ones back).
#include <functional>

#include "platform/forms/blocks/rule_chain.hpp"

namespace pedidos {

class TF_DigitacaoPedidoDetalhe;

inline constexpr const char* kCaptionAdvertencia = ".:: Advertência ::.";
inline constexpr const char* kLimiteCreditoUltrapassado =
    "Valor do Pedido Ultrapassou o limite de Crédito do Cliente !";
inline constexpr const char* kLimitePedidoUltrapassado = "Valor do Pedido Ultrapassou o limite por Pedido do Cliente !";
inline constexpr const char* kLimiteDiaUltrapassado = "Valor do Pedido Ultrapassou o limite por Dia do Cliente !";

struct LimitesDetalhe {
    std::function<bool(TF_DigitacaoPedidoDetalhe&, double valorPendente, bool atualizaItem)> UltrapassouLimiteCredito;
    std::function<bool(TF_DigitacaoPedidoDetalhe&, double valorPendente)> UltrapassouLimitePedido;
    std::function<bool(TF_DigitacaoPedidoDetalhe&, double valorPendente)> UltrapassouLimiteDia;
};
LimitesDetalhe& RespostasLimites();

struct ValorPendente {
    TF_DigitacaoPedidoDetalhe& tela;
    double valor;
    bool porDia;  // the customer's TIPO_LIMITE_PEDIDO is "D"
};

forms::rules::Outcome DentroLimiteCredito(ValorPendente& v);
forms::rules::Outcome DentroLimitePedidoOuDia(ValorPendente& v);

// Reads the customer again (Q_Cliente, for the header's customer entity and
// company), then runs the checks.
void VerificaLimitesValorPendente(TF_DigitacaoPedidoDetalhe& tela, double valor, const char* acao);

}  // namespace pedidos
