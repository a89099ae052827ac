#pragma once
// A value as text for the server to convert to a column's type. Numbers use
// "." and dates the ISO form, whatever the user's format settings, so the
// server reads them the same under any locale or date style.
#include <string>

#include "platform/rtl/variant.hpp"

namespace U_ZAVRO::detail {

// Null and Empty give "" (bound as NULL); Boolean gives "True"/"False".
std::string TextoParaServidor(const rtl::Variant& Valor);

}  // namespace U_ZAVRO::detail
