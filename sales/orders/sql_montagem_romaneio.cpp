/*
 * Builds the SQL that fills load lists: the orders that may join one, the orders already on one,
 * and the updates that place, move, remove or send them. Candidatos and PedidosRomaneio fill marks
 * in braces in shared templates, so both read the same order columns and descriptions and differ
 * in joins and value rules. The two Carregamento functions take that finished text and swap exact
 * fragments of it, so a change of wording or spacing in a template can make them throw. The
 * remaining statements are fixed text with named parameters, several taking their orders as one
 * comma-separated list of keys in :chaves.
 */
#include "sales/orders/sql_montagem_romaneio.hpp"

#include <stdexcept>

#include "platform/rtl/strutils.hpp"

namespace pedidos::sql_montagem_romaneio {

namespace {

// The order's columns the builder reads, named once: the derived columns
// below must not repeat a column of the order.
constexpr std::string_view kColunasPedido = R"SQL(PEDIDO.SEQUENCIAL_PEDIDO, PEDIDO.NUMERO_PEDIDO, PEDIDO.CODIGO_EMPRESA,
               PEDIDO.SITUACAO, PEDIDO.FECHADO, PEDIDO.DATA_EMISSAO, PEDIDO.DATA_ENTREGA, PEDIDO.CODIGO_CLIENTE,
               PEDIDO.CODIGO_REPRESENTANTE, PEDIDO.SEQUENCIAL_REGIAO_VENDA, PEDIDO.ID_EQUIPE_VENDA,
               PEDIDO.SEQUENCIAL_ROMANEIO, PEDIDO.ORDEM_CARREGAMENTO, PEDIDO.CODIGO_MODALIDADE_FRETE,
               PEDIDO.TIPO_FRETE, PEDIDO.SEQUENCIAL_CATEGORIA_PEDIDO, PEDIDO.USUARIO_DIGITACAO,
               PEDIDO.SITUACAO_SINTEGRA, PEDIDO.ID_ESPECIE_COBRANCA, PEDIDO.SEQUENCIAL_LOCAL_ENTREGA,
               PEDIDO.SEQUENCIAL_TABELA_PRECO, PEDIDO.SEQUENCIAL_CONDICAO_PAGAMENTO,)SQL";

// Value of the order's items, each rounded to 2 decimals. {SEM_EXPEDIDO} is
// what an item sold by unit adds while nothing was shipped.
constexpr std::string_view kValorTotal = R"SQL(
               (SELECT sum(round(CASE WHEN I.TIPO_UNIDADE_MEDIDA = 'U'
                                           AND COALESCE(PR.CODIGO_UNIDADE_PESO, PR.CODIGO_UNIDADE_MEDIDA) = 'KG'
                                      THEN I.QUANTIDADE * PR.PESO_BRUTO * I.VALOR_UNITARIO
                                      WHEN I.TIPO_UNIDADE_MEDIDA = 'U'
                                      THEN {SEM_EXPEDIDO} * I.VALOR_UNITARIO
                                      ELSE I.QUANTIDADE * I.VALOR_UNITARIO END, 2))
                  FROM ZAVRO_VEN.ITEM_PEDIDO I
                  LEFT JOIN ZAVRO_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO
                 WHERE I.SEQUENCIAL_PEDIDO = PEDIDO.SEQUENCIAL_PEDIDO))SQL";

// Ends in a comma, so another column must follow wherever it is inserted. The delivery place is
// the order's own when it has one, else the customer's address: street Rua A, number 10 and city
// Santos give "Rua A - 10 ,Santos". concat skips nulls, so a missing number leaves a gap instead
// of making the whole text null. COMPOSICAO, FANTASIA and LOCAL_ENTREGA are read again by the
// outer queries and must keep these names.
constexpr std::string_view kDescritivas = R"SQL(
               EC.CPF_CNPJ AS CGC_CLIENTE, EC.NOME AS RAZAO_SOCIAL_CLIENTE, EC.FANTASIA, EC.BAIRRO,
               SC.SEQUENCIAL_SITUACAO_CLIENTE, SC.DESCRICAO AS DESCRICAO_SITUACAO_CLIENTE,
               TP.NUMERO_TABELA, TP.DESCRICAO AS DESCRICAO_TABELA_PRECO,
               CP.CODIGO_CONDICAO_PAGAMENTO, CP.DESCRICAO AS DESCRICAO_CONDICAO_PAGAMENTO,
               ER.NOME AS RAZAO_SOCIAL_REPRESENTANTE, ESP.DESCRICAO AS DESCRICAO_ESPECIE_COBRANCA,
               CAT.DESCRICAO AS DESCRICAO_CATEGORIA, EC.CEP, CID.DESCRICAO AS CIDADE, CID.UF,
               CAST(CASE PEDIDO.TIPO_FRETE WHEN 'C' THEN 'CIF' WHEN 'F' THEN 'FOB' ELSE '' END AS varchar) AS FRETE,
               CAST(CASE WHEN LE.SEQUENCIAL_LOCAL_ENTREGA IS NOT NULL
                         THEN concat(LE.ENDERECO_LOCAL_ENTREGA, ' - ', LE.NUMERO_LOCAL_ENTREGA, ' ,',
                                     LE.CIDADE_LOCAL_ENTREGA)
                         ELSE concat(EC.ENDERECO, ' - ', EC.NUMERO, ' ,', CID.DESCRICAO) END AS varchar)
                 AS LOCAL_ENTREGA,
               TC.COMPOSICAO,
               zavro_ven.calcula_peso_itens_pedido(PEDIDO.SEQUENCIAL_PEDIDO) AS PESO_TOTAL_PEDIDO,)SQL";

