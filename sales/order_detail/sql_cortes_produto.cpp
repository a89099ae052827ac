/*
 * Supplies the SQL text of the cut screens: two lists that read item cuts and three calls to
 * server routines that change them. The lists are assembled from one shared block of joins and one
 * shared filter, so a change to either fragment reaches both. Nothing is executed here; the caller
 * takes the text, binds the named parameters and runs it. Each text is built once, on first call,
 * and the returned reference stays valid until program exit.
 */
#include "sales/order_detail/sql_cortes_produto.hpp"

namespace pedidos::sql_cortes_produto {

namespace {

// The cuts of the customer's orders with their derived values. A product
// code orders by its digits (a code with letters does not stop the list).
const char* const kCortesDoCliente = R"SQL(
  FROM ZAVRO_VEN.ITEM_PEDIDO IT
  JOIN ZAVRO_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = IT.SEQUENCIAL_PEDIDO
  JOIN ZAVRO_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = IT.SEQUENCIAL_PRODUTO
 CROSS JOIN LATERAL zavro_ven.pkg_corte_item_pedido__valores_corte(IT.QUANTIDADE_CORTE, IT.TIPO_UNIDADE_MEDIDA,
                                                                   IT.PESO_MEDIO_ESTOQUE) V)SQL";

// Holds the WHERE keyword, so it must follow the last join, and further conditions are added with
// AND. LISTA_PEDIDOS is a switch, not a key: with 0 the order key is ignored, with any other
// number only SEQUENCIAL_PEDIDO matches. A null customer matches no row, since neither comparison
// becomes true.
const char* const kFiltro = R"SQL(
 WHERE (CAST(:CODIGO_CLIENTE AS numeric) = 0 OR P.CODIGO_CLIENTE = CAST(:CODIGO_CLIENTE AS numeric))
   AND (CAST(:LISTA_PEDIDOS AS numeric) = 0 OR P.SEQUENCIAL_PEDIDO = CAST(:SEQUENCIAL_PEDIDO AS numeric)))SQL";

}  // namespace

// The stock join stands between the two shared fragments because it must precede WHERE. It is an
// inner join: a cut is listed only when the stock function returns a row for its product. The
// total follows the product's own unit: 12.5 of PESO_CORTE at 8.00 gives 100.00 for a KG product,
// while others multiply QTDE_CORTE.
const std::string& Q_Pendentes() {
    static const std::string sql = std::string(R"SQL(SELECT /*PRG #8959*/ CAST(0 AS numeric) AS FLAG,
       PR.CODIGO_PRODUTO, PR.DESCRICAO AS DESCRICAO_PRODUTO, PR.CODIGO_UNIDADE_MEDIDA AS UNIDADE_MEDIDA_PRODUTO,
       P.NUMERO_PEDIDO, V.PESO_CORTE, V.QTDE_CORTE, V.CODIGO_UNIDADE_MEDIDO, IT.VALOR_UNITARIO,
       S.QTDE_DISPONIVEL_PRODUCAO AS DISPONIVEL_CAIXA, S.PESO_DISPONIVEL_PRODUCAO AS DISPONIVEL_PESO,
       IT.DATA_CORTE, IT.USUARIO_CORTE, IT.JUSTIFICATIVA_CORTE, IT.DATA_DESCARTE, IT.USUARIO_DESCARTE,
       IT.SEQUENCIAL_ITEM_PEDIDO,
       ROUND(CASE WHEN PR.CODIGO_UNIDADE_MEDIDA = 'KG' THEN V.PESO_CORTE ELSE V.QTDE_CORTE END * IT.VALOR_UNITARIO, 2)
         AS VALOR_TOTAL_ITEM)SQL") +
                                   kCortesDoCliente + R"SQL(
  JOIN LATERAL zavro_mat.pkg_saldo_estoque__ppl_saldo_disponivel(
         P.CODIGO_EMPRESA, 0, PR.CODIGO_MATERIAL, date_trunc('day', localtimestamp(0))) S
    ON S.SEQUENCIAL_PRODUTO = IT.SEQUENCIAL_PRODUTO)SQL" +
                                   kFiltro + R"SQL(
   AND IT.QUANTIDADE_CORTE > 0
   AND zavro_ven.pkg_corte_item_pedido__pendente(IT.QUANTIDADE_CORTE, V.QTDE_CORTE, IT.QUANTIDADE_RESGATADA,
                                                 IT.DATA_DESCARTE, IT.USUARIO_DESCARTE)
 ORDER BY CAST(zavro.so_numero(PR.CODIGO_PRODUTO) AS numeric), IT.DATA_CORTE, IT.SEQUENCIAL_ITEM_PEDIDO)SQL";
    return sql;
}

