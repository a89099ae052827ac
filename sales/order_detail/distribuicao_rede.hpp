#pragma once
// The order detail's store-chain distribution: the grid of the tab
// tabDistribuicaoRede (one row per item of the order, one column per store
// chosen in the store picker) and its queries. The screen's handlers of the
// distribution (ckbDistribuicaoRedeClick, btnDestinosClick,
// ConfiguraColunasDistribuicao, the cell and row checks) live in
// distribuicao_rede.cpp.
//
// Quantities are in each item's own unit and a row's total may reach the
// item's quantity, never pass it. Totals are compared to 3 decimals, the
// precision the cells take, so sums of decimal fractions that read equal
// count as equal.
#include <string>

#include "platform/rtl/variant.hpp"

namespace pedidos {

class TF_DigitacaoPedidoDetalhe;

inline constexpr const char* kTotalDistribuidoExcedido =
    "Operação não permitida! A quantidade total distribuída não pode ultrapassar a quantidade do pedido. "
    "Por favor verifique.";

// Statements, update object and events of Q_ItemDistribuicaoRede and
// Q_LocalizaColuna.
void PreparaDistribuicaoRede(TF_DigitacaoPedidoDetalhe& tela);
// The banded view cxGridDistribuicaoRedeDBBTV over DS_ItemDistribuicaoRede:
// band 0 fixed with the item, band 1 "Distribuição" with the fifty store
// columns, all hidden until ConfiguraColunasDistribuicao shows them.
void MontaGradeDistribuicao(TF_DigitacaoPedidoDetalhe& tela);
// The view column of store column n (1 to 50).
std::string NomeColunaLoja(int n);
// A typed cell value as a number: empty (or nothing) is 0.
double ValorDigitado(const rtl::Variant& valor);
// a > b once both are taken to 3 decimals.
bool Ultrapassa(double a, double b);

}  // namespace pedidos