// The joins of the registers; {SITUACAO} is the customer situation's join.
constexpr std::string_view kJuncoes = R"SQL(
          FROM ZAVRO_VEN.PEDIDO PEDIDO
          JOIN ZAVRO_FIN.REPRESENTANTE REP ON REP.CODIGO_REPRESENTANTE = PEDIDO.CODIGO_REPRESENTANTE
          JOIN ZAVRO_VEN.ENTIDADE ER ON ER.ID_ENTIDADE = REP.ID_ENTIDADE
          JOIN ZAVRO_FIN.CLIENTE CLI ON CLI.CODIGO_CLIENTE = PEDIDO.CODIGO_CLIENTE
          JOIN ZAVRO_VEN.ENTIDADE EC ON EC.ID_ENTIDADE = CLI.ID_ENTIDADE
          {SITUACAO} ZAVRO_FIN.SITUACAO_CLIENTE SC ON SC.SEQUENCIAL_SITUACAO_CLIENTE = CLI.SEQUENCIAL_SITUACAO_CLIENTE
          {CADASTROS} ZAVRO_VEN.TABELA_PRECO TP ON TP.SEQUENCIAL_TABELA_PRECO = PEDIDO.SEQUENCIAL_TABELA_PRECO
          {CADASTROS} ZAVRO_VEN.CONDICAO_PAGAMENTO CP ON CP.SEQUENCIAL_CONDICAO_PAGAMENTO = PEDIDO.SEQUENCIAL_CONDICAO_PAGAMENTO
          {CADASTROS} ZAVRO_VEN.CATEGORIA_PEDIDO CAT ON CAT.SEQUENCIAL_CATEGORIA_PEDIDO = PEDIDO.SEQUENCIAL_CATEGORIA_PEDIDO
          JOIN ZAVRO_FIN.ESPECIE_COBRANCA ESP ON ESP.ID_ESPECIE_COBRANCA = PEDIDO.ID_ESPECIE_COBRANCA
          LEFT JOIN ZAVRO_FIN.CIDADE CID ON CID.ID_CIDADE = EC.ID_CIDADE
          LEFT JOIN ZAVRO_FIN.LOCAL_ENTREGA LE ON LE.SEQUENCIAL_LOCAL_ENTREGA = PEDIDO.SEQUENCIAL_LOCAL_ENTREGA
          LEFT JOIN ZAVRO_FIN.TIPO_COMISSAO TC ON TC.ID_TIPO_COMISSAO = REP.ID_TIPO_COMISSAO)SQL";

// Marchant orders like this candidate: same company, group and issue day,
// not cancelled, on no load list, whose representative passes on
// ("Repasse") and is the customer's own entity.
constexpr std::string_view kQtdeMarchant = R"SQL(
               (SELECT count(*)
                  FROM ZAVRO_VEN.PEDIDO P2
                  JOIN ZAVRO_FIN.REPRESENTANTE R2 ON R2.CODIGO_REPRESENTANTE = P2.CODIGO_REPRESENTANTE
                  JOIN ZAVRO_FIN.TIPO_COMISSAO T2 ON T2.ID_TIPO_COMISSAO = R2.ID_TIPO_COMISSAO
                  JOIN ZAVRO_FIN.CLIENTE C2 ON C2.CODIGO_CLIENTE = P2.CODIGO_CLIENTE
                 WHERE P2.CODIGO_EMPRESA = PEDIDO.CODIGO_EMPRESA
                   AND {MESMO_GRUPO}
                   AND CAST(P2.DATA_EMISSAO AS date) = CAST(PEDIDO.DATA_EMISSAO AS date)
                   {MESMA_ENTREGA}
                   AND P2.SITUACAO <> 'C'
                   AND P2.SEQUENCIAL_ROMANEIO IS NULL
                   AND T2.COMPOSICAO = 'R'
                   AND R2.ID_ENTIDADE = C2.ID_ENTIDADE) AS QTDE_MARCHANT,)SQL";

// The inner query exists so that the outer WHERE can compare VALOR_TOTAL and PEDIDO_MINIMO by
// name. With a minimum of 500, an order of 320 is left out unless its customer has exactly one
// payment kind registered, which waives the minimum. An order whose value is null is compared as
// if it were worth the minimum and stays in. No registered minimum counts as 0. A null
// SITUACAO_SINTEGRA is read as a blank, since NOT IN over null would drop the order.
constexpr std::string_view kCandidatos = R"SQL(SELECT /*PRG# 0231*/ M.*
  FROM (SELECT {COLUNAS_PEDIDO}
               {VALOR_TOTAL} AS VALOR_TOTAL,
               COALESCE((SELECT max(ECR.PEDIDO_MINIMO) FROM ZAVRO_FIN.ESPECIE_COBRANCA_REPRES ECR
                          WHERE ECR.CODIGO_REPRESENTANTE = PEDIDO.CODIGO_REPRESENTANTE
                            AND ECR.ID_ESPECIE_COBRANCA = PEDIDO.ID_ESPECIE_COBRANCA), 0) AS PEDIDO_MINIMO,
               {DESCRITIVAS}
               {QTDE_MARCHANT}
               CAST(CASE TC.COMPOSICAO WHEN 'S' THEN 'Padrão' WHEN 'O' THEN 'Sobre Preço'
                                       WHEN 'R' THEN 'Repasse' WHEN 'M' THEN 'Margem' END AS varchar)
                 AS DESCRICAO_COMPOSICAO
{JUNCOES}
{JUNCAO_GRUPO}
         WHERE PEDIDO.SEQUENCIAL_PEDIDO > 0
           AND PEDIDO.SEQUENCIAL_ROMANEIO IS NULL
           AND PEDIDO.SITUACAO NOT IN ('C', 'R', 'E')
           AND PEDIDO.FECHADO = 1
           AND PEDIDO.CODIGO_EMPRESA = CAST(:CODIGO_EMPRESA AS numeric)
           AND {CONDICAO_GRUPO}
           AND (CAST(:VISUALIZA_PEDIDOS_USUARIO AS numeric) = 0
                OR PEDIDO.USUARIO_DIGITACAO = CAST(session_user AS text))
           AND COALESCE(PEDIDO.SITUACAO_SINTEGRA, ' ') NOT IN ('N', 'B')
           AND EXISTS (SELECT 1 FROM ZAVRO_VEN.ITEM_PEDIDO IT WHERE IT.SEQUENCIAL_PEDIDO = PEDIDO.SEQUENCIAL_PEDIDO)
{JANELA}
       ) M
 WHERE COALESCE(M.VALOR_TOTAL, M.PEDIDO_MINIMO) >= M.PEDIDO_MINIMO
    OR (SELECT count(*) FROM ZAVRO_FIN.ESPECIE_COBRANCA_CLIENTE ECC WHERE ECC.CODIGO_CLIENTE = M.CODIGO_CLIENTE) = 1
