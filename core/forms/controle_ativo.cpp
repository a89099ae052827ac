/*
 * Clears the focus, then checks whether the form really let it go.
 */
#include "core/forms/controle_ativo.hpp"

#include "platform/rtl/exceptions.hpp"

namespace formularios {

void SaiDoControleAtivo(forms::TForm& form) {
    form.SetActiveControl(nullptr);
    if (form.ActiveControl() != nullptr) rtl::Abort();
}

}  // namespace formularios
