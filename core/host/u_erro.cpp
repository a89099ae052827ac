#include "core/host/u_erro.hpp"

#include "platform/forms/application.hpp"

namespace biblioteca {

TF_Erro* F_Erro = nullptr;

TF_Erro::TF_Erro(forms::TComponent* owner) : forms::TForm(owner) {
    SetName("F_Erro");
    BorderStyle = forms::bsNone;
}

void TF_Erro::Translate(forms::TObject* /*sender*/, const std::exception& e) {
    forms::Application().ShowException(e);
}

}  // namespace biblioteca
