// The order list's header query MainTable and the footer statement over its
// rows.
//
// Everything an order's row needs is read once per order, by key:
//  - the item totals are one aggregate over the order's items, reached by the
//    item index, with the mix factor and the customer's name written out as
//    expressions (called as routines they cost a function call per item and
//    two look-ups per order);
//  - the invoices are read once per order, their count with them;
//  - the small registers (minimum order, the customer's payment kinds and
//    price tables, the state's region, the re-invoicing bulletins) by their
//    indexes;
//  - the export orders are one anti-join, the user's regions and teams arrays
//    read once before the orders.
// One statement over the orders (the two visibility branches side by side,
// not a union) keeps the rows in the order of the company's order numbers
// that an index holds, so a reader that takes the first rows (a cursor, a
// limit) gets them before the rest is computed. The sums over every row are
// not columns of the rows (a window over all of them would hold the first row
// back until the last): RodapeMainTable gives them in a statement of its own.
#include <string>
#include <string_view>

#include "sales/orders/sql_cabecalho_pedido.hpp"
#include "sales/orders/sql_digitacao_pedido.hpp"

namespace pedidos::sql_digitacao_pedido {

namespace {

namespace cabecalho = sql_cabecalho_pedido;

// The names as registered. The customer's name follows the company's choice
// (company name "R", else trade name), as the customer package's
// RETORNA_NOME_CLIENTE gives it, from the rows already joined.
constexpr std::string_view kNomesCadastrados = R"SQL( ER.NOME AS RAZAO_SOCIAL_REPRESENTANTE,
       ER.FANTASIA AS NOME_FANTASIA_REPRESENTANTE, ER.CPF_CNPJ AS CGC_CPF_REPRESENTANTE,
       EC.CODIGO_ENTIDADE AS CODIGO_ENTIDADE_CLIENTE, EC.CPF_CNPJ AS CGC_CLIENTE,
       EC.FANTASIA AS NOME_FANTASIA_CLIENTE, EC.NOME AS RAZAO_SOCIAL_CLIENTE,
       EC.CEP AS CLIENTE_CEP, CID.DESCRICAO AS CLIENTE_CIDADE, CID.UF AS CLIENTE_UF,
       CLI.UF, CLI.CGC_MATRIZ, CLI.TIPO_PESSOA, SC.DESCRICAO AS DESCRICAO_SITUACAO_CLIENTE,
       CASE WHEN EXISTS (SELECT 1 FROM ZAVRO_FIN.CLIENTE_TABELA_PRECO CTP
                          WHERE CTP.CODIGO_CLIENTE = PEDIDO.CODIGO_CLIENTE
                            AND CTP.SEQUENCIAL_TABELA_PRECO = PEDIDO.SEQUENCIAL_TABELA_PRECO)
            THEN PEDIDO.SEQUENCIAL_TABELA_PRECO END AS TABELA_CLIENTE,
       CAST(substr(CASE WHEN EMP.TIPO_NOME_CLIENTE = 'R' THEN CLI.RAZAO_SOCIAL ELSE CLI.NOME_FANTAZIA END, 1, 60)
            AS varchar) AS NOME_CLIENTE,
       TP.NUMERO_TABELA, TP.TIPO_PRECO, TP.TIPO_QTDE_NEGOCIADA, TP.VARIACAO_UNIDADE_VENDIDA,
       CAST(concat(TP.DESCRICAO, CASE WHEN CFG.CODIGO_PAIS_EMPRESA = 5860 THEN concat(' - ', IND.DESCRICAO) END)
            AS varchar) AS DESCRICAO_TABELA_PRECO,
       CP.CODIGO_CONDICAO_PAGAMENTO, CP.DESCRICAO AS DESCRICAO_CONDICAO_PAGAMENTO,
       CAT.DESCRICAO AS DESCRICAO_CATEGORIA, CAT.TOLERANCIA, CAT.UTILIZA_COTA_ESTOQUE, CAT.BLOQUEIO_POR_LIMITE,
       CAST(CASE WHEN CAT.NECESSITA_APROVACAO = 1 THEN 'S' ELSE 'N' END AS varchar) AS CATG_NECESSITA_APROVACAO,
       CAST(concat(trim_scale(CAT.SEQUENCIAL_CATEGORIA_PEDIDO), ' - ', CAT.DESCRICAO) AS varchar)
         AS DESCRICAO_CATEGORIA_GRID,
       CASE WHEN CFG.CALCULO_FATURAMENTO = 'METODO_M' THEN CAT.INFORMAR_QTDE_AUX_MOV_ESTOQUE ELSE 0 END
         AS INFORMAR_QTDE_AUX_MOV_ESTOQUE,
       ESP.DESCRICAO AS DESCRICAO_ESPECIE_COBRANCA, ESP.TIPO AS TIPO_ESPECIE_COBRANCA,
       ESP.VALIDA_MINIMO_PARCELAS, ESP.VALOR_MINIMO_PARCELA,
       RV.NOME AS REGIAO_VENDA, RV.SEQUENCIAL_SETOR_VENDA, EMP.RAZAO_SOCIAL AS RAZAO_SOCIAL_EMPRESA,)SQL";

// The customer's tax region, joined once by its state, and the company's
// automatic cut.
constexpr std::string_view kRegiaoUfECorte = R"SQL(
       UFR.CODIGO_REGIAO_UF,
       COALESCE(PAR.CORTE_AUTOMATICO_PEDIDO, 0) AS CORTE_AUTOMATICO_PEDIDO,)SQL";

