#pragma once
// Delphi's Format: "%" [index ":"] ["-"] [width] ["." precision] type, with
// the types d u x (integers; precision = minimum digits), f n (fixed, n with
// thousands; precision = decimals, default 2), g (general, precision =
// significant digits, default 15), e (scientific), s (text; precision =
// maximum characters), and "%%". Width and precision may be "*" (taken
// from the next argument). Decimal and thousands marks come from the
// settings. A missing argument, an unknown type or a %d/%x/%u given a
// fractional number throws EConvertError
// "Format 'text' invalid or incompatible with argument".
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/rtl/format_settings.hpp"
#include "platform/rtl/variant.hpp"

namespace rtl {

std::string Format(std::string_view format, const std::vector<Variant>& args);
std::string Format(std::string_view format, const std::vector<Variant>& args,
                   const FormatSettings& fs);
inline std::string Format(std::string_view format, std::initializer_list<Variant> args) {
    return Format(format, std::vector<Variant>(args));
}

}  // namespace rtl
