#pragma once
// Enter as the data-entry keyboards of the screens expect it: on an ordinary
// control it moves to the next control; in a data grid it moves to the next
// column (from the last back to the first); a memo keeps it for its own line
// breaks.
#include "platform/forms/form.hpp"

namespace formularios {

// For a form's OnKeyPress (the form previews keys). Clears key when it moved
// the focus.
void AvancaComEnter(forms::TForm& form, char32_t& key);

}  // namespace formularios
