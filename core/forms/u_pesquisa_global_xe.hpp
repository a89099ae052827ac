#pragma once
// The lookup dialog as it stood on the other data-access layer: the same
// markers, operators and ROWID hiding as TF_PesquisaGlobal5. The library
// creates it and frees it; no screen opens it.
#include "core/forms/u_pesquisa_global5.hpp"

namespace formularios {

class TF_PesquisaGlobalXE : public TF_PesquisaGlobal5 {
    FORMS_CLASS(TF_PesquisaGlobalXE, TF_PesquisaGlobal5)
public:
    explicit TF_PesquisaGlobalXE(forms::TComponent* owner) : TF_PesquisaGlobal5(owner) {}
};

extern TF_PesquisaGlobalXE* F_PesquisaGlobalXE;

}  // namespace formularios