constexpr std::string_view kNotaEPeso = R"SQL(
       PAR.BLOQUEIA_FORMA_EXPEDICAO, PAR.MODELO_IMPRESSAO_PEDIDO,
       FUNC.PERMITE_LIBERAR_PRECO_VENDA,
       NS.NR_NF, NS.ESPECIE, NS.SERIE,
       CAST(CASE WHEN NS.SEQUENCIAL_NOTA_SAIDA IS NULL THEN NULL
                 WHEN NS.SITUACAO_NF = 'G' THEN 'Gerada'
                 WHEN NS.SITUACAO_NF = 'I' THEN 'Autorizada'
                 WHEN NS.SITUACAO_NF = 'C' THEN 'Cancelada'
                 WHEN NS.SITUACAO_NF = 'R' THEN 'Denegada'
                 ELSE 'Divergente' END AS varchar) AS SITUACAO_NF,
       COALESCE(NS.MODELO_NF, CAT.MODELO_NF) AS MODELO_NF,
       TOT.VALOR_TOTAL, TOT.PESO, TOT.QUANTIA_ITENS, TOT.COUNT_EXPEDIDO, TOT.QUANTIDADE_PESO,)SQL";

constexpr std::string_view kContagensEMix = R"SQL(
       TOT.QUANTIDADE_EXPEDIDO, TOT.MODO_EMBARQUE,
       PEDIDO.QUANTIDADE_PREVISTA - TOT.QUANTIDADE_FATOR AS RESTANTE_MIX_PRODUTO,
       CAST(COALESCE(NS.NOTAS_DO_PEDIDO, 0) AS numeric) AS NOTA_SAIDA,
       COALESCE(ECR.PEDIDO_MINIMO, 0) AS PEDIDO_MINIMO,
       CASE WHEN PEDIDO.PEDIDO_PLATAFORMA = 1
                 AND EXISTS (SELECT 1 FROM ZAVRO_VEN.ITEM_DISTRIBUICAO_PEDIDO IDP
                              WHERE IDP.SEQUENCIAL_PEDIDO = PEDIDO.SEQUENCIAL_PEDIDO) THEN 1 ELSE 0 END
         AS V_PEDIDO_PLATAFORMA,
       CAST(ECC.ESPECIES AS numeric) AS ESPCOB_CLIENTE,
       CASE WHEN TP.VARIACAO_UNIDADE_VENDIDA = 0 THEN 0
            WHEN TP.VARIACAO_UNIDADE_VENDIDA = 1 AND TP.TIPO_QTDE_NEGOCIADA = 'P' THEN 1
            WHEN TP.VARIACAO_UNIDADE_VENDIDA = 1 AND TP.TIPO_QTDE_NEGOCIADA <> 'P' THEN 0 END AS PEDIDO_MIX,)SQL";