/* Clausula ORDER BY */
 ORDER BY M.SEQUENCIAL_PEDIDO, M.DATA_EMISSAO, M.VALOR_TOTAL, M.CODIGO_CLIENTE, M.FANTASIA, M.LOCAL_ENTREGA)SQL";

// The period is whole days, as the order list searches it: an order of the
// last day is in it whatever its hour.
constexpr std::string_view kJanelaSimples = R"SQL(           AND (CAST(:FILTRAR_DATA AS numeric) <> 1
                OR (PEDIDO.DATA_EMISSAO >= CAST(:DATA AS date) AND PEDIDO.DATA_EMISSAO < CAST(:DATA_FINAL AS date) + 1))
           /*FILTRO_PEDIDOS*/)SQL";

// Here the issue period holds without the :FILTRAR_DATA switch, and the delivery period is added
// to it. The delivery date is cut to its day, so both end days count in full. An order without a
// delivery date fails the BETWEEN and is left out. This window has no place for an order filter,
// so Candidatos gives the same text for either value of comMarcador.
constexpr std::string_view kJanelaEntrega = R"SQL(           AND PEDIDO.DATA_EMISSAO >= CAST(:DATA AS date) AND PEDIDO.DATA_EMISSAO < CAST(:DATA_FINAL AS date) + 1
           AND CAST(PEDIDO.DATA_ENTREGA AS date) BETWEEN CAST(:DATA_INICIAL_FILTRO AS date)
                                                     AND CAST(:DATA_FINAL_FILTRO AS date))SQL";

// The window columns are computed over the whole load list and repeated on its rows, so one read
// gives both the rows and the totals. A loading order of 0 is sorted as 9999: orders holding 2, 0,
// 1 and null get POSICAO 2, 3, 1 and 4. The window and the final ORDER BY name the same columns,
// ending in the order's key to break ties, and must be changed together or POSICAO stops matching
// the row order.
constexpr std::string_view kPedidosRomaneio = R"SQL(SELECT /*PRG# 0231*/ M.*,
       row_number() OVER (ORDER BY M.ORDEM_LISTA NULLS LAST, M.NUMERO_PEDIDO, M.DATA_EMISSAO, M.VALOR_TOTAL,
                                   M.CODIGO_CLIENTE, M.LOCAL_ENTREGA, M.SEQUENCIAL_PEDIDO) AS POSICAO,
       count(*) OVER () AS QUANTIDADE_REGISTROS,
       sum(M.ITEM_EXPEDIDO) OVER () AS QDTE_EXPEDIDO,
       sum(CASE WHEN M.COMPOSICAO = 'R' AND M.REPRESENTANTE_CLIENTE = 1 THEN 1 ELSE 0 END) OVER () AS MARCHANT
  FROM (SELECT {COLUNAS_PEDIDO}
               COALESCE({VALOR_TOTAL}, 0) AS VALOR_TOTAL,
               {DESCRITIVAS}
               CASE WHEN ER.ID_ENTIDADE = EC.ID_ENTIDADE THEN 1 ELSE 0 END AS REPRESENTANTE_CLIENTE,
               CASE WHEN PEDIDO.ORDEM_CARREGAMENTO = 0 THEN 9999 ELSE PEDIDO.ORDEM_CARREGAMENTO END AS ORDEM_LISTA,
               (SELECT count(*) FROM ZAVRO_VEN.ITEM_PEDIDO_LOTE L
                  JOIN ZAVRO_VEN.ITEM_PEDIDO IL ON IL.SEQUENCIAL_ITEM_PEDIDO = L.SEQUENCIAL_ITEM_PEDIDO
                 WHERE IL.SEQUENCIAL_PEDIDO = PEDIDO.SEQUENCIAL_PEDIDO) AS ITEM_EXPEDIDO
{JUNCOES}
         WHERE PEDIDO.SEQUENCIAL_ROMANEIO > 0
           AND PEDIDO.CODIGO_EMPRESA = CAST(:CODIGO_EMPRESA AS numeric)
           AND PEDIDO.SEQUENCIAL_ROMANEIO = CAST(:ROMANEIO AS numeric)) M
 ORDER BY M.ORDEM_LISTA NULLS LAST, M.NUMERO_PEDIDO, M.DATA_EMISSAO, M.VALOR_TOTAL, M.CODIGO_CLIENTE, M.LOCAL_ENTREGA,
          M.SEQUENCIAL_PEDIDO)SQL";

