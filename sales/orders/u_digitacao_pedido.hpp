#pragma once
// Order list. First shell: the class and its variable, so the libraries can create it; the full screen replaces this file.
#include "platform/forms/form.hpp"

namespace pedidos {

class TF_DigitacaoPedido : public forms::TForm {
    FORMS_CLASS(TF_DigitacaoPedido, forms::TForm)
public:
    explicit TF_DigitacaoPedido(forms::TComponent* owner);
};

extern TF_DigitacaoPedido* F_DigitacaoPedido;

}  // namespace pedidos
