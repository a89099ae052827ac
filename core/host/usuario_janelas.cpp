/*
 * Hands out the window driver only when the process-wide Qt application object is a QApplication;
 * a plain QCoreApplication, or none at all, gives nullptr.
 */
#include "core/host/usuario_janelas.hpp"

#include <QApplication>

#include "core/host/diario.hpp"
#include "platform/forms_qt/qt_user.hpp"

namespace biblioteca {

std::unique_ptr<forms::UserDriver> CriaUsuarioJanelas() {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
        Anota("DOVR_UI_DRIVER=janelas, mas o host não abriu a aplicação de janelas: nenhum usuário");
        return nullptr;
    }
    Anota("usuário em janelas");
    return std::make_unique<forms_qt::QtUser>();
}

}  // namespace biblioteca
