#pragma once
// What the order list's search text looks up: the name shown beside a typed
// customer, sales team or sales region, and the lookup dialogs that choose
// one. Every value is bound; a key that is no number names nothing.
#include <string>

#include "platform/forms/blocks/lookup_field.hpp"

namespace pedidos::pesquisas {

// The customer's company name when the company shows customers by company
// name ("R"), else its trade name.
forms::BoundSql NomeCliente(const std::string& codigo, const std::string& tipo_nome_cliente);
// The sales team's description, only for a team the session user belongs to.
forms::BoundSql DescricaoEquipeVenda(const std::string& codigo);
// The sales region's name: any region when the user sees every order,
// otherwise only one of the user's regions.
forms::BoundSql NomeRegiaoVenda(const std::string& codigo, bool todas_regioes);

// The lookup dialogs (word search on the second column, the first column,
// "Código", returned).
forms::LookupSearch ListaClientes(const std::string& tipo_nome_cliente);
forms::LookupSearch ListaEquipesVenda();
// A first row 0 "< Todas >", then the regions.
forms::LookupSearch ListaRegioesVenda(bool todas_regioes);

}  // namespace pedidos::pesquisas
