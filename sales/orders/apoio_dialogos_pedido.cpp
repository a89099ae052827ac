/*
 * Helpers for the order list's dialogs: one reaches the open list or raises, the other rebuilds a
 * toolbar's button order by reparenting every child.
 */
#include "sales/orders/apoio_dialogos_pedido.hpp"

#include <algorithm>
#include <vector>

#include "platform/rtl/exceptions.hpp"
#include "sales/orders/u_digitacao_pedido.hpp"

namespace pedidos {

TF_DigitacaoPedido& ListaDePedidos() {
    if (F_DigitacaoPedido == nullptr) throw rtl::Exception("A tela de Digitação de Pedidos não está aberta.");
    return *F_DigitacaoPedido;
}

void OrdenaBarra(forms::TToolBar& barra, std::initializer_list<forms::TControl*> botoes) {
    // The remaining buttons are collected before anything moves, because the loops below change
    // the bar's children.
    std::vector<forms::TControl*> depois;
    for (forms::TControl* filho : barra.Controls())
        if (std::find(botoes.begin(), botoes.end(), filho) == botoes.end()) depois.push_back(filho);
    // A child taken off its parent and put back comes last.
    int esquerda = 0;
    const auto poeNoFim = [&](forms::TControl* botao) {
        botao->SetParent(nullptr);
        botao->SetParent(&barra);
        // Left is a running sum of widths: buttons 75 and 90 wide start at 0 and 75, the next at
        // 165.
        botao->Left = esquerda;
        esquerda += botao->Width();
    };
    for (forms::TControl* botao : botoes) poeNoFim(botao);
    for (forms::TControl* botao : depois) poeNoFim(botao);
}

}  // namespace pedidos
