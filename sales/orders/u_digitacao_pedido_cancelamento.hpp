#pragma once
// Order cancel dialog. Shell: what the order list hands over (the order key)
// and the variable it is created into; the dialog itself replaces this file.
#include "platform/forms/form.hpp"

namespace pedidos {

class TF_DigitacaoPedidoCancelamento : public forms::TForm {
    FORMS_CLASS(TF_DigitacaoPedidoCancelamento, forms::TForm)
public:
    explicit TF_DigitacaoPedidoCancelamento(forms::TComponent* owner);

    double pedido = 0;  // SEQUENCIAL_PEDIDO of the order to cancel, set before showing
};

extern TF_DigitacaoPedidoCancelamento* F_DigitacaoPedidoCancelamento;

}  // namespace pedidos
