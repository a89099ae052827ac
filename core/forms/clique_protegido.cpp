/*
 * Runs a handler under a busy flag; a refused click aborts before the clearing object exists, so
 * the flag stays set.
 */
#include "core/forms/clique_protegido.hpp"

#include "platform/rtl/exceptions.hpp"

namespace formularios {

void TCliqueProtegido::Executa(forms::TObject* sender, const forms::TNotifyEvent& handler) {
    if (ocupado_) rtl::Abort();
    ocupado_ = true;
    struct Libera {
        bool& flag;
        ~Libera() { flag = false; }
    } libera{ocupado_};
    forms::Fire(handler, sender);
}

}  // namespace formularios
