#pragma once
// Adding a return bulletin's products to the order that re-invoices them
// (the detail's "Incluir Produto do Boletim Ocorrência", origin "BO").
#include <string>

#include "platform/forms/blocks/rule_chain.hpp"

namespace pedidos {

class TF_DigitacaoPedidoDetalhe;

inline constexpr const char* kPedidoNaoIncluido = "Não foi possível incluir o pedido. ";
inline constexpr const char* kClienteBloqueadoSefaz =
    "Operação não permitida! O Cliente está com a Situação Bloqueado na Sefaz.";
inline constexpr const char* kClienteNaoConsultadoSefaz =
    "Não foi possível consultar o Cliente na Sefaz.\r\nDeseja continuar a digitação do pedido?\r\n"
    "Obs.: Pode ocasionar problema ao enviar a nota para a Sefaz caso o cliente tenha restrição.";

// Binds the insert-only item query of the screen to its statements and
// handlers; run once by the screen's constructor.
void PreparaItensBoletim(TF_DigitacaoPedidoDetalhe& tela);

// Value x quantity to 2 decimals, ties to even (0.125 gives 0.12).
double ValorItemRefaturado(double valorUnitario, double quantidade);

}  // namespace pedidos
