/*
 * Asks for a user name and password and records in Conectou whether both were accepted. The check
 * can start from the OK button or from leaving the password box; both go through Confirma, which
 * sets the result, closes the dialog on success and shows the reason on refusal. The caller reads
 * Conectou after ShowModal returns.
 */
#include "sales/approvals/u_expedicao_login.hpp"

#include "core/forms/tela_declarada.hpp"
#include "core/shared/u_zavro.hpp"
#include "platform/forms/dialogs.hpp"
#include "platform/rtl/exceptions.hpp"
#include "platform/rtl/strutils.hpp"
#include "sales/approvals/liberacao_romaneio.hpp"

namespace aprovacoes {

namespace {

// The picture, the text and the two boxes on the OK/Cancel dialog base; Esc
// cancels from anywhere through the form's popup menu.
const forms::layout::Screen& Declaracao() {
    using namespace forms::layout;
    using enum Event;
    using T = TF_ExpedicaoLogin;
    // The Inherited entries name buttons that the TFilter base already made; here they only
    // receive their handlers.
    static const Screen tela{
        .form = {.name = "F_ExpedicaoLogin",
                 .caption = {"Login"},
                 .at = {0, 0, 320, 180},
                 .popup = "PopupMenu1",
                 .on = {{Show, "FormShow"}}},
        .items = {
            {.is = Member(&T::Image1), .name = "Image1", .at = {8, 44, 48, 48}},
            {.is = Member(&T::Label1), .name = "Label1", .at = {64, 44, 220, 13},
             .caption = {"Digite o nome do usuário e a senha"}},
            {.is = Member(&T::Usuario), .name = "Usuario", .at = {64, 68, 200, 21}, .tab = 0,
             .on = {{Exit, "UsuarioExit"}},
             .set = Set<forms::TEdit>([](forms::TEdit& e) { e.CharCase = forms::ecUpperCase; })},
            {.is = Member(&T::Senha), .name = "Senha", .at = {64, 96, 200, 21}, .tab = 1, .on = {{Exit, "SenhaExit"}},
             .set = Set<forms::TEdit>([](forms::TEdit& e) { e.PasswordChar = U'*'; })},
            {.is = Member(&T::PopupMenu1), .name = "PopupMenu1"},
            {.is = Of<forms::TMenuItem>(), .name = "Cancela1", .parent = "PopupMenu1", .caption = {"Cancela"},
             .shortcut = "Esc", .on = {{Click, "B_CancelaClick"}}},
            {.is = Inherited(), .name = "B_OK", .on = {{Click, "B_OKClick"}}},
            {.is = Inherited(), .name = "B_Cancela", .on = {{Click, "B_CancelaClick"}}},
        }};
    return tela;
}

const forms::layout::Methods<TF_ExpedicaoLogin>& Metodos() {
    using T = TF_ExpedicaoLogin;
    static const forms::layout::Methods<T> metodos{
        {"FormShow", &T::FormShow},       {"B_OKClick", &T::B_OKClick},   {"B_CancelaClick", &T::B_CancelaClick},
        {"UsuarioExit", &T::UsuarioExit}, {"SenhaExit", &T::SenhaExit},
    };
    return metodos;
}

}  // namespace

TF_ExpedicaoLogin::TF_ExpedicaoLogin(forms::TComponent* owner) : formularios::TFilter(owner) {
    formularios::MontaTela(*this, Declaracao(), Metodos());
}

// Clears the result of an earlier showing and offers the session's user, so normally just the
// password remains to be typed.
void TF_ExpedicaoLogin::FormShow(forms::TObject*) {
    Conectou = false;
    Usuario->SetText(U_ZAVRO::UsuarioAtual());
    SetActiveControl(Senha);
}

// The one place that sets Conectou to true. It leaves the focus alone, since its two callers
// handle a refusal differently.
bool TF_ExpedicaoLogin::Confirma() {
    switch (ConfirmaLoginExpedicao(Usuario->Text(), Senha->Text())) {
    case TResultadoLoginExpedicao::Conectou:
        // Set before Close, so that a focus change while the dialog closes finds it true in
        // SenhaExit and does not check the password a second time.
        Conectou = true;
        Close();
        return true;
    case TResultadoLoginExpedicao::SemPermissao:
        Conectou = false;
        forms::MessageDlg(kMsgSemPermissaoLiberarRomaneio, forms::mtWarning, {forms::mbOK});
        return false;
    // Leaves the switch for the refusal below, which also catches a value without a case of its
    // own.
    case TResultadoLoginExpedicao::SenhaInvalida:
        break;
    }
    Conectou = false;
    forms::MessageDlg(kMsgSenhaUsuarioNaoCombinam, forms::mtError, {forms::mbOK});
    return false;
}

void TF_ExpedicaoLogin::B_OKClick(forms::TObject*) {
    // The click may have moved the focus to the button, so it is put back for another try.
    if (!Confirma()) Senha->SetFocus();
}

void TF_ExpedicaoLogin::B_CancelaClick(forms::TObject*) {
    Conectou = false;
    Close();
}

void TF_ExpedicaoLogin::UsuarioExit(forms::TObject*) { Usuario->SetText(rtl::UpperCase(Usuario->Text())); }

// Leaving the password acts as OK; a refusal keeps the focus on it.
void TF_ExpedicaoLogin::SenhaExit(forms::TObject*) {
    // An empty password may be left without a message, so the user can go back to the name; after
    // a success there is nothing more to prove.
    if (Senha->Text().empty() || Conectou) return;
    // Confirma has already shown the reason. Abort raises the silent exception, which breaks off
    // the exit without a second message.
    if (!Confirma()) rtl::Abort();
}

}  // namespace aprovacoes
