#pragma once
// An order started from a return bulletin (the list opened with origin "BO")
// is marked as a re-invoicing.
#include <string>

namespace data {
class TDataSet;
}

namespace pedidos {

// ORIGEM := "R" on the dataset's record (in insert or edit) when the list's
// origin is "BO"; nothing otherwise.
void MarcaOrigemRefaturamento(const std::string& origem, data::TDataSet& pedido);

}  // namespace pedidos