// Fills one mark of a template and gives no sign when the mark is absent, unlike Troca below.
// {CADASTROS} stands three times in kJuncoes, so the callers count on the replacement reaching all
// of its occurrences.
std::string Substitui(std::string sql, std::string_view marca, std::string_view texto) {
    return rtl::StringReplace(sql, marca, texto);
}

}  // namespace

// Grupo::Equipe selects and compares orders by sales team, the other case by sales region. The
// marks are nested, which fixes the sequence: {VALOR_TOTAL} brings in {SEM_EXPEDIDO},
// {QTDE_MARCHANT} brings in {MESMO_GRUPO} and {MESMA_ENTREGA}, and {JUNCOES} brings in {SITUACAO}
// and {CADASTROS}. Filling an inner mark before its outer one would leave it unfilled in the SQL.
std::string Candidatos(Grupo grupo, bool filtroDataEntrega, bool comMarcador) {
    const bool equipe = grupo == Grupo::Equipe;
    std::string sql(kCandidatos);
    sql = Substitui(sql, "{COLUNAS_PEDIDO}", kColunasPedido);
    sql = Substitui(sql, "{VALOR_TOTAL}", kValorTotal);
    // A candidate may not have been shipped yet, so the ordered quantity stands in: 10 ordered
    // with null or 0 shipped counts 10, with 8 shipped it counts 8. Items whose product is kept in
    // KG do not pass through here; they use the ordered quantity times the gross weight.
    sql = Substitui(sql, "{SEM_EXPEDIDO}",
                    "CASE WHEN COALESCE(I.QUANTIDADE_EXPEDIDO, 0) = 0 THEN I.QUANTIDADE ELSE I.QUANTIDADE_EXPEDIDO END");
    sql = Substitui(sql, "{DESCRITIVAS}", kDescritivas);
    sql = Substitui(sql, "{QTDE_MARCHANT}", kQtdeMarchant);
    sql = Substitui(sql, "{MESMO_GRUPO}",
                    equipe ? "P2.ID_EQUIPE_VENDA = PEDIDO.ID_EQUIPE_VENDA"
                           : "P2.SEQUENCIAL_REGIAO_VENDA = PEDIDO.SEQUENCIAL_REGIAO_VENDA");
    // Only the plain team template counts Marchant orders of any delivery day.
    sql = Substitui(sql, "{MESMA_ENTREGA}",
                    equipe && !filtroDataEntrega
                        ? ""
                        : "AND CAST(P2.DATA_ENTREGA AS date) IS NOT DISTINCT FROM CAST(PEDIDO.DATA_ENTREGA AS date)");
    sql = Substitui(sql, "{JUNCOES}", kJuncoes);
    // By team, an order whose customer has no registered situation drops out; by region it stays,
    // with the situation columns null.
    sql = Substitui(sql, "{SITUACAO}", equipe ? "JOIN" : "LEFT JOIN");
    // Inner joins: a candidate must have its price table, payment condition and category.
    // PedidosRomaneio fills the same mark with LEFT JOIN.
    sql = Substitui(sql, "{CADASTROS}", "JOIN");
    // The team condition below reads EV, so this join has to be there for the team case. It also
    // leaves out orders without a team, even when all teams are asked for.
    sql = Substitui(sql, "{JUNCAO_GRUPO}",
                    equipe ? "          JOIN ZAVRO_VEN.EQUIPE_VENDA EV ON EV.ID_EQUIPE_VENDA = PEDIDO.ID_EQUIPE_VENDA" : "");
    // 0 means all teams or all regions. The team code arrives as text and is compared with '0' as
    // text before the other branch turns it into a number. A null parameter makes both sides of
    // the OR null, so no order is listed.
    sql = Substitui(sql, "{CONDICAO_GRUPO}",
                    equipe ? "(CAST(:CODIGO_EQUIPE_VENDA AS text) = '0'\n"
                             "                OR EV.CODIGO_EQUIPE_VENDA = "
                             "zavro.texto_como_numero(CAST(:CODIGO_EQUIPE_VENDA AS text)))"
                           : "(CAST(:SEQUENCIAL_REGIAO_VENDA AS numeric) = 0\n"
                             "                OR PEDIDO.SEQUENCIAL_REGIAO_VENDA = "
                             "CAST(:SEQUENCIAL_REGIAO_VENDA AS numeric))");
    sql = Substitui(sql, "{JANELA}", filtroDataEntrega ? kJanelaEntrega : kJanelaSimples);
    // With comMarcador the mark stays in the text for the caller to replace with a condition of
    // its own; otherwise it is blanked.
    return comMarcador ? sql : Substitui(sql, kFiltroPedidos, "");
}

// The orders already on the load list :ROMANEIO. {VALOR_TOTAL} and {JUNCOES} must again be filled
// before the marks they contain.
std::string PedidosRomaneio() {
    std::string sql(kPedidosRomaneio);
    sql = Substitui(sql, "{COLUNAS_PEDIDO}", kColunasPedido);
    sql = Substitui(sql, "{VALOR_TOTAL}", kValorTotal);
    // Here the shipped quantity counts alone: a unit item not kept in KG adds nothing while its
    // shipped quantity is 0 or null, even if 10 were ordered. The same order can therefore show a
    // higher value among the candidates than on its load list. The COALESCE in the template turns
    // an all-null sum into 0.
    sql = Substitui(sql, "{SEM_EXPEDIDO}", "I.QUANTIDADE_EXPEDIDO");
    sql = Substitui(sql, "{DESCRITIVAS}", kDescritivas);
    sql = Substitui(sql, "{JUNCOES}", kJuncoes);
    // Left joins from here on, so an order already on the list is not lost from it because its
    // customer situation, price table, payment condition or category is missing.
    sql = Substitui(sql, "{SITUACAO}", "LEFT JOIN");
    return Substitui(sql, "{CADASTROS}", "LEFT JOIN");
}

