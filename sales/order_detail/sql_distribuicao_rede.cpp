/*
 * Generates the SQL for distributing an order's items over the stores of a chain, where one wide
 * row per item holds numbered pairs of store and quantity columns. Loops over kColunasLoja write
 * the repeated column names, so the grid query, its update and the column lookup stay in step with
 * that constant. The lookup turns the wide row into one row per column, and the store list reuses
 * it to mark the stores already placed. Public functions build their text on first use and keep
 * it; the private ones do the assembling.
 */
#include "sales/order_detail/sql_distribuicao_rede.hpp"

namespace pedidos::sql_distribuicao_rede {

namespace {

// Turns a column number into the suffix of a column name or alias; only loop counters are passed,
// so no outside text enters the SQL.
std::string N(int n) { return std::to_string(n); }

// The union over the store columns of the first row holding a store, as a
// derived table; with the store's condition when narrowed to one.
std::string Colunas(bool uma_loja) {
    // Collects one pair per store column, such as (CAST(3 AS numeric), D.CODIGO_CLIENTE_3). The
    // lateral VALUES list then turns a single distribution row into kColunasLoja rows, from which
    // the empty columns are dropped.
    std::string valores;
    for (int n = 1; n <= kColunasLoja; ++n)
        valores += (n == 1 ? "" : ",\n                              ") + std::string("(CAST(") + N(n) +
                   " AS numeric), D.CODIGO_CLIENTE_" + N(n) + ")";
    // DISTINCT ON keeps the row with the lowest distribution key per column, which requires ORDER
    // BY to start with V.COLUNA. The store condition applies before that choice: if column 3 holds
    // store 7 on row 10 and store 9 on row 11, the full list shows 7, yet a search for 9 still
    // finds column 3.
    return "SELECT DISTINCT ON (V.COLUNA) V.CODIGO_CLIENTE, V.COLUNA\n"
           "  FROM ZAVRO_VEN.PEDIDO_DISTRIBUICAO_REDE D\n"
           "  JOIN ZAVRO_VEN.ITEM_PEDIDO IT ON IT.SEQUENCIAL_ITEM_PEDIDO = D.SEQUENCIAL_ITEM_PEDIDO\n"
           " CROSS JOIN LATERAL (VALUES " +
           valores +
           ") V (COLUNA, CODIGO_CLIENTE)\n"
           " WHERE IT.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO\n"
           "   AND V.CODIGO_CLIENTE IS NOT NULL\n" +
           (uma_loja ? "   AND V.CODIGO_CLIENTE = :CODIGO_CLIENTE\n" : "") +
           " ORDER BY V.COLUNA, D.ID_PEDIDO_DISTRIBUICAO_REDE";
}

// Three strings grow side by side, for select columns, joins and the sum, and are joined at the
// end. Worked figures for an unshipped item: 10 units averaging 2.5 give PESO_ITEM 25; a weight
// item of 100 averaging 8 gives QUANTIDADE_ITEM 12.5, while one of 5 gives 0.625 and is raised to
// 1. A shipped item uses its shipped figures, or the ordered quantity when those are null or zero.
std::string ItemDistribuicaoRede() {
    std::string campos = "SELECT /*PRG#270*/ D.ID_PEDIDO_DISTRIBUICAO_REDE";
    std::string juncoes;
    std::string total;
    for (int n = 1; n <= kColunasLoja; ++n) campos += ", D.CODIGO_CLIENTE_" + N(n);
    for (int n = 1; n <= kColunasLoja; ++n) campos += ", D.QUANTIDADE_" + N(n);
    // Company names are selected for the first 15 columns only; trade names cover all of them, so
    // readers must not ask for RAZAO_SOCIAL_16 or above.
    for (int n = 1; n <= 15; ++n) campos += ", CL" + N(n) + ".RAZAO_SOCIAL AS RAZAO_SOCIAL_" + N(n);
    for (int n = 1; n <= kColunasLoja; ++n) {
        campos += ", CL" + N(n) + ".NOME_FANTAZIA AS NOME_FANTASIA_" + N(n);
        // Null quantities count as 0, since one null would make the whole sum null: 10, null and 5
        // give 15. An item without a distribution row totals 0.
        total += (n == 1 ? "" : " + ") + std::string("COALESCE(D.QUANTIDADE_") + N(n) + ", 0)";
        // Left joins keep the item when a store column is empty, which is the usual state of the
        // higher columns.
        juncoes += "  LEFT JOIN ZAVRO_FIN.CLIENTE CL" + N(n) + " ON CL" + N(n) + ".CODIGO_CLIENTE = D.CODIGO_CLIENTE_" +
                   N(n) + "\n";
    }
    // The average weight of a unit: the item's, else the product's net
    // weight, else 0. A weight item's units are its weight over that average,
    // at least 1 (also when the average is 0).
    return campos + ",\n       " + total + R"SQL( AS TOTAL_DISTRIBUIDO,
       PR.CODIGO_PRODUTO, PR.DESCRICAO, IT.QUANTIDADE,
       CASE WHEN IT.EXPEDIDO = 1 THEN CASE WHEN COALESCE(IT.QUANTIDADE_PESO, 0) <> 0 THEN IT.QUANTIDADE_PESO
                                           ELSE IT.QUANTIDADE END
            WHEN IT.TIPO_UNIDADE_MEDIDA = 'U' THEN IT.QUANTIDADE * COALESCE(IT.PESO_MEDIO_ESTOQUE, PR.PESO_LIQUIDO, 0)
            ELSE COALESCE(IT.QUANTIDADE, 0) END AS PESO_ITEM,
       CASE WHEN IT.EXPEDIDO = 1 THEN CASE WHEN COALESCE(IT.QUANTIDADE_EXPEDIDO, 0) <> 0 THEN IT.QUANTIDADE_EXPEDIDO
                                           ELSE IT.QUANTIDADE END
            WHEN IT.TIPO_UNIDADE_MEDIDA = 'U' THEN COALESCE(IT.QUANTIDADE, 1)
            WHEN COALESCE(IT.QUANTIDADE, 0) / NULLIF(COALESCE(IT.PESO_MEDIO_ESTOQUE, PR.PESO_LIQUIDO, 0), 0) >= 1
            THEN COALESCE(IT.QUANTIDADE, 0) / COALESCE(IT.PESO_MEDIO_ESTOQUE, PR.PESO_LIQUIDO)
            ELSE 1 END AS QUANTIDADE_ITEM,
       CAST(CASE IT.TIPO_UNIDADE_MEDIDA WHEN 'U' THEN 'UN' WHEN 'P' THEN 'KG' END AS varchar) AS TIPO_UNIDADE_MEDIDA
  FROM ZAVRO_VEN.ITEM_PEDIDO IT
  JOIN ZAVRO_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = IT.SEQUENCIAL_PRODUTO
  LEFT JOIN ZAVRO_VEN.PEDIDO_DISTRIBUICAO_REDE D ON D.SEQUENCIAL_ITEM_PEDIDO = IT.SEQUENCIAL_ITEM_PEDIDO
)SQL" + juncoes +
           " WHERE IT.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO\n"
           " ORDER BY IT.SEQUENCIAL_ITEM_PEDIDO";
}

// The store columns are absent from SET, so saving the grid cannot move a store to another column.
// An item without a distribution row has a null key, which equals nothing, so the update then
// changes no row.
std::string ModificaDistribuicao() {
    std::string sql = "UPDATE ZAVRO_VEN.PEDIDO_DISTRIBUICAO_REDE\n   SET ";
    for (int n = 1; n <= kColunasLoja; ++n)
        sql += (n == 1 ? "" : ",\n       ") + std::string("QUANTIDADE_") + N(n) + " = :QUANTIDADE_" + N(n);
    return sql + "\n WHERE ID_PEDIDO_DISTRIBUICAO_REDE = :OLD_ID_PEDIDO_DISTRIBUICAO_REDE";
}

}  // namespace

