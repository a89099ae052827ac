#pragma once
// A column of the current row of one of the list's queries, which may be
// closed, empty or without that column: 0 and the empty text then.
#include <string>

#include "platform/data/field.hpp"
#include "platform/data/query.hpp"

namespace pedidos::campos {

inline double Numero(const data::TQuery& q, const char* campo) {
    if (!q.Active() || q.IsEmpty()) return 0;
    const data::TField* f = q.FindField(campo);
    return f == nullptr || f->IsNull() ? 0 : f->AsFloat();
}

inline std::string Texto(const data::TQuery& q, const char* campo) {
    if (!q.Active() || q.IsEmpty()) return {};
    const data::TField* f = q.FindField(campo);
    return f == nullptr ? std::string() : f->AsString();
}

}  // namespace pedidos::campos
