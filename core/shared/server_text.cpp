/*
 * Picks the text form by the value's own type: integers, floats, currency and date-times have
 * explicit branches, and the rest, Null, Boolean and String among them, goes through VarToStr.
 */
#include "core/shared/server_text.hpp"

#include "platform/data/params.hpp"

namespace U_ZAVRO::detail {

std::string TextoParaServidor(const rtl::Variant& Valor) {
    switch (Valor.type()) {
        case rtl::VarType::Integer: return std::to_string(Valor.as_int());
        case rtl::VarType::Float: return data::NumberToSqlText(Valor.as_float());
        case rtl::VarType::Currency: return data::NumberToSqlText(Valor.as_currency());
        case rtl::VarType::DateTime: return data::DateTimeToSqlText(Valor.as_datetime());
        default: return rtl::VarToStr(Valor);
    }
}

}  // namespace U_ZAVRO::detail