const std::string& Q_ItemDistribuicaoRede() {
    static const std::string sql = ItemDistribuicaoRede();
    return sql;
}

const std::string& UPD_ItemDistribuicaoRede_Modify() {
    static const std::string sql = ModificaDistribuicao();
    return sql;
}

const std::string& Q_LocalizaColuna() {
    // The order is stated again outside because SQL does not promise that a derived table's order
    // survives.
    static const std::string sql = "SELECT /*PRG#270*/ C.CODIGO_CLIENTE, C.COLUNA\n  FROM (" + Colunas(false) +
                                   ") C\n ORDER BY C.COLUNA";
    return sql;
}

const std::string& Q_LocalizaColunaLoja() {
    static const std::string sql = "SELECT /*PRG#270*/ C.CODIGO_CLIENTE, C.COLUNA\n  FROM (" + Colunas(true) +
                                   ") C\n ORDER BY C.COLUNA";
    return sql;
}

// A customer with a head-office number lists every customer carrying it; a
// head office (no number of its own) lists the customers carrying its tax
// number. A store's situation is the type of its latest blocking history
// row ('D' without history).
const std::string& Q_RedesLojas() {
    // SELECIONADO and OLD_SELECAO start equal, so a later difference shows a changed tick.
    // QTDE_ADICIONADA repeats on every row the number of rows with a column. Unplaced stores sort
    // under 9999, beyond any real column number. NULLS LAST matters in the history: PostgreSQL
    // otherwise puts nulls first in descending order, and an undated row would pass for the
    // latest.
    static const std::string sql = "WITH COLUNAS AS (" + Colunas(false) + R"SQL()
SELECT /*PRG#270*/ CAST(CASE WHEN COL.COLUNA IS NULL THEN 0 ELSE 1 END AS numeric) AS SELECIONADO,
       CAST(CASE WHEN COL.COLUNA IS NULL THEN 0 ELSE 1 END AS numeric) AS OLD_SELECAO,
       CAST(count(COL.COLUNA) OVER () AS numeric) AS QTDE_ADICIONADA,
       COL.COLUNA, CL.CODIGO_CLIENTE, CL.CGC, CL.NOME_FANTAZIA, CL.RAZAO_SOCIAL,
       COALESCE(H.TIPO, 'D') AS SITUACAO_CLIENTE,
       CAST(CASE WHEN H.TIPO = 'B' THEN 'Bloqueado' ELSE 'Desbloqueado' END AS varchar) AS DESCRICAO_SIT_CLIENTE
  FROM ZAVRO_VEN.PEDIDO P
  JOIN ZAVRO_FIN.CLIENTE CLM ON CLM.CODIGO_CLIENTE = P.CODIGO_CLIENTE
  JOIN ZAVRO_FIN.CLIENTE CL ON CL.CGC_MATRIZ = COALESCE(CLM.CGC_MATRIZ, CLM.CGC)
  LEFT JOIN COLUNAS COL ON COL.CODIGO_CLIENTE = CL.CODIGO_CLIENTE
  LEFT JOIN LATERAL (SELECT HB.TIPO
                       FROM ZAVRO_FIN.HISTORICO_BLOQUEIO_CLIENTE HB
                      WHERE HB.CODIGO_CLIENTE = CL.CODIGO_CLIENTE
                      ORDER BY HB.DATA DESC NULLS LAST, HB.ID_HISTORICO_BLOQUEIO DESC NULLS LAST
                      LIMIT 1) H ON TRUE
 WHERE P.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO
 ORDER BY COALESCE(COL.COLUNA, 9999), CL.RAZAO_SOCIAL, CL.CODIGO_CLIENTE)SQL";
    return sql;
}

