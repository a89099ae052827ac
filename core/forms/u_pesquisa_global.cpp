#include "core/forms/u_pesquisa_global.hpp"

namespace formularios {

TF_PesquisaGlobal* F_PesquisaGlobal = nullptr;

TF_PesquisaGlobal::TF_PesquisaGlobal(forms::TComponent* owner) : forms::TForm(owner) {
    SetCaption("Pesquisa");
}

}  // namespace formularios