namespace {

// Replaces a fragment that has to be there. The Carregamento statements are cut out of finished
// SQL, so a template edited in wording, line breaks or indentation would otherwise leave the old
// rule in force unnoticed; throwing logic_error shows it at the first call.
std::string Troca(std::string sql, std::string_view de, std::string_view para) {
    if (sql.find(de) == std::string::npos) throw std::logic_error("statement without: " + std::string(de));
    return rtl::StringReplace(sql, de, para);
}

// The unit items of the builder with loading order.
std::string ValorCarregamento(std::string sql) {
    // Only the product's unit of measure decides whether the price is per KG; the weight unit is
    // no longer looked at first. For a product with weight unit KG and measure CX, 10 unshipped
    // units of 2.5 kg at 8.00 are worth 200.00 in the base candidates and 80.00 here.
    sql = Troca(sql, "AND COALESCE(PR.CODIGO_UNIDADE_PESO, PR.CODIGO_UNIDADE_MEDIDA) = 'KG'",
                "AND PR.CODIGO_UNIDADE_MEDIDA = 'KG'");
    return sql;
}

}  // namespace

// Starts from the finished text of Candidatos, without the order filter mark, and loosens or
// tightens its rules one by one. Each fragment must match what Candidatos has already filled in,
// not the template with its marks.
std::string CandidatosCarregamento(Grupo grupo, bool filtroDataEntrega) {
    std::string sql = Candidatos(grupo, filtroDataEntrega, false);
    sql = Troca(sql, "/*PRG# 0231*/", "/*PRG# 6544*/");
    sql = ValorCarregamento(sql);
    // A null shipped quantity now matches neither branch, so the item adds nothing to the sum,
    // where the base text falls back to the ordered quantity. A shipped quantity of 0 still counts
    // the ordered one. The searched text must stay identical to what Candidatos puts in for
    // {SEM_EXPEDIDO}.
    sql = Troca(sql, "CASE WHEN COALESCE(I.QUANTIDADE_EXPEDIDO, 0) = 0 THEN I.QUANTIDADE ELSE I.QUANTIDADE_EXPEDIDO END",
                "CASE WHEN I.QUANTIDADE_EXPEDIDO <> 0 THEN I.QUANTIDADE_EXPEDIDO "
                "WHEN I.QUANTIDADE_EXPEDIDO = 0 THEN I.QUANTIDADE END");
    // Only cancelled orders are shut out here: open ones and those in situation R or E become
    // candidates too.
    sql = Troca(sql, "AND PEDIDO.SITUACAO NOT IN ('C', 'R', 'E')\n           AND PEDIDO.FECHADO = 1",
                "AND PEDIDO.SITUACAO <> 'C'");
    // Orders typed by other users are listed as well, and :VISUALIZA_PEDIDOS_USUARIO disappears
    // from the text, so it is no longer a parameter to bind. The fragment takes the indentation
    // after it along, which leaves the next AND in place.
    sql = Troca(sql, "AND (CAST(:VISUALIZA_PEDIDOS_USUARIO AS numeric) = 0\n"
                     "                OR PEDIDO.USUARIO_DIGITACAO = CAST(session_user AS text))\n           ",
                "");
    // The plain team text never had this condition and Troca would throw on it, hence the test
    // first. Without it, QTDE_MARCHANT counts orders of any delivery day.
    if (sql.find("AND CAST(P2.DATA_ENTREGA AS date)") != std::string::npos)
        sql = Troca(sql, "AND CAST(P2.DATA_ENTREGA AS date) IS NOT DISTINCT FROM CAST(PEDIDO.DATA_ENTREGA AS date)", "");
    // Plain replacement on purpose: the team text already has the inner join, so finding nothing
    // is a normal case here.
    sql = rtl::StringReplace(sql, "LEFT JOIN ZAVRO_FIN.SITUACAO_CLIENTE", "JOIN ZAVRO_FIN.SITUACAO_CLIENTE");
    // Takes out the :FILTRAR_DATA switch so that the issue period is applied in every case. The
    // new text opens two parentheses because the two closing ones stay behind in the statement.
    // The delivery window has no such switch.
    if (!filtroDataEntrega)
        sql = Troca(sql, "AND (CAST(:FILTRAR_DATA AS numeric) <> 1\n                OR (PEDIDO.DATA_EMISSAO",
                    "AND ((PEDIDO.DATA_EMISSAO");
    return sql;
}

// The load list's orders for the builder with loading order, with the same columns as
// PedidosRomaneio but other rules for value, shipped count and sorting.
std::string PedidosRomaneioCarregamento() {
    std::string sql = PedidosRomaneio();
    sql = Troca(sql, "/*PRG# 0231*/", "/*PRG# 6544*/");
    sql = ValorCarregamento(sql);
    // QDTE_EXPEDIDO becomes the order's own count of lot rows instead of the total over the load
    // list, under the same column name.
    sql = Troca(sql, "sum(M.ITEM_EXPEDIDO) OVER () AS QDTE_EXPEDIDO", "M.ITEM_EXPEDIDO AS QDTE_EXPEDIDO");
    // Sorts by the stored loading order, so 0 comes first instead of last: orders holding 2, 0 and
    // 1 are read as 0, 1, 2. The window and the final ORDER BY are both changed to keep POSICAO in
    // step with the rows.
    sql = Troca(sql, "row_number() OVER (ORDER BY M.ORDEM_LISTA NULLS LAST,",
                "row_number() OVER (ORDER BY M.ORDEM_CARREGAMENTO NULLS LAST,");
    // The leading line break and blank make this match the final ORDER BY only, not the one inside
    // a window.
    sql = Troca(sql, "\n ORDER BY M.ORDEM_LISTA NULLS LAST,",
                "\n/* Clausula ORDER BY */\n ORDER BY M.ORDEM_CARREGAMENTO NULLS LAST,");
    return sql;
}