// Read only when asked: the check runs per order.
constexpr std::string_view kAguardandoLiberacao = R"SQL(
       CASE WHEN :SOMENTE_AGUARDANDO_LIBERACAO = 1 THEN
              CASE WHEN COALESCE(FUNC.PERMITE_LIBERAR_PRECO_VENDA, 0) = 0 THEN 0
                   ELSE zavro_ven.pkg_item_pedido__aguardando_liberacao_preco(
                          PEDIDO.SEQUENCIAL_PEDIDO, PEDIDO.SEQUENCIAL_TABELA_PRECO, PEDIDO.CODIGO_EMPRESA,
                          PEDIDO.CODIGO_CLIENTE, PEDIDO.SEQUENCIAL_CONDICAO_PAGAMENTO, PEDIDO.DATA_EMISSAO,
                          PEDIDO.SEQUENCIAL_REGIAO_VENDA, PEDIDO.CODIGO_REPRESENTANTE, PEDIDO.ID_ESPECIE_COBRANCA,
                          PEDIDO.ID_SECAO_COMERCIAL, PEDIDO.QUANTIDADE_PREVISTA) END
            ELSE 0 END AS QTDE_AGUARDANDO_LIBERACAO,)SQL";

// The figures of the small registers, each one aggregate per order by its
// index. As joined columns (not subqueries in the column list) the situation
// rules that read them twice stay plain expressions the planner writes into
// the statement instead of calling them per row.
constexpr std::string_view kRegistrosPorPedido = R"SQL(
  CROSS JOIN LATERAL (SELECT max(E.CODIGO_REGIAO_UF) AS CODIGO_REGIAO_UF
                        FROM ZAVRO_MAT.ESTADO E WHERE E.UF = CLI.UF) UFR
  CROSS JOIN LATERAL (SELECT max(R.PEDIDO_MINIMO) AS PEDIDO_MINIMO
                        FROM ZAVRO_FIN.ESPECIE_COBRANCA_REPRES R
                       WHERE R.CODIGO_REPRESENTANTE = PEDIDO.CODIGO_REPRESENTANTE
                         AND R.ID_ESPECIE_COBRANCA = PEDIDO.ID_ESPECIE_COBRANCA) ECR
  CROSS JOIN LATERAL (SELECT count(*) AS ESPECIES
                        FROM ZAVRO_FIN.ESPECIE_COBRANCA_CLIENTE K WHERE K.CODIGO_CLIENTE = PEDIDO.CODIGO_CLIENTE) ECC)SQL";

// The outbound invoices, one listed row per invoice, and how many the order
// has, in one read of the invoice index per order.
constexpr std::string_view kNotasSaida = R"SQL(
  LEFT JOIN LATERAL (SELECT NS0.SEQUENCIAL_NOTA_SAIDA, NS0.NR_NF, NS0.ESPECIE, NS0.SERIE, NS0.SITUACAO_NF,
                            NS0.MODELO_NF, count(*) OVER () AS NOTAS_DO_PEDIDO
                       FROM ZAVRO_MAT.NOTA_SAIDA NS0
                      WHERE NS0.SEQUENCIAL_PEDIDO = PEDIDO.SEQUENCIAL_PEDIDO) NS ON true)SQL";

// The order's totals over its items, the rules of the situation package
// (value and weight of an item) and the mix factor of the price package (a
// part of a unit takes a whole place; no quantity takes none).
constexpr std::string_view kTotaisPedido = R"SQL(
  CROSS JOIN LATERAL (
    SELECT COALESCE(sum(zavro_ven.pkg_pedido_situacao__valor_item(
                          IT.EXPEDIDO, IT.TIPO_UNIDADE_MEDIDA, PR.CODIGO_UNIDADE_PESO, PR.CODIGO_UNIDADE_MEDIDA,
                          IT.QUANTIDADE, IT.QUANTIDADE_PESO, IT.QUANTIDADE_EXPEDIDO, IT.PESO_MEDIO_ESTOQUE,
                          PR.PESO_LIQUIDO, IT.VALOR_UNITARIO)), 0) AS VALOR_TOTAL,
           COALESCE(sum(zavro_ven.pkg_pedido_situacao__peso_item(
                          IT.EXPEDIDO, IT.TIPO_UNIDADE_MEDIDA, IT.QUANTIDADE, IT.QUANTIDADE_PESO,
                          IT.PESO_MEDIO_ESTOQUE, PR.PESO_LIQUIDO)), 0) AS PESO,
           CAST(count(*) AS numeric) AS QUANTIA_ITENS,
           CAST(count(*) FILTER (WHERE IT.EXPEDIDO = 1) AS numeric) AS COUNT_EXPEDIDO,
           COALESCE(sum(IT.QUANTIDADE_PESO), 0) AS QUANTIDADE_PESO,
           COALESCE(sum(IT.QUANTIDADE_EXPEDIDO), 0) AS QUANTIDADE_EXPEDIDO,
           CAST(count(*) FILTER (WHERE IT.MODO_EMBARQUE = 'B') AS numeric) AS MODO_EMBARQUE,
           COALESCE(sum(CASE WHEN U.UNIDADES > 0 THEN GREATEST(round(U.UNIDADES), 1) ELSE 0 END), 0)
             AS QUANTIDADE_FATOR
      FROM ZAVRO_VEN.ITEM_PEDIDO IT
      JOIN ZAVRO_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = IT.SEQUENCIAL_PRODUTO
     CROSS JOIN LATERAL (SELECT zavro_ven.pkg_item_preco__unidades_item(
                                  IT.EXPEDIDO, IT.TIPO_UNIDADE_MEDIDA, IT.QUANTIDADE, IT.QUANTIDADE_EXPEDIDO,
                                  IT.PESO_MEDIO_ESTOQUE, PR.PESO_LIQUIDO) AS UNIDADES) U
     WHERE IT.SEQUENCIAL_PEDIDO = PEDIDO.SEQUENCIAL_PEDIDO) TOT)SQL";

