#pragma once
// The statements of item cuts: the cut list's two queries, the lots check of
// an item about to be cut and the server routines that write the cuts
// (zavro_ven.pkg_corte_item_pedido). Every value is a bound parameter.
#include <string>

namespace pedidos::sql_cortes_produto {

// Key of zavro.clausula_in that carries the chosen items of the cut list.
inline constexpr int CHAVE_ITENS_CORTE = 19;

// The pending cuts of :CODIGO_CLIENTE (0: every customer), of every order
// (:LISTA_PEDIDOS 0) or only of :SEQUENCIAL_PEDIDO (1), with the stock the
// day has for their products; FLAG is the tick, 0 when read.
const std::string& Q_Pendentes();
// The discarded cuts of the same customer and orders, latest first.
const std::string& Q_Descartados();
// ITEM :SEQUENCIAL_ITEM_PEDIDO with its lots: expedido, descricao
// (product code - description) and tem_item_lote (number of lots).
const std::string& Q_ItemEmExpedicao();

// The routines, each one statement.
// :SEQUENCIAL_ITEM_PEDIDO, :QUANTIDADE, :QUANTIDADE_CORTE, :JUSTIFICATIVA_CORTE
const std::string& CortaItem();
const std::string& DescartaCortes();  // the items under CHAVE_ITENS_CORTE
const std::string& ResgataCortes();   // into :SEQUENCIAL_PEDIDO

}  // namespace pedidos::sql_cortes_produto
