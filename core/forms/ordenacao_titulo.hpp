#pragma once
// The title click of a data grid on the query screens: the grid's query is
// sorted by the clicked column (the screen's sort rule, see ordenacao_sql.hpp)
// and reopened, under the hourglass.
#include <functional>
#include <string_view>

#include "core/forms/ordenacao_sql.hpp"
#include "platform/data/query.hpp"
#include "platform/forms/dbctrls.hpp"

namespace formularios {

// A screen's sort: the SQL text sorted by the field as the server names it.
using TRegraOrdenacao = std::function<rtl::TStringList(const rtl::TStringList& sql, std::string_view campo)>;

// Sorts consulta by campo (named as the screen names it) and reopens it.
void OrdenaConsulta(data::TQuery& consulta, std::string_view campo, const TRegraOrdenacao& regra);

// Sender is the grid; a grid without a query behind it is left alone. The
// record editor's sort unless the screen gives its own.
void OrdenaPeloTitulo(forms::TObject* Sender, const forms::TColumn& Column,
                      const TRegraOrdenacao& regra = OrdenacaoDoEditor);

}  // namespace formularios
