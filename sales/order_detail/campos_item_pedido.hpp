/*
 * Stateless inline readers that spare callers the checks around a dataset or a variant. The
 * dataset readers look the column up only while the dataset is active, so a closed dataset reads
 * exactly like one without that column; NumeroDe gives the same tolerance to a value already taken
 * out of its field.
 */
#pragma once
// Reading a column of the item or of the header that may be missing or
// empty: missing and null read as 0 or "".
#include <string>
#include <string_view>

#include "platform/data/dataset.hpp"
#include "platform/data/field.hpp"
#include "platform/data/query.hpp"
#include "platform/rtl/variant.hpp"

namespace pedidos::campos_item {

inline double Numero(const data::TDataSet& d, std::string_view campo) {
    const data::TField* f = d.Active() ? d.FindField(campo) : nullptr;
    if (f == nullptr || f->IsNull()) return 0;
    // A value that does not convert also reads as 0; use Nulo where a stored zero must differ from
    // no value.
    try {
        return f->AsFloat();
    } catch (const std::exception&) {
        return 0;
    }
}

inline std::string Texto(const data::TDataSet& d, std::string_view campo) {
    const data::TField* f = d.Active() ? d.FindField(campo) : nullptr;
    return f == nullptr || f->IsNull() ? std::string() : f->AsString();
}

inline bool Nulo(const data::TDataSet& d, std::string_view campo) {
    const data::TField* f = d.Active() ? d.FindField(campo) : nullptr;
    return f == nullptr || f->IsNull();
}

inline rtl::Variant Valor(const data::TDataSet& d, std::string_view campo) {
    const data::TField* f = d.Active() ? d.FindField(campo) : nullptr;
    return f == nullptr ? rtl::Variant() : f->Value();
}

inline double NumeroDe(const rtl::Variant& v) {
    if (v.is_clear()) return 0;
    try {
        return v.as_float();
    } catch (const std::exception&) {
        return 0;
    }
}

}  // namespace pedidos::campos_item
