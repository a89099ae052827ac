#pragma once
// The dialogs the order list's services show, as one callback: a service
// says what to show and gets the answer back. The list hands over the form
// kit's dialogs (DialogoDaTela); a test records the dialogs and answers them.
#include <functional>
#include <string>

namespace pedidos {

enum class TipoDialogo {
    Aviso,          // message dialog: warning, OK
    Confirmacao,    // message dialog: confirmation, Yes and No
    CaixaAviso,     // message box with a caption: warning icon, OK
    CaixaErro,      // message box with a caption: error icon, OK
    CaixaPergunta,  // message box with a caption: question icon, Yes and No
};

struct Dialogo {
    TipoDialogo tipo = TipoDialogo::Aviso;
    std::string texto;
    std::string titulo;  // caption of a message box; empty for a message dialog
    bool operator==(const Dialogo&) const = default;
};

// True when a question was answered Yes; false for No and for any message.
using MostraDialogo = std::function<bool(const Dialogo&)>;

// The form kit's dialogs: MessageDlg for the message dialogs, the
// application's MessageBox for the boxes.
bool DialogoDaTela(const Dialogo& dialogo);

// Shows a warning and aborts silently (rtl::EAbort): a refusal.
[[noreturn]] void RecusaComAviso(const MostraDialogo& mostra, const std::string& texto);

}  // namespace pedidos