// Who sees an order, the two visibility branches of the list side by side
// (an order has a sales team or has none, so no order meets both):
//  - without a sales team: the user sees all orders, or those of his regions
//    (read once, as an array, before the orders); and all of them, or only
//    those he typed or whose representative is his own entity;
//  - with a sales team the user belongs to (the team's row exists): unless
//    the membership shows the team's orders, only those he typed.
// One statement over the orders instead of a union of the two keeps the
// company's order numbers in the index's order up to the first rows.
constexpr std::string_view kVisibilidade = R"SQL(
 WHERE ((PEDIDO.ID_EQUIPE_VENDA IS NULL
         AND (FUNC.VISUALIZAR_PEDIDOS = 1
              OR (FUNC.VISUALIZAR_PEDIDOS = 0
                  AND PEDIDO.SEQUENCIAL_REGIAO_VENDA = ANY (ARRAY(SELECT RU.SEQUENCIAL_REGIAO_VENDA
                                                                    FROM ZAVRO_FIN.REGIAO_USUARIO RU
                                                                   WHERE RU.USERNAME = CAST(session_user AS text)))))
         AND (FUNC.VISUALIZA_PEDIDOS_USUARIO = 0
              OR (FUNC.VISUALIZA_PEDIDOS_USUARIO = 1
                  AND (PEDIDO.USUARIO_DIGITACAO = CAST(session_user AS text) OR REP.ID_ENTIDADE = FUNC.ID_ENTIDADE))))
        OR (EV.ID_EQUIPE_VENDA IS NOT NULL
            AND (PEDIDO.ID_EQUIPE_VENDA = ANY (ARRAY(SELECT EVU.ID_EQUIPE_VENDA
                                                       FROM ZAVRO_VEN.EQUIPE_VENDA_USUARIO EVU
                                                      WHERE EVU.USERNAME = CAST(session_user AS text)
                                                        AND EVU.VISUALIZA_PEDIDO_EQUIPE = 1))
                 OR (PEDIDO.USUARIO_DIGITACAO = CAST(session_user AS text)
                     AND PEDIDO.ID_EQUIPE_VENDA = ANY (ARRAY(SELECT EVU.ID_EQUIPE_VENDA
                                                               FROM ZAVRO_VEN.EQUIPE_VENDA_USUARIO EVU
                                                              WHERE EVU.USERNAME = CAST(session_user AS text))))))))SQL";

// Conditions of every listed order; the markers end them. An export order is
// left out by one anti-join, which :CONSULTA = 1 switches off as a whole.
constexpr std::string_view kCondicoesComuns = R"SQL(
   AND PEDIDO.SEQUENCIAL_PEDIDO > 0
   AND PEDIDO.CODIGO_EMPRESA = :CODIGO_EMPRESA
   AND NOT EXISTS (SELECT 1 FROM ZAVRO_VEN.CONTAINER CT
                    WHERE CT.SEQUENCIAL_PEDIDO = PEDIDO.SEQUENCIAL_PEDIDO AND :CONSULTA IS DISTINCT FROM 1)