// An item sold by weight (P) counts its quantity as it is, any other its quantity times the
// product's gross weight: 12.5 by weight plus 4 units of 3.2 give 25.3. Missing figures count as
// 0. An empty :chaves becomes an empty array, and the sum is then 0.
const char* const kPesoBruto = R"SQL(SELECT /*PRG# 6544*/ COALESCE(sum(CASE WHEN I.TIPO_UNIDADE_MEDIDA = 'P' THEN COALESCE(I.QUANTIDADE, 0)
                                      ELSE COALESCE(PR.PESO_BRUTO, 0) * COALESCE(I.QUANTIDADE, 0) END), 0) AS PESO_BRUTO
  FROM ZAVRO_VEN.PEDIDO P
  JOIN ZAVRO_VEN.ITEM_PEDIDO I ON I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO
  LEFT JOIN ZAVRO_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO
 WHERE P.SEQUENCIAL_PEDIDO > 0
   AND P.SEQUENCIAL_PEDIDO = ANY (CAST(string_to_array(CAST(:chaves AS text), ',') AS numeric[])))SQL";

// Gives the first order, in the sequence of :chaves, whose category has another cost object than
// the load list. No cost object counts as 0 on both sides, so none and 0 agree. No row means that
// no difference was found, which is also the answer when the load list does not exist.
const char* const kObjetoCustoDivergente = R"SQL(SELECT /*PRG# 6544*/ P.SEQUENCIAL_PEDIDO
  FROM ZAVRO_VEN.ROMANEIO R
  JOIN ZAVRO_VEN.PEDIDO P
    ON P.SEQUENCIAL_PEDIDO = ANY (CAST(string_to_array(CAST(:chaves AS text), ',') AS numeric[]))
  LEFT JOIN ZAVRO_VEN.CATEGORIA_PEDIDO C ON C.SEQUENCIAL_CATEGORIA_PEDIDO = P.SEQUENCIAL_CATEGORIA_PEDIDO
 WHERE R.SEQUENCIAL_ROMANEIO = CAST(:sequencial_romaneio AS numeric)
   AND COALESCE(C.CODIGO_OBJETO_CUSTO, 0) <> COALESCE(R.CODIGO_OBJETO_CUSTO, 0)
 ORDER BY array_position(CAST(string_to_array(CAST(:chaves AS text), ',') AS numeric[]), P.SEQUENCIAL_PEDIDO)
 LIMIT 1)SQL";

// The keys alone choose the orders; their present load list is not compared. The position goes
// back to 0 together with the link, so an order does not carry an old position into its next list.
const char* const kRemovePedidosChaves = R"SQL(update /*PRG# 6544*/ zavro_ven.pedido set sequencial_romaneio = NULL,
ordem_carregamento = 0
where sequencial_pedido = ANY (CAST(string_to_array(CAST(:chaves AS text), ',') AS numeric[])))SQL";

// Gives the same position to all orders of :chaves, skipping those that are no longer on this load
// list.
const char* const kPosicaoPedidos = R"SQL(update /*PRG# 6544*/ zavro_ven.pedido set ordem_carregamento = CAST(:ordem AS numeric)
 where sequencial_pedido = ANY (CAST(string_to_array(CAST(:chaves AS text), ',') AS numeric[]))
   and sequencial_romaneio = CAST(:sequencial_romaneio AS numeric))SQL";

// Updates no row when the order is already on a load list, so the count of rows changed tells
// whether it was included. If two sessions include the same order at once under read committed,
// the second waits for the first, tests the condition again and then changes nothing.
const char* const kIncluiPedidoNaPosicao = R"SQL(update /*PRG# 0231*/ zavro_ven.pedido
   set sequencial_romaneio = CAST(:sequencial_romaneio AS numeric),
       usuario_inclusao_romaneio = :usuario_inclusao_romaneio,
       data_inclusao_romaneio = CAST(:data_inclusao_romaneio AS timestamp(0)),
       ordem_carregamento = CAST(:ordem_carregamento AS numeric)
 where sequencial_pedido = CAST(:sequencial_pedido AS numeric)
   and sequencial_romaneio is null)SQL";

// Deletes the load list only if it belongs to the session's user and has neither orders nor rows
// in item_romaneio. kExcluiRomaneioVazio looks at the orders alone.
const char* const kExcluiRomaneioVazioCarregamento = R"SQL(DELETE /*PRG# 6544*/ FROM zavro_ven.romaneio r
 WHERE r.sequencial_romaneio = CAST(:sequencial_romaneio AS numeric)
   AND r.usuario_visto = CAST(session_user AS text)
   AND NOT EXISTS (SELECT 1 FROM zavro_ven.pedido p WHERE p.sequencial_romaneio = r.sequencial_romaneio)
   AND NOT EXISTS (SELECT 1 FROM zavro_ven.item_romaneio i WHERE i.sequencial_romaneio = r.sequencial_romaneio))SQL";

