#pragma once
// The database statements the certificate and guide layouts share: the
// edible test and the marking of the production lots printed on a document,
// of one order (the per-order layouts) or of all the orders the host put
// into key 0 of ZAVRO.CLAUSULA_IN (the compact and counter-style layouts,
// one document for them all). Each runs in a query of its own on
// "Data_Base", freed after it. `etiqueta` is a comment tagging the
// statement for the database's statement statistics ("/*PRG#8641*/"; ""
// none).
#include <cstdint>
#include <optional>
#include <string>

namespace certificados {

// COMESTIVEL of the first row of the distinct edibility values (a missing
// value read as 0) of the products invoiced for the order, 1 first when an
// edible product is among them; nullopt when the order has no invoiced
// product.
std::optional<double> ComestivelDoPedido(std::int64_t sequencial_pedido, const std::string& etiqueta = {});
// The same over the products invoiced for the orders in key 0.
std::optional<double> ComestivelDosPedidos(const std::string& etiqueta = {});

// Marks with the document's kind and number every production lot of the
// order's items of the product that carries the inspection number of the
// order's company. Commits nothing: the mark belongs to the connection's
// transaction.
void MarcaLotesDoItem(std::int64_t sequencial_pedido, std::int64_t sequencial_produto,
                      const std::string& tipo_documento, std::int64_t numero_documento,
                      const std::string& etiqueta = {});
// The same at once for every item of the orders in key 0, each lot under
// the inspection number of its order's company.
void MarcaLotesDosPedidos(const std::string& tipo_documento, std::int64_t numero_documento,
                          const std::string& etiqueta = {});

// "Não há produtos para imprimir!" as an error box, then a silent abort into
// the host.
[[noreturn]] void NaoHaProdutosParaImprimir();

}  // namespace certificados
