#pragma once
// Screens are built in code: each control is created with the form as
// owner (which frees it), named as descendants and translations refer to it,
// and placed on its parent.
#include <string>

#include "platform/forms/form.hpp"
#include "platform/forms/stdctrls.hpp"

namespace formularios {

template <class T>
T* Componente(forms::TComponent* owner, forms::TControl* parent, const std::string& nome) {
    T* componente = new T(owner);
    componente->SetName(nome);
    componente->SetParent(parent);
    return componente;
}

// A control placed on the form itself.
template <class T>
T* Componente(forms::TForm* form, const std::string& nome) {
    return Componente<T>(form, form, nome);
}

// A toolbar speed button showing its hint.
inline forms::TSpeedButton* BotaoRapido(forms::TForm* form, forms::TControl* parent, const std::string& nome,
                                        const std::string& caption, const std::string& hint) {
    auto* botao = Componente<forms::TSpeedButton>(form, parent, nome);
    botao->SetCaption(caption);
    botao->Hint = hint;
    botao->ShowHint = true;
    return botao;
}

// An edit box on the form, holding texto.
inline forms::TEdit* CaixaTexto(forms::TForm* form, const std::string& nome, const std::string& texto = {}) {
    auto* caixa = Componente<forms::TEdit>(form, nome);
    caixa->SetText(texto);
    return caixa;
}

}  // namespace formularios