// The same rule as the MARCHANT column of PedidosRomaneio, for when only the number is needed:
// commission type R and a representative who is the customer's own entity. It gives one row, with
// 0 for an empty load list.
const char* const kMarchant = R"SQL(SELECT /*PRG# 0231*/ count(*) AS QTDE
  FROM ZAVRO_VEN.PEDIDO P
  JOIN ZAVRO_FIN.REPRESENTANTE R ON R.CODIGO_REPRESENTANTE = P.CODIGO_REPRESENTANTE
  JOIN ZAVRO_FIN.TIPO_COMISSAO T ON T.ID_TIPO_COMISSAO = R.ID_TIPO_COMISSAO
  JOIN ZAVRO_FIN.CLIENTE C ON C.CODIGO_CLIENTE = P.CODIGO_CLIENTE
 WHERE P.SEQUENCIAL_ROMANEIO = CAST(:SEQUENCIAL_ROMANEIO AS numeric)
   AND T.COMPOSICAO = 'R'
   AND R.ID_ENTIDADE = C.ID_ENTIDADE)SQL";

// Renumbers the load list from 1 in reverse, closing gaps on the way: positions 10, 20 and 0
// become 2, 1 and 3. Orders without a position come last, and equal positions are settled by the
// higher order key first. The new numbers are worked out in the subquery before any row changes.
const char* const kInverteOrdem = R"SQL(UPDATE /*PRG# 0231*/ zavro_ven.pedido p
   SET ordem_carregamento = n.nova
  FROM (SELECT sequencial_pedido,
               row_number() OVER (ORDER BY ordem_carregamento DESC NULLS LAST, sequencial_pedido DESC) AS nova
          FROM zavro_ven.pedido
         WHERE sequencial_romaneio = CAST(:p_sequencial_romaneio AS numeric)) n
 WHERE p.sequencial_pedido = n.sequencial_pedido)SQL";

// Aggregates without GROUP BY, so one row comes back even for an empty load list, with 0 and an
// empty name. One order in integration situation E or R is enough to set the flag; an order
// without an integration row counts as P and does not set it.
const char* const kVerificaRoteirizacao = R"SQL(SELECT /*PRG# 0231*/
       CASE WHEN bool_or(COALESCE(PI.SITUACAO_INTEGRACAO, 'P') IN ('E', 'R')) THEN 1 ELSE 0 END
         AS POSSUI_ROTEIRIZACAO,
       CAST(CASE max(COALESCE(PAR.LAYOUT_EXPORTACAO_DADOS, 0)) WHEN 1 THEN 'Roteirizador'
                                                               WHEN 2 THEN 'Roteirizador Visilog'
                                                               WHEN 3 THEN 'Pathfind' ELSE '' END AS varchar)
         AS ROTEIRIZADOR
  FROM ZAVRO_VEN.PEDIDO P
  LEFT JOIN ZAVRO_VEN.PEDIDO_INTEGRACAO PI ON PI.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO
  LEFT JOIN ZAVRO_VEN.PARAMETROS PAR ON PAR.CODIGO_EMPRESA = P.CODIGO_EMPRESA
 WHERE P.SEQUENCIAL_ROMANEIO = CAST(:SEQUENCIAL_ROMANEIO AS numeric))SQL";

const char* const kPermiteAlterarIntegrado =
    "SELECT PERMITE_ALTERAR_ROM_INTEGRADO FROM ZAVRO_RH.FUNCIONARIO WHERE USERNAME = CAST(session_user AS text)";

// Existence test only: a row means the session's user still has a load list with expedido 0, the
// value kInsereRomaneio writes and kEnviaRomaneio changes to 1. kRomaneiosNaoEnviados lists them
// under the same condition.
const char* const kRomaneioNaoEnviado =
    "SELECT /*PRG# 0231*/ 1 FROM zavro_ven.romaneio WHERE usuario_visto = CAST(session_user AS text) "
    "AND expedido = 0 LIMIT 1";

// The quoted aliases keep their capitals in the result; unquoted, PostgreSQL would fold them to
// lower case.
const char* const kRomaneiosNaoEnviados = R"SQL(SELECT /*PRG# 0231*/ r.sequencial_romaneio AS "Romaneio", r.data AS "Data"
  FROM zavro_ven.romaneio r
 WHERE r.usuario_visto = CAST(session_user AS text)
   AND r.expedido = 0)SQL";

// No row comes back either for an order without a category or for a category without a cost
// object, so a value that is read is never null.
const char* const kObjetoCustoPedido = R"SQL(SELECT /*PRG# 0231*/ C.CODIGO_OBJETO_CUSTO
  FROM ZAVRO_VEN.PEDIDO P
  JOIN ZAVRO_VEN.CATEGORIA_PEDIDO C ON C.SEQUENCIAL_CATEGORIA_PEDIDO = P.SEQUENCIAL_CATEGORIA_PEDIDO
 WHERE P.SEQUENCIAL_PEDIDO = CAST(:SEQUENCIAL_PEDIDO AS numeric)
   AND C.CODIGO_OBJETO_CUSTO IS NOT NULL)SQL";

const char* const kFretePadrao = "SELECT FRETE_PADRAO FROM ZAVRO_VEN.PARAMETROS WHERE CODIGO_EMPRESA = "
                                 "CAST(:CODIGO_EMPRESA AS numeric)";

// The optional codes arrive as text; NULLIF turns an empty one into null before the cast, which
// would fail on an empty text. The creation time is the database's clock cut to whole seconds, not
// a parameter.
const char* const kInsereRomaneio = R"SQL(INSERT /*PRG# 0231*/ INTO zavro_ven.romaneio
  (sequencial_romaneio, codigo_empresa, data, data_saida, sequencial_regiao_venda, usuario_visto,
   codigo_objeto_custo, codigo_modalidade_frete, expedido)
VALUES (CAST(:SEQUENCIAL_ROMANEIO AS numeric), CAST(:CODIGO_EMPRESA AS numeric), LOCALTIMESTAMP(0),
        CAST(:DATA_SAIDA AS timestamp(0)), CAST(:SEQUENCIAL_REGIAO_VENDA AS numeric), :USUARIO_VISTO,
        CAST(NULLIF(CAST(:CODIGO_OBJETO_CUSTO AS text), '') AS numeric),
        CAST(NULLIF(CAST(:CODIGO_MODALIDADE_FRETE AS text), '') AS numeric), 0))SQL";

