#pragma once
// The error dialog of the library. Translate is the application's exception
// handler (DBSync installs it on the single F_Erro): it shows the user text
// the database gives for the raw message and keeps the raw message as
// technical information the user can copy. A message holding "CTB_ONLINE"
// comes from the server's online accounting: it is answered by recording and
// listing the accounting inconsistencies instead.
#include <exception>
#include <string>

#include "platform/data/errors.hpp"
#include "platform/forms/form.hpp"
#include "platform/forms/menus.hpp"
#include "platform/forms/stdctrls.hpp"

namespace biblioteca {

// The marker of the online accounting's errors (case-sensitive).
inline constexpr const char* kMarcaContabilizacaoOnline = "CTB_ONLINE";
// What the user reads for a lost connection (the server's own translation
// of it, which cannot be asked for then).
inline constexpr const char* kMensagemConexaoPerdida = data::kConnectionLostUserMessage;

class TF_Erro : public forms::TForm {
    FORMS_CLASS(TF_Erro, forms::TForm)
public:
    explicit TF_Erro(forms::TComponent* owner);

    forms::TImage* Image1;
    forms::TImage* Image2;
    forms::TMemo* Memo1;
    forms::TSpeedButton* SpeedButton1;
    forms::TPopupMenu* PopupMenu1;
    forms::TMenuItem* Copiarinformaestcnicas1;
    forms::TMenuItem* Fechar1;

    // The application's exception handler. A lost connection is shown as
    // kMensagemConexaoPerdida without asking the server; a failure of the
    // translation itself propagates and no dialog is shown.
    void Translate(forms::TObject* sender, const std::exception& e);

    void SpeedButton1Click(forms::TObject* sender);
    void Copiarinformaestcnicas1Click(forms::TObject* sender);

    // The raw text of the last exception shown.
    const std::string& MensagemTecnica() const { return sMensagemTecnica; }

private:
    void MostraMensagem(const std::string& mensagem);
    void ProcessaInconsistenciasContabeis();

    std::string sMensagemTecnica;
};

extern TF_Erro* F_Erro;

}  // namespace biblioteca