/*FILTRO_DATA*/
/*FILTRO_PEDIDO*/
/*FILTRO_ROMANEIO*/)SQL";

// The sales team's columns, empty for an order without one.
constexpr std::string_view kColunasEquipe = R"SQL(
       EV.CODIGO_EQUIPE_VENDA, EV.DESCRICAO AS DESCRICAO_EQUIPE_VENDA)SQL";

constexpr std::string_view kJuncaoEquipe = R"SQL(
  LEFT JOIN ZAVRO_VEN.EQUIPE_VENDA EV ON EV.ID_EQUIPE_VENDA = PEDIDO.ID_EQUIPE_VENDA)SQL";

constexpr std::string_view kParcelaMinima = R"SQL(
       CAST(CASE WHEN M.VALIDA_MINIMO_PARCELAS = 1
                 THEN translate(to_char(M.VALOR_MINIMO_PARCELA, 'FM999,999,999,999,990.00'), ',.', '.,')
                 ELSE 'Não há' END AS varchar) AS DESCR_VALOR_MIN_PARCELA,)SQL";

// The line that orders the rows; RodapeMainTable leaves it out.
constexpr std::string_view kOrdem = "\n ORDER BY P.NUMERO_PEDIDO DESC, P.SEQUENCIAL_PEDIDO DESC";

std::string MontaMainTable() {
    std::string sql;
    sql += "SELECT /*PRG# 0263*/ 0 AS SELECIONA, P.*,\n"
           "       1 AS QTD_PEDIDOS,\n"
           "       P.VALOR_TOTAL AS VALOR_TOTAL_GRID,\n"
           "       CAST(:DATA AS timestamp(0)) AS DATA, CAST(:DATA_FINAL AS timestamp(0)) AS DATA_FINAL,\n"
           "       CAST(:REGIAO_VENDA AS numeric) AS RE, CAST(:CODIGO_EQUIPE_VENDA AS numeric) AS EV\n"
           "  FROM (";
    sql += cabecalho::kSituacoesDerivadas;
    sql += kParcelaMinima;
    sql += cabecalho::kDataCriacaoTratada;
    sql += cabecalho::kColunasDoPedido;
    sql += cabecalho::kDescontosECartao;
    sql += kNomesCadastrados;
    sql += cabecalho::kRomaneioADevolucao;
    sql += kRegiaoUfECorte;
    sql += kNotaEPeso;
    sql += kContagensEMix;
    sql += kAguardandoLiberacao;
    sql += kColunasEquipe;
    sql += cabecalho::kJuncoesCadastros;
    sql += kRegistrosPorPedido;
    sql += kNotasSaida;
    sql += kJuncaoEquipe;
    sql += kTotaisPedido;
    sql += kVisibilidade;
    sql += kCondicoesComuns;
    sql += "\n       ) M\n"
           "       ) P\n"
           " WHERE (:SOMENTE_AGUARDANDO_LIBERACAO = 0\n"
           "        OR (:SOMENTE_AGUARDANDO_LIBERACAO = 1 AND P.QTDE_AGUARDANDO_LIBERACAO > 0))\n"
           "/*FILTRO*/\n"
           "/*FILTRO_SITUACAO*/";
    sql += kOrdem;
    return sql;
}

}  // namespace

const std::string& MainTable() {
    static const std::string sql = MontaMainTable();
    return sql;
}

std::string RodapeMainTable(std::string_view sql_da_busca) {
    std::string linhas(sql_da_busca);
    if (linhas.size() >= kOrdem.size() && linhas.compare(linhas.size() - kOrdem.size(), kOrdem.size(), kOrdem) == 0)
        linhas.resize(linhas.size() - kOrdem.size());
    return "SELECT /*PRG# 0263*/ COALESCE(SUM(L.VALOR_TOTAL), 0) AS VALOR_TOTAL_GERAL,\n"
           "       COALESCE(SUM(L.PESO), 0) AS TOTAL_PESO,\n"
           "       CAST(COUNT(*) AS numeric) AS TOTAL_PEDIDO,\n"
           "       COALESCE(SUM(L.TOTAL_DESCONTOS), 0) AS TOTAL_DESCONTOS\n"
           "  FROM (" +
           linhas + "\n       ) L";
}

}  // namespace pedidos::sql_digitacao_pedido
