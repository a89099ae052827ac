#pragma once
// The query that holds a screen's filter criteria: five text columns
// (conector, campo, operador, valor1, valor2) selected with no row, on cached
// updates with an update object of comments only, so rows are added and
// changed in the cache and never written anywhere.
#include <vector>

#include "core/forms/filtro_criterios.hpp"
#include "platform/data/query.hpp"
#include "platform/data/update_sql.hpp"

namespace formularios {

void PreparaConsultaCriterios(data::TQuery& consulta, data::TUpdateSQL& atualizacao);

// Reopens destino empty and copies every row of origem into it, column by
// column, in order.
void CopiaCriterios(data::TDataSet& origem, data::TQuery& destino);

// The rows as criteria, in order (a row being edited is posted first).
std::vector<TCriterio> LeCriterios(data::TDataSet& consulta);

}  // namespace formularios
