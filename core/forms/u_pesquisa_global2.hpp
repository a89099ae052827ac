#pragma once
// An older relative of TF_PesquisaGlobal5: no initial sort column, a
// "&Pesquisar" button, "Contendo" first among the operators, ROWID left
// visible and no automatic choice of a single match. The library creates it
// and frees it; no screen opens it.
#include <string>

#include "core/forms/u_pesquisa_global5.hpp"

namespace formularios {

class TF_PesquisaGlobal2 : public TF_PesquisaGlobal5 {
    FORMS_CLASS(TF_PesquisaGlobal2, TF_PesquisaGlobal5)
public:
    explicit TF_PesquisaGlobal2(forms::TComponent* owner);

    rtl::Variant Open(const std::string& SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style) {
        return TF_PesquisaGlobal5::Open(SQL, ResultField, DefaultField, DefaultOperator, Style, "");
    }

    // The search button of this dialog.
    forms::TButton* B_Pesquisa;
};

extern TF_PesquisaGlobal2* F_PesquisaGlobal2;

}  // namespace formularios
