#pragma once
// Order move dialog. Shell: the class the order list creates (with itself as
// owner), shows modally and releases; the dialog itself replaces this file.
#include "platform/forms/form.hpp"

namespace pedidos {

class TF_DigitacaoPedidoMover : public forms::TForm {
    FORMS_CLASS(TF_DigitacaoPedidoMover, forms::TForm)
public:
    explicit TF_DigitacaoPedidoMover(forms::TComponent* owner);
};

}  // namespace pedidos
