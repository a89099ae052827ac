#pragma once
// Stock and sales query. First shell: the class and its variable, so the libraries can create it; the full screen replaces this file.
#include "platform/forms/form.hpp"

namespace consulta_estoque {

class TF_ConsultaEstoqueVendas : public forms::TForm {
    FORMS_CLASS(TF_ConsultaEstoqueVendas, forms::TForm)
public:
    explicit TF_ConsultaEstoqueVendas(forms::TComponent* owner);
};

extern TF_ConsultaEstoqueVendas* F_ConsultaEstoqueVendas;

}  // namespace consulta_estoque
