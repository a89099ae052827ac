#pragma once
// The language dispatcher every translatable screen of the library binds to:
// the one of the library's data module.
#include "platform/i18n/dispatcher.hpp"

namespace formularios {

// Throws rtl::Exception when the data module has not been created.
i18n::LangDispatcher& DispatcherDaBiblioteca();

}  // namespace formularios
