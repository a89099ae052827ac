#pragma once
// Order detail. Shell: the record editor the order list creates (with itself
// as owner) into its variable, hands MainTable to through NovoRegistro or
// AlteraRegistro and releases, with the members the list sets before that;
// the screen itself replaces this file.
#include "core/forms/c_detailgrid5.hpp"
#include "platform/forms/stdctrls.hpp"

namespace pedidos {

class TF_DigitacaoPedidoDetalhe : public formularios::TF_DetailGrid5 {
    FORMS_CLASS(TF_DigitacaoPedidoDetalhe, formularios::TF_DetailGrid5)
public:
    explicit TF_DigitacaoPedidoDetalhe(forms::TComponent* owner);

    int realiza_consulta = 0;  // the list sets 1 before a new order or a change
    forms::TButton* btnHabilitaPedido = nullptr;  // releases an order the registry could not check
};

extern TF_DigitacaoPedidoDetalhe* F_DigitacaoPedidoDetalhe;

}  // namespace pedidos