// Needs no stock figures, so the shared filter directly follows the shared joins. The newest
// discard comes first within each product, not across the whole list.
const std::string& Q_Descartados() {
    static const std::string sql = std::string(R"SQL(SELECT /*PRG #8959*/ PR.CODIGO_PRODUTO,
       PR.DESCRICAO AS DESCRICAO_PRODUTO, P.NUMERO_PEDIDO, V.PESO_CORTE, V.QTDE_CORTE, V.CODIGO_UNIDADE_MEDIDO,
       IT.VALOR_UNITARIO, IT.DATA_DESCARTE, IT.USUARIO_DESCARTE, IT.SEQUENCIAL_ITEM_PEDIDO)SQL") +
                                   kCortesDoCliente + kFiltro + R"SQL(
   AND IT.DATA_DESCARTE IS NOT NULL AND IT.USUARIO_DESCARTE IS NOT NULL
 ORDER BY CAST(zavro.so_numero(PR.CODIGO_PRODUTO) AS numeric), IT.DATA_DESCARTE DESC, IT.SEQUENCIAL_ITEM_PEDIDO)SQL";
    return sql;
}

// The count is over the lot's key, so an item without lots gives 0; counting rows would give 1
// because of the left join. An unknown item gives no row at all.
const std::string& Q_ItemEmExpedicao() {
    static const std::string sql = R"SQL(SELECT /*PRG#270*/ IT.EXPEDIDO,
       CAST(concat(PR.CODIGO_PRODUTO, ' - ', PR.DESCRICAO) AS varchar) AS DESCRICAO,
       CAST(count(L.ID_ITEM_PEDIDO_LOTE) AS numeric) AS TEM_ITEM_LOTE
  FROM ZAVRO_VEN.ITEM_PEDIDO IT
  JOIN ZAVRO_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = IT.SEQUENCIAL_PRODUTO
  LEFT JOIN ZAVRO_VEN.ITEM_PEDIDO_LOTE L ON L.SEQUENCIAL_ITEM_PEDIDO = IT.SEQUENCIAL_ITEM_PEDIDO
 WHERE IT.SEQUENCIAL_ITEM_PEDIDO = :SEQUENCIAL_ITEM_PEDIDO
 GROUP BY PR.CODIGO_PRODUTO, PR.DESCRICAO, IT.EXPEDIDO)SQL";
    return sql;
}

const std::string& CortaItem() {
    static const std::string sql =
        "SELECT /*PRG #8960*/ zavro_ven.pkg_corte_item_pedido__corta(CAST(:SEQUENCIAL_ITEM_PEDIDO AS numeric), "
        "CAST(:QUANTIDADE AS numeric), CAST(:QUANTIDADE_CORTE AS numeric), CAST(:JUSTIFICATIVA_CORTE AS varchar))";
    return sql;
}

// Takes no parameters: the chosen items must already be in zavro.clausula_in when this runs.
const std::string& DescartaCortes() {
    static const std::string sql = "SELECT /*PRG #8959*/ zavro_ven.pkg_corte_item_pedido__descarta()";
    return sql;
}

const std::string& ResgataCortes() {
    static const std::string sql =
        "SELECT /*PRG #8959*/ zavro_ven.pkg_corte_item_pedido__resgata(CAST(:SEQUENCIAL_PEDIDO AS numeric))";
    return sql;
}

}  // namespace pedidos::sql_cortes_produto
