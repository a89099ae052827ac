#pragma once
// What the order list's small dialogs (cancel, move, balance, load-list
// picker) share: the list they read from, and their toolbar buttons placed
// in their own order ahead of what the base screen put there.
#include <initializer_list>

#include "platform/forms/control.hpp"
#include "platform/forms/stdctrls.hpp"

namespace pedidos {

class TF_DigitacaoPedido;

// The open order list (F_DigitacaoPedido); rtl::Exception when there is none,
// since these dialogs are opened from it.
TF_DigitacaoPedido& ListaDePedidos();

// Puts botoes first on barra, left to right, in the order given; the other
// buttons follow as they were. A toolbar lays its buttons out in the order
// it holds them.
void OrdenaBarra(forms::TToolBar& barra, std::initializer_list<forms::TControl*> botoes);

}  // namespace pedidos
