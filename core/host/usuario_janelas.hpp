#pragma once
// The user of a library whose host shows windows (DOVR_UI_DRIVER=janelas):
// the form kit's window driver over the QApplication the host made.
#include <memory>

#include "platform/forms/driver.hpp"

namespace biblioteca {

// The window driver; nullptr, with a note in the journal, when the host made
// no QApplication (the library then has no user, as without the variable).
std::unique_ptr<forms::UserDriver> CriaUsuarioJanelas();

}  // namespace biblioteca