// Adds up the same routine that fills PESO_TOTAL_PEDIDO in the order rows, unlike kPesoBruto,
// which works from the items' gross weight. The result is 0 when no key matches.
const char* const kPesoPedidos = R"SQL(SELECT /*PRG# 0231*/ COALESCE(sum(zavro_ven.calcula_peso_itens_pedido(P.SEQUENCIAL_PEDIDO)), 0) AS PESO
  FROM ZAVRO_VEN.PEDIDO P
 WHERE P.SEQUENCIAL_PEDIDO > 0
   AND P.SEQUENCIAL_PEDIDO = ANY (CAST(string_to_array(CAST(:chaves AS text), ',') AS numeric[])))SQL";

// A position is only ever written on an order of the list being built: an
// order another user has meanwhile taken off or put elsewhere keeps its own.
const char* const kAtualizaOrdem =
    "update /*PRG# 0231*/ zavro_ven.pedido set ordem_carregamento = CAST(:ordem_carregamento AS numeric)\n"
    " where sequencial_pedido = CAST(:sequencial_pedido AS numeric)\n"
    "   and sequencial_romaneio = CAST(:sequencial_romaneio AS numeric)";

// Both inclusions leave alone an order another screen put on a load list
// since the candidates were read.
const char* const kAtualizaOrdemERomaneio = R"SQL(update /*PRG# 0231*/ zavro_ven.pedido
   set ordem_carregamento = CAST(:ordem_carregamento AS numeric),
       sequencial_romaneio = CAST(:sequencial_romaneio AS numeric),
       usuario_inclusao_romaneio = :usuario_inclusao_romaneio,
       data_inclusao_romaneio = CAST(:data_inclusao_romaneio AS timestamp(0))
 where sequencial_pedido = CAST(:sequencial_pedido AS numeric)
   and sequencial_romaneio is null)SQL";

// Leaves ordem_carregamento as it stands, so an order taken off earlier by kRemovePedidos comes in
// with position 0. kAtualizaOrdemERomaneio sets the position as well.
const char* const kIncluiPedido = R"SQL(update /*PRG# 0231*/ zavro_ven.pedido
   set sequencial_romaneio = CAST(:sequencial_romaneio AS numeric),
       usuario_inclusao_romaneio = :usuario_inclusao_romaneio,
       data_inclusao_romaneio = CAST(:data_inclusao_romaneio AS timestamp(0))
 where sequencial_pedido = CAST(:sequencial_pedido AS numeric)
   and sequencial_romaneio is null)SQL";

// The keys must be in clausula_in under chave 0 before this runs. :sequencial_romaneio decides the
// effect: null takes the orders off, another key moves them to that load list. Either way their
// position returns to 0.
const char* const kRemovePedidos = R"SQL(update /*PRG# 0231*/ zavro_ven.pedido set sequencial_romaneio = CAST(:sequencial_romaneio AS numeric),
ordem_carregamento = 0
where sequencial_pedido in (select numero from zavro.clausula_in where chave = 0))SQL";

const char* const kExcluiRomaneioVazio = R"SQL(DELETE /*PRG# 0231*/ FROM zavro_ven.romaneio r
 WHERE r.sequencial_romaneio = CAST(:sequencial_romaneio AS numeric)
   AND r.usuario_visto = CAST(session_user AS text)
   AND NOT EXISTS (SELECT 1 FROM zavro_ven.pedido p WHERE p.sequencial_romaneio = r.sequencial_romaneio))SQL";

// Called through SELECT, so it is run as a query although it stands among the updates; the load
// list is passed first, then the order. kRetardaOrdem takes the same two parameters.
const char* const kAdiantaOrdem =
    "SELECT zavro_ven.pkg_pedido__adianta_ordem_carregamento(CAST(:SEQUENCIAL_ROMANEIO AS numeric), "
    "CAST(:SEQUENCIAL_PEDIDO AS numeric))";
const char* const kRetardaOrdem =
    "SELECT zavro_ven.pkg_pedido__retarda_ordem_carregamento(CAST(:SEQUENCIAL_ROMANEIO AS numeric), "
    "CAST(:SEQUENCIAL_PEDIDO AS numeric))";

// Gives null when the load list has no orders or none of them has a value, so a caller that adds 1
// for the next position must handle null first.
const char* const kMaiorOrdem =
    "select /*PRG# 0231*/ max(ordem_carregamento) ordem from zavro_ven.pedido\n"
    "where sequencial_romaneio = CAST(:romaneio AS numeric)";

const char* const kUtilizaOrdemEntrega =
    "SELECT UTILIZA_ORDEM_ENTREGA FROM ZAVRO_VEN.PARAMETROS WHERE CODIGO_EMPRESA = CAST(:CODIGO_EMPRESA AS numeric)";

// Overwrites the remarks with whatever is bound, null included, and tests neither the owner nor
// whether the list was already sent.
const char* const kEnviaRomaneio =
    "UPDATE /*PRG# 0231*/ zavro_ven.romaneio SET expedido = 1, observacoes = :observacoes\n"
    " WHERE sequencial_romaneio = CAST(:sequencial_romaneio AS numeric)";

// max(1) turns the test into a single row: 1 when key 2 holds at least one order, null when it
// holds none, so the reader checks the value and not whether a row came back.
const char* const kFiltrarPorPedido = "select max(1) filtrar_por_pedido from zavro.clausula_in where chave = 2 ";

}  // namespace pedidos::sql_montagem_romaneio
