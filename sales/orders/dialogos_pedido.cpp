#include "sales/orders/dialogos_pedido.hpp"

#include "platform/forms/application.hpp"
#include "platform/forms/dialogs.hpp"
#include "platform/forms/types.hpp"
#include "platform/rtl/exceptions.hpp"

namespace pedidos {

bool DialogoDaTela(const Dialogo& dialogo) {
    switch (dialogo.tipo) {
    case TipoDialogo::Aviso:
        forms::MessageDlg(dialogo.texto, forms::mtWarning, {forms::mbOK});
        return false;
    case TipoDialogo::Confirmacao:
        return forms::MessageDlg(dialogo.texto, forms::mtConfirmation, forms::mbYesNo) == forms::mrYes;
    case TipoDialogo::CaixaAviso:
        forms::Application().MessageBox(dialogo.texto, dialogo.titulo, forms::MB_OK | forms::MB_ICONWARNING);
        return false;
    case TipoDialogo::CaixaErro:
        forms::Application().MessageBox(dialogo.texto, dialogo.titulo, forms::MB_OK | forms::MB_ICONERROR);
        return false;
    case TipoDialogo::CaixaPergunta:
        return forms::Application().MessageBox(dialogo.texto, dialogo.titulo,
                                               forms::MB_YESNO | forms::MB_ICONQUESTION) == forms::IDYES;
    }
    // Reached only with a tipo outside the enumerators; it then shows nothing and answers as No.
    return false;
}

void RecusaComAviso(const MostraDialogo& mostra, const std::string& texto) {
    mostra({TipoDialogo::Aviso, texto, {}});
    // Abort throws, which is what lets the function be declared [[noreturn]]; callers need no
    // return after it. The dialog's own answer is ignored.
    rtl::Abort();
}

}  // namespace pedidos
