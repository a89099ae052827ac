#pragma once
// The global error dialog. This first version shows the exception's own text
// through the form kit's error dialog; the translation of the message by the
// database and the accounting-inconsistency branch replace Translate later.
#include <exception>

#include "platform/forms/form.hpp"

namespace biblioteca {

class TF_Erro : public forms::TForm {
    FORMS_CLASS(TF_Erro, forms::TForm)
public:
    explicit TF_Erro(forms::TComponent* owner);

    // The application's exception handler (installed by DBSync).
    void Translate(forms::TObject* sender, const std::exception& e);
};

extern TF_Erro* F_Erro;

}  // namespace biblioteca
