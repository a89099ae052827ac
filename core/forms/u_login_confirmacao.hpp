#pragma once
// TF_Login_Confirmacao: a second person confirms an operation with their own
// user and password. The dialog proves the typed credentials by opening a
// short-lived connection to the same server and database as the shared
// connection, carrying only the typed user and password, and closes it right
// after the check. The caller shows it modally, then reads conectou and
// current_user and, where needed, asks permiteClienteDevRomaneio.
//
// The password is sent as typed: server passwords are case-sensitive.
#include <libpq-fe.h>

#include <string>

#include "core/forms/c_filter.hpp"
#include "platform/data/database.hpp"
#include "platform/data/query.hpp"
#include "platform/forms/menus.hpp"
#include "platform/forms/stdctrls.hpp"
#include "platform/rtl/string_list.hpp"

namespace formularios {

class TF_Login_Confirmacao : public TFilter {
    FORMS_CLASS(TF_Login_Confirmacao, TFilter)
public:
    explicit TF_Login_Confirmacao(forms::TComponent* owner);

    forms::TLabel* Label1;
    forms::TLabel* Label2;
    forms::TLabel* Label3;
    forms::TImage* Image1;
    forms::TEdit* Usuario;
    forms::TEdit* Senha;
    forms::TPopupMenu* PopupMenu1;
    forms::TMenuItem* Ok1;
    forms::TMenuItem* Cancel1;
    data::TQuery Query1;
    data::TDatabase Database_Login;

    bool conectou = false;
    std::string current_user;

    // True exactly when the typed user's PERMITE_CLIENTE_DEV_ROMANEIO is 1;
    // false when there is no such user. Database errors propagate.
    bool permiteClienteDevRomaneio();

    void B_OKClick(forms::TObject* sender);
    void B_CancelaClick(forms::TObject* sender);
    void BitBtn2Click(forms::TObject* sender);
    void FormActivate(forms::TObject* sender);
    void FormShow(forms::TObject* sender);
    void FormClose(forms::TObject* sender, forms::TCloseAction& action);
    void FormKeyPress(forms::TObject* sender, char32_t& key);
    void UsuarioExit(forms::TObject* sender);
    void UsuarioKeyDown(forms::TObject* sender, forms::Word& key, forms::TShiftState shift);
    void SenhaKeyDown(forms::TObject* sender, forms::Word& key, forms::TShiftState shift);

private:
    bool ProvaCredenciais();
};

extern TF_Login_Confirmacao* F_Login_Confirmacao;

// Parameters of a connection that proves usuario/senha against the server
// and database of principal: its host, port and database name, and nothing
// else of it (never its user or password).
rtl::TStringList ParametrosProvaCredenciais(PGconn* principal, const std::string& usuario,
                                            const std::string& senha);

}  // namespace formularios
