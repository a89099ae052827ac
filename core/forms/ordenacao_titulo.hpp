#pragma once
// The title click of a data grid on the query screens: the grid's query is
// sorted by the clicked column (the record editor's sort, see
// ordenacao_sql.hpp) and reopened, under the hourglass.
#include "platform/forms/dbctrls.hpp"

namespace formularios {

// Sender is the grid; a grid without a query behind it is left alone.
void OrdenaPeloTitulo(forms::TObject* Sender, const forms::TColumn& Column);

}  // namespace formularios
