#pragma once
// Statements of the order print dialog: the orders to print (Q_Pedidos), the
// items of one order with their fiscal arithmetic (Q_ItemPedido) and the
// printed mark.
//
// Q_Pedidos is the order list's header query made for printing: the same two
// visibility branches over the list's server objects (situation, totals),
// with no company, date, situation or export-order condition. Its only
// filter is the marker FILTRO, on a line of its own at the end of each
// branch's WHERE, where ZAVRO_VEN.PEDIDO is aliased PEDIDO and no other
// table of the branch has a SEQUENCIAL_PEDIDO column: the list replaces it
// with the condition that the order is one it wrote into ZAVRO.CLAUSULA_IN
// key 2.
#include <string>
#include <string_view>
#include <vector>

namespace data {
class TDatabase;
}

namespace pedidos::sql_impressao_pedidos {

inline constexpr std::string_view FILTRO = "/*FILTRO*/";

// The condition FILTRO takes for the orders of key 2 (what the list writes).
inline constexpr std::string_view FiltroPedidosDaChave2 =
    " AND PEDIDO.SEQUENCIAL_PEDIDO IN (SELECT CI.NUMERO FROM ZAVRO.CLAUSULA_IN CI WHERE CI.CHAVE = 2) ";

// The orders, one row each, ordered by key.
const std::string& Q_Pedidos();

// The items of :sequencial_pedido by item key, with the print columns:
// PESO_LIQUIDO, PESO_BRUTO, VALOR_TOTAL, TIPO_UNIDADE_MEDIDA_PRODUTO,
// QTDE_DECIMAL, COD_NOME_PRODUTO, ALIQ_ICMS, ALIQ_IPI, PROBLEMA_CADASTRAL,
// TOTAL_ITEM_GERAL, RATEIO_FRETE, VALOR_IPI, TOTAL_ITEM.
const std::string& Q_ItemPedido();

// The client-side filter "Somente Pedidos não Impressos" puts on Q_Pedidos.
inline constexpr std::string_view FiltroNaoImpressos = "IMPRESSO = 0";

// Marks the orders as printed (IMPRESSO = 1) in one statement, the keys bound
// together as one array, in a transaction of its own (or the caller's).
void MarcaPedidosImpressos(data::TDatabase& database, const std::vector<double>& sequenciais_pedido);

}  // namespace pedidos::sql_impressao_pedidos
