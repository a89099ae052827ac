#pragma once
// Order print dialog. Shell: the variable the order list creates it into and
// the order query whose "/*FILTRO*/" the list replaces with the orders of
// ZAVRO.CLAUSULA_IN key 2; the dialog itself replaces this file.
#include "platform/data/query.hpp"
#include "platform/forms/form.hpp"

namespace pedidos {

class TF_DigitacaoPedidoParametroRelatorio : public forms::TForm {
    FORMS_CLASS(TF_DigitacaoPedidoParametroRelatorio, forms::TForm)
public:
    explicit TF_DigitacaoPedidoParametroRelatorio(forms::TComponent* owner);

    // The orders to print, by key; "/*FILTRO*/" on a line of its own.
    data::TQuery Q_Pedidos;
};

extern TF_DigitacaoPedidoParametroRelatorio* F_DigitacaoPedidoParametroRelatorio;

}  // namespace pedidos
