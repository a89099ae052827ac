/*
 * Writes the mark into the record's edit buffer and leaves posting to the caller.
 */
#include "sales/orders/origem_refaturamento.hpp"

#include "platform/data/dataset.hpp"

namespace pedidos {

void MarcaOrigemRefaturamento(const std::string& origem, data::TDataSet& pedido) {
    if (origem == "BO") pedido.FieldByName("ORIGEM").AsString("R");
}

}  // namespace pedidos
