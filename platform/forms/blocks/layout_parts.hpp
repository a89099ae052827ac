#pragma once
// Inside the screen loader: binding events and data controls. Not for
// screens; they go through layout.hpp.
#include <string>

#include "platform/forms/blocks/layout.hpp"

namespace forms::layout::parts {

// "F_Screen.B_Grava" (the form alone for an empty name), for messages.
std::string Where(const TComponent& form, const std::string& name);

// Sets the handler of one event of component; EDeclarationError when the
// component has no such event or the handler does not resolve.
void BindEvent(TComponent& component, const On& on, const Handlers& handlers, const std::string& where);

// Binds a data control to source (and field): checks the field now when the
// dataset is open or has it declared, otherwise when it first opens (a check
// owned by form). EDeclarationError when the component is no data control, or takes
// no field, or the field is not there.
void BindData(TForm& form, TComponent& component, data::TDataSource& source, const std::string& source_name,
              const std::string& field, const std::string& where);

}  // namespace forms::layout::parts
