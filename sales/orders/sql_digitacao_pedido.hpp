#pragma once
// Statements of the order list: the order header query MainTable with its
// update object, the company, sales-parameter, rights, employee, observation
// and item queries, and the key list of the listed orders.
//
// MainTable is the header record the whole order entry edits. Its text holds
// comment markers that the search (and the stock query's hidden list)
// replace with conditions: each marker sits on a line of its own, where the
// columns it names are visible to both visibility branches, so a line-wise
// replacement reaches every occurrence. Every value a condition needs is a
// bound parameter.
#include <string>
#include <string_view>
#include <vector>

namespace data {
class TDatabase;
class TQuery;
class TUpdateSQL;
}  // namespace data

namespace pedidos::sql_digitacao_pedido {

// Markers of MainTable. FILTRO_DATA, FILTRO_PEDIDO and FILTRO_ROMANEIO close
// the WHERE over the orders (columns of PEDIDO and ROMANEIO); FILTRO and
// FILTRO_SITUACAO close the outer WHERE (columns of the listed row).
inline constexpr std::string_view FILTRO_DATA = "/*FILTRO_DATA*/";
inline constexpr std::string_view FILTRO_PEDIDO = "/*FILTRO_PEDIDO*/";
inline constexpr std::string_view FILTRO_ROMANEIO = "/*FILTRO_ROMANEIO*/";
inline constexpr std::string_view FILTRO = "/*FILTRO*/";
inline constexpr std::string_view FILTRO_SITUACAO = "/*FILTRO_SITUACAO*/";

// The header query. Parameters: CODIGO_EMPRESA, CONSULTA (1 lists export
// orders), SOMENTE_AGUARDANDO_LIBERACAO, DATA, DATA_FINAL, REGIAO_VENDA and
// CODIGO_EQUIPE_VENDA (the last four only echoed as columns). With no company
// bound it lists nothing. Ordered by the order number (descending), which an
// index of the company's numbers keeps, so the first rows come before the
// rest is computed; the sums over every row are RodapeMainTable's.
const std::string& MainTable();

// The footer over every row a search lists, one row: VALOR_TOTAL_GERAL (sum
// of VALOR_TOTAL), TOTAL_PESO (sum of PESO), TOTAL_PEDIDO (number of rows) and
// TOTAL_DESCONTOS (sum of the discounts). Takes MainTable's text as the search
// left it (markers replaced) and binds the same parameters.
std::string RodapeMainTable(std::string_view sql_da_busca);

// UPD_MainTable: the header row of ZAVRO_VEN.PEDIDO. The update never writes
// the key, NUMERO_PEDIDO, CODIGO_EMPRESA, SITUACAO, ORIGEM or FECHADO; null
// discounts, freight, commission, re-delivery and platform flags are stored
// as 0, a null customer order number as "S/N", a null market (on update) as
// "I".
const std::string& UPD_MainTable_Insert();
const std::string& UPD_MainTable_Modify();
const std::string& UPD_MainTable_Delete();

// Gives a query the header text and an update object its three statements.
void PreparaMainTable(data::TQuery& MainTable, data::TUpdateSQL& UPD_MainTable);

// Companies the session user may use, with their sales parameters, by name.
const std::string& Q_Empresa();
// Sales parameters of :CODIGO_EMPRESA.
const std::string& Q_Parametros();
// Rights of the employee whose user name is exactly :USUARIO.
const std::string& Q_VerificaPermissao();
// Whether the session user may release sale prices.
const std::string& Q_Funcionario();
// The seven observation texts of :SEQUENCIAL_PEDIDO; one row of single
// blanks for an order not stored yet.
const std::string& Q_Observacoes();
// UPD_Observacoes: the update writes the seven texts by the old key; insert
// and delete do nothing (comment-only statements are never sent).
const std::string& UPD_Observacoes_Modify();
const std::string& UPD_Observacoes_Insert();
const std::string& UPD_Observacoes_Delete();

// Items for the list's item level: those of :SEQUENCIAL_PEDIDO (every order's
// when it is null) of company :CODIGO_EMPRESA; ends its WHERE with FILTRO.
const std::string& Q_ItemPedido();
// The condition FILTRO of Q_ItemPedido takes: the item's order is one of the
// orders the list wrote into ZAVRO.CLAUSULA_IN key 2.
std::string_view FiltroItensPedidosListados();

// Key 2 of ZAVRO.CLAUSULA_IN: the orders the list shows.
inline constexpr int CHAVE_PEDIDOS_LISTADOS = 2;
// Replaces the session's key 2 with the given order keys in one statement,
// the keys bound together as one array. Runs in the caller's transaction
// state (commits by itself outside one).
void GravaPedidosListados(data::TDatabase& database, const std::vector<double>& sequenciais_pedido);

}  // namespace pedidos::sql_digitacao_pedido
