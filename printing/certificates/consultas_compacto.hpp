#pragma once
// The statements of the compact layouts, which print one document for all
// the orders the host put into key 0 of ZAVRO.CLAUSULA_IN: the products
// check over those orders and the marking of all their production lots at
// once. Each runs in a query of its own on "Data_Base", freed after it.
#include <cstdint>
#include <optional>
#include <string>

namespace certificados {

// COMESTIVEL (a missing value read as 0) of the products invoiced for the
// orders in key 0: 1 when an edible product is among them, else the value of
// one of them; nullopt when no invoice of those orders has an item.
// `etiqueta` is a comment tagging the statement ("/*PRG#8641*/"; "" none).
std::optional<double> ComestivelDosPedidos(const std::string& etiqueta = {});

// Marks with the document's kind and number every production lot of the
// items of the orders in key 0 that carries the inspection number of its
// order's company. Commits nothing: the marks belong to the connection's
// transaction.
void MarcaLotesDosPedidos(const std::string& tipo_documento, std::int64_t numero_documento,
                          const std::string& etiqueta = {});

}  // namespace certificados