const std::string& GeraLinhas() {
    // Although written as a SELECT, running it calls the routine that writes; the result comes
    // back as the single column LINHAS.
    static const std::string sql =
        "SELECT /*PRG#270*/ zavro_ven.pkg_distribuicao_rede__gera_linhas(:SEQUENCIAL_PEDIDO) AS LINHAS";
    return sql;
}

const std::string& ExcluiLinhas() {
    static const std::string sql =
        "SELECT /*PRG#270*/ zavro_ven.pkg_distribuicao_rede__exclui_linhas(:SEQUENCIAL_PEDIDO) AS LINHAS";
    return sql;
}

const std::string& GravaColuna() {
    static const std::string sql = "SELECT /*PRG#270*/ zavro_ven.pkg_distribuicao_rede__grava_coluna("
                                   ":SEQUENCIAL_PEDIDO, :COLUNA, :CODIGO_CLIENTE)";
    return sql;
}

const std::string& AdicionaLoja() {
    // Unlike GravaColuna, the caller passes no column; the routine's answer is read from COLUNA.
    static const std::string sql = "SELECT /*PRG#270*/ zavro_ven.pkg_distribuicao_rede__adiciona_loja("
                                   ":SEQUENCIAL_PEDIDO, :CODIGO_CLIENTE) AS COLUNA";
    return sql;
}

}  // namespace pedidos::sql_distribuicao_rede
