#pragma once
// Global search dialog. First shell: the class and its variable, so the libraries can create it; the full screen replaces this file.
#include "platform/forms/form.hpp"

namespace formularios {

class TF_PesquisaGlobal : public forms::TForm {
    FORMS_CLASS(TF_PesquisaGlobal, forms::TForm)
public:
    explicit TF_PesquisaGlobal(forms::TComponent* owner);
};

extern TF_PesquisaGlobal* F_PesquisaGlobal;

}  // namespace formularios
