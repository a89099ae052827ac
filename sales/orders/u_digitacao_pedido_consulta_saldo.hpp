#pragma once
// Stock balance dialog. Shell: the class the order list creates (with itself
// as owner), shows modally and releases; the dialog itself replaces this
// file.
#include "platform/forms/form.hpp"

namespace pedidos {

class TF_DigitacaoPedidoConsultaSaldo : public forms::TForm {
    FORMS_CLASS(TF_DigitacaoPedidoConsultaSaldo, forms::TForm)
public:
    explicit TF_DigitacaoPedidoConsultaSaldo(forms::TComponent* owner);
};

}  // namespace pedidos
