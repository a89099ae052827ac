#pragma once
// TF_ExpedicaoLogin ("Login"): proves a user's password again before a load
// list with orders not looked up is released. The typed user must also hold
// libera_pedido_sem_sintegra (ConfirmaLoginExpedicao). A wrong password or a
// user without the right keeps the dialog open on the password; Cancel (or
// Esc) closes it with Conectou false.
//
// The password is sent as typed: server passwords are case-sensitive.
#include "core/forms/c_filter.hpp"
#include "platform/forms/menus.hpp"
#include "platform/forms/stdctrls.hpp"

namespace aprovacoes {

class TF_ExpedicaoLogin : public formularios::TFilter {
    FORMS_CLASS(TF_ExpedicaoLogin, formularios::TFilter)
public:
    explicit TF_ExpedicaoLogin(forms::TComponent* owner);

    forms::TImage* Image1 = nullptr;
    forms::TLabel* Label1 = nullptr;
    forms::TEdit* Usuario = nullptr;
    forms::TEdit* Senha = nullptr;
    forms::TPopupMenu* PopupMenu1 = nullptr;

    // Whether the typed credentials were proven (and the user holds the right).
    bool Conectou = false;

    void FormShow(forms::TObject* Sender);
    void B_OKClick(forms::TObject* Sender);
    void B_CancelaClick(forms::TObject* Sender);
    void UsuarioExit(forms::TObject* Sender);
    void SenhaExit(forms::TObject* Sender);

private:
    // Proves the typed credentials; closes the dialog when they pass, tells
    // the user why otherwise.
    bool Confirma();
};

}  // namespace aprovacoes
