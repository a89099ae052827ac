#pragma once
// Multi-select search dialog of the stock query. First shell: the class and its variable, so the libraries can create it; the full screen replaces this file.
#include "platform/forms/form.hpp"

namespace consulta_estoque {

class TF_PesquisaGlobal5Report : public forms::TForm {
    FORMS_CLASS(TF_PesquisaGlobal5Report, forms::TForm)
public:
    explicit TF_PesquisaGlobal5Report(forms::TComponent* owner);
};

extern TF_PesquisaGlobal5Report* F_PesquisaGlobal5Report;

}  // namespace consulta_estoque
