#pragma once
// Before a toolbar action reads the screen: the focus leaves the control
// being typed in, so its text reaches its field and its exit checks run.
#include "platform/forms/form.hpp"

namespace formularios {

// Takes the focus off the form's focused control. When that control refuses
// to let it go (its exit check failed and kept the focus), the action stops
// silently (rtl::EAbort), as the refusal has already been shown.
void SaiDoControleAtivo(forms::TForm& form);

}  // namespace formularios
