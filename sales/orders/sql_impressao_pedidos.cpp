#include "sales/orders/sql_impressao_pedidos.hpp"

#include <string>

#include "platform/data/database.hpp"
#include "platform/data/params.hpp"
#include "platform/data/query.hpp"
#include "platform/data/transaction_scope.hpp"
#include "sales/consulta_vinculada.hpp"
#include "sales/orders/sql_cabecalho_pedido.hpp"

namespace pedidos::sql_impressao_pedidos {

namespace {

namespace cabecalho = sql_cabecalho_pedido;

// The print's own columns among the shared ones: the printed mark, the
// observations joined as the layouts print them, code-prefixed descriptions,
// the customer's address and phone, the currency's symbol, the company's tax
// id and the invoice's situation (no model: the layouts print none).
constexpr std::string_view kImpressoEObservacoes = R"SQL( PEDIDO.IMPRESSO, PEDIDO.OBSERVACAO_PEDIDO,
       CAST(NULLIF(concat(
         CASE WHEN btrim(PEDIDO.OBSERVACAO_PEDIDO, ' ' || chr(9) || chr(10) || chr(13)) <> ''
              THEN 'PEDIDO: ' || PEDIDO.OBSERVACAO_PEDIDO END,
         CASE WHEN btrim(PEDIDO.OBSERVACAO, ' ' || chr(9) || chr(10) || chr(13)) <> ''
              THEN chr(13) || chr(10) || chr(13) || chr(10) || 'EXPEDIÇÃO: ' || PEDIDO.OBSERVACAO END,
         CASE WHEN btrim(PEDIDO.OBSERVACAO_NOTA, ' ' || chr(9) || chr(10) || chr(13)) <> ''
              THEN chr(13) || chr(10) || chr(13) || chr(10) || 'FATURAMENTO: ' || PEDIDO.OBSERVACAO_NOTA END),
         '') AS varchar) AS OBSERVACOES_CONCATENADAS,)SQL";

constexpr std::string_view kNomesComCodigo = R"SQL(
       CAST(concat(CAST(trim_scale(ER.CODIGO_ENTIDADE) AS text), ' - ', ER.NOME) AS varchar) AS RAZAO_SOCIAL_REPRESENTANTE,
       ER.FANTASIA AS NOME_FANTASIA_REPRESENTANTE, ER.CPF_CNPJ AS CGC_CPF_REPRESENTANTE,
       EC.CODIGO_ENTIDADE AS CODIGO_ENTIDADE_CLIENTE, EC.CPF_CNPJ AS CGC_CLIENTE,
       EC.FANTASIA AS NOME_FANTASIA_CLIENTE, EC.NOME AS RAZAO_SOCIAL_CLIENTE,
       EC.CEP AS CLIENTE_CEP, CID.DESCRICAO AS CLIENTE_CIDADE, CID.UF AS CLIENTE_UF,
       CLI.UF, CLI.CGC_MATRIZ, CLI.TIPO_PESSOA, SC.DESCRICAO AS DESCRICAO_SITUACAO_CLIENTE,
       CAST(concat(CLI.ENDERECO, ', ', CLI.NUMERO) AS varchar) AS CLIENTE_ENDERECO_NUMERO,
       CLI.BAIRRO AS CLIENTE_BAIRRO, CLI.FONE AS FONE_CLIENTE,
       CASE WHEN EXISTS (SELECT 1 FROM ZAVRO_FIN.CLIENTE_TABELA_PRECO CTP
                          WHERE CTP.CODIGO_CLIENTE = PEDIDO.CODIGO_CLIENTE
                            AND CTP.SEQUENCIAL_TABELA_PRECO = PEDIDO.SEQUENCIAL_TABELA_PRECO)
            THEN PEDIDO.SEQUENCIAL_TABELA_PRECO END AS TABELA_CLIENTE,
       CAST(substr(zavro_fin.pkg_cliente__retorna_nome_cliente(PEDIDO.CODIGO_CLIENTE, PEDIDO.CODIGO_EMPRESA), 1, 60)
            AS varchar) AS NOME_CLIENTE,
       TP.NUMERO_TABELA, TP.TIPO_PRECO, TP.TIPO_QTDE_NEGOCIADA, TP.VARIACAO_UNIDADE_VENDIDA,
       CAST(concat(CAST(trim_scale(TP.NUMERO_TABELA) AS text), ' - ', TP.DESCRICAO,
                   CASE WHEN CFG.CODIGO_PAIS_EMPRESA = 5860 THEN ' - ' || COALESCE(IND.DESCRICAO, '') END)
            AS varchar) AS DESCRICAO_TABELA_PRECO,
       CAST(COALESCE(IND.SIMBOLO, 'R$') AS varchar) AS SIMBOLO_MOEDA,
       CP.CODIGO_CONDICAO_PAGAMENTO,
       CAST(concat(CAST(trim_scale(CP.CODIGO_CONDICAO_PAGAMENTO) AS text), ' - ', CP.DESCRICAO) AS varchar)
         AS DESCRICAO_CONDICAO_PAGAMENTO,
       CAST(concat(CAST(trim_scale(CAT.SEQUENCIAL_CATEGORIA_PEDIDO) AS text), ' - ', CAT.DESCRICAO) AS varchar)
         AS DESCRICAO_CATEGORIA,
       CAT.TOLERANCIA, CAT.UTILIZA_COTA_ESTOQUE, CAT.BLOQUEIO_POR_LIMITE,
       CAST(CASE WHEN CAT.NECESSITA_APROVACAO = 1 THEN 'S' ELSE 'N' END AS varchar) AS CATG_NECESSITA_APROVACAO,
       CAST(concat(CAST(trim_scale(CAT.SEQUENCIAL_CATEGORIA_PEDIDO) AS text), ' - ', CAT.DESCRICAO) AS varchar)
         AS DESCRICAO_CATEGORIA_GRID,
       CASE WHEN CFG.CALCULO_FATURAMENTO = 'METODO_M' THEN CAT.INFORMAR_QTDE_AUX_MOV_ESTOQUE ELSE 0 END
         AS INFORMAR_QTDE_AUX_MOV_ESTOQUE,
       CAST(concat(CAST(trim_scale(ESP.ID_ESPECIE_COBRANCA) AS text), ' - ', ESP.DESCRICAO) AS varchar)
         AS DESCRICAO_ESPECIE_COBRANCA,
       ESP.DESCRICAO AS ESPECIE_COBRANCA, ESP.TIPO AS TIPO_ESPECIE_COBRANCA,
       RV.NOME AS REGIAO_VENDA, RV.SEQUENCIAL_SETOR_VENDA,
       CAST(concat(CAST(trim_scale(EMP.CODIGO_EMPRESA) AS text), ' - ', EMP.RAZAO_SOCIAL) AS varchar)
         AS RAZAO_SOCIAL_EMPRESA,
       EMP.CGC AS CNPJ_EMPRESA,)SQL";

constexpr std::string_view kNota = R"SQL(
       PAR.BLOQUEIA_FORMA_EXPEDICAO, FUNC.PERMITE_LIBERAR_PRECO_VENDA,
       NS.NR_NF, NS.ESPECIE, NS.SERIE,
       CAST(CASE NS.SITUACAO_NF WHEN 'G' THEN 'Gerada'
                                WHEN 'I' THEN 'Autorizada'
                                WHEN 'C' THEN 'Cancelada'
                                WHEN 'R' THEN 'Denegada'
                                ELSE 'Divergente' END AS varchar) AS SITUACAO_NF,
       CAST(NULL AS varchar) AS MODELO_NF,
       TOT.VALOR_TOTAL, TOT.QUANTIA_ITENS, TOT.COUNT_EXPEDIDO, TOT.QUANTIDADE_PESO,)SQL";

// The columns both branches list but the weight and the team, the same in
// both (the union needs them identical).
std::string ColunasPedido() {
    std::string sql(cabecalho::kColunasDoPedido);
    sql += kImpressoEObservacoes;
    sql += cabecalho::kDescontosECartao;
    sql += kNomesComCodigo;
    sql += cabecalho::kRomaneioADevolucao;
    sql += cabecalho::kRegiaoUfECorte;
    sql += kNota;
    sql += cabecalho::kContagensEMix;
    return sql;
}

// The weight of branch 1: per item, what was weighed for a shipped item (its
// quantity while nothing was weighed), a unit item's quantity times its
// average (else net) weight, any other item's quantity.
constexpr const char* kPesoSemEquipe = R"SQL(
       COALESCE((SELECT sum(CASE WHEN IT.EXPEDIDO = 1 THEN
                                   CASE WHEN COALESCE(IT.QUANTIDADE_PESO, 0) = 0 THEN IT.QUANTIDADE
                                        ELSE IT.QUANTIDADE_PESO END
                                 WHEN IT.TIPO_UNIDADE_MEDIDA = 'U' THEN
                                   IT.QUANTIDADE * COALESCE(IT.PESO_MEDIO_ESTOQUE, PR.PESO_LIQUIDO, 0)
                                 ELSE IT.QUANTIDADE END)
                   FROM ZAVRO_VEN.ITEM_PEDIDO IT
                   JOIN ZAVRO_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = IT.SEQUENCIAL_PRODUTO
                  WHERE IT.SEQUENCIAL_PEDIDO = PEDIDO.SEQUENCIAL_PEDIDO), 0) AS PESO,
       CAST(NULL AS numeric) AS CODIGO_EQUIPE_VENDA, CAST(NULL AS varchar) AS DESCRICAO_EQUIPE_VENDA)SQL";

// The weight of branch 2: a weight item's quantity, else the quantity times
// the product's net weight, per package when the product is not weighed in
// kilograms (a product without a package quantity adds nothing rather than
// failing the print with a division by zero).
constexpr const char* kPesoComEquipe = R"SQL(
       (SELECT sum(CASE WHEN IT.TIPO_UNIDADE_MEDIDA = 'P' THEN IT.QUANTIDADE
                        WHEN COALESCE(PR.CODIGO_UNIDADE_PESO, PR.CODIGO_UNIDADE_MEDIDA) = 'KG' THEN
                          IT.QUANTIDADE * PR.PESO_LIQUIDO
                        ELSE IT.QUANTIDADE * PR.PESO_LIQUIDO / NULLIF(PR.QUANTIDADE_EMBALAGEM, 0) END)
          FROM ZAVRO_VEN.ITEM_PEDIDO IT
          JOIN ZAVRO_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = IT.SEQUENCIAL_PRODUTO
         WHERE IT.SEQUENCIAL_PEDIDO = PEDIDO.SEQUENCIAL_PEDIDO) AS PESO,
       EV.CODIGO_EQUIPE_VENDA, EV.DESCRICAO AS DESCRICAO_EQUIPE_VENDA)SQL";

// One outbound invoice per order (the latest): an order with several
// invoices is still one printed order.
constexpr std::string_view kNotaSaidaMaisRecente = R"SQL(
  LEFT JOIN LATERAL (SELECT NS0.NR_NF, NS0.ESPECIE, NS0.SERIE, NS0.SITUACAO_NF
                       FROM ZAVRO_MAT.NOTA_SAIDA NS0
                      WHERE NS0.SEQUENCIAL_PEDIDO = PEDIDO.SEQUENCIAL_PEDIDO
                      ORDER BY NS0.SEQUENCIAL_NOTA_SAIDA DESC
                      LIMIT 1) NS ON true)SQL";

// The only filter, on a line of its own at the end of each branch.
constexpr std::string_view kFiltroDoRamo = R"SQL(
   AND PEDIDO.SEQUENCIAL_PEDIDO > 0
/*FILTRO*/)SQL";

// The total as the grid showed it, now as text: the currency's symbol, three
// decimals for dollars and two otherwise, "," for decimals and "." between
// thousands.
constexpr const char* kNivelExterno = R"SQL(SELECT /*PRG# 0263*/ 0 AS SELECIONA, P.*,
       SUM(P.VALOR_TOTAL) OVER () AS VALOR_TOTAL_GERAL,
       SUM(P.PESO) OVER () AS TOTAL_PESO,
       CAST(COUNT(*) OVER () AS numeric) AS TOTAL_PEDIDO,
       1 AS QTD_PEDIDOS,
       CAST(concat(P.SIMBOLO_MOEDA, ' ',
                   translate(to_char(P.VALOR_TOTAL, CASE WHEN P.SIMBOLO_MOEDA = 'USD'
                                                         THEN 'FM999,999,999,999,990.000'
                                                         ELSE 'FM999,999,999,999,990.00' END), ',.', '.,'))
            AS varchar) AS VALOR_TOTAL_GRID
  FROM ()SQL";

std::string monta_pedidos() {
    const std::string colunas = ColunasPedido();
    std::string sql(kNivelExterno);
    sql += cabecalho::kSituacoesDerivadas;
    sql += cabecalho::kDataCriacaoTratada;
    sql += colunas;
    sql += kPesoSemEquipe;
    sql += cabecalho::kJuncoesCadastros;
    sql += kNotaSaidaMaisRecente;
    sql += cabecalho::kTotaisPedido;
    sql += cabecalho::kVisibilidadeSemEquipe;
    sql += kFiltroDoRamo;
    sql += "\n UNION ALL";
    sql += colunas;
    sql += kPesoComEquipe;
    sql += cabecalho::kJuncoesCadastros;
    sql += kNotaSaidaMaisRecente;
    sql += cabecalho::kTotaisPedido;
    sql += cabecalho::kJuncaoEquipe;
    sql += cabecalho::kVisibilidadeComEquipe;
    sql += kFiltroDoRamo;
    sql += "\n       ) M\n"
           "       ) P\n"
           " ORDER BY P.SEQUENCIAL_PEDIDO";
    return sql;
}

// The items of one order in three steps: the item's own values (weights,
// value, unit, rates); the order's sums over them (largest count of price
// decimals, items total, each item's share of the freight); the IPI and the
// item total on that share. Every rounding is ROUND on numeric: halves away
// from zero, as the ERP's Oracle rounds.
//
// The ICMS rate comes from the ICMS group of the product for the order's
// category and the tax region of the customer's state (the rate row's
// DESTINO, a number kept as text), for a customer of the order's sales
// region; without such a row the item carries the
// registration-problem mark "*" and both rates are 0. The IPI rate is the
// product's fiscal classification's (0 without one), and only where the
// configuration recovers IPI and the company charges it.
//
// QTDE_DECIMAL counts the decimals of the unit price as Oracle writes a
// number, without trailing zeros: 12.50 has one.
constexpr const char* kItemPedido = R"SQL(SELECT /*PRG# 0263*/ R.*,
       R.VALOR_TOTAL * R.ALIQ_IPI / 100
         + CASE WHEN R.ALIQ_IPI <> 0 AND R.TIPO_FRETE = 'C' THEN round(R.RATEIO_FRETE * R.ALIQ_IPI / 100, 2)
                ELSE 0 END AS VALOR_IPI,
       R.VALOR_TOTAL
         + R.VALOR_TOTAL * R.ALIQ_IPI / 100
         + CASE WHEN R.ALIQ_IPI <> 0 AND R.TIPO_FRETE = 'C' THEN round(R.RATEIO_FRETE * R.ALIQ_IPI / 100, 2)
                ELSE 0 END
         + R.RATEIO_FRETE AS TOTAL_ITEM
  FROM (SELECT V.*,
               MAX(V.DECIMAIS_UNITARIO) OVER () AS QTDE_DECIMAL,
               SUM(V.VALOR_TOTAL) OVER () AS TOTAL_ITEM_GERAL,
               CASE WHEN V.TIPO_FRETE = 'C'
                    THEN COALESCE(round(V.VALOR_TOTAL * COALESCE(V.VALOR_FRETE, 0)
                                        / NULLIF(SUM(V.VALOR_TOTAL) OVER (), 0), 2), 0)
                    ELSE 0 END AS RATEIO_FRETE
          FROM (SELECT IT.SEQUENCIAL_PEDIDO, IT.SEQUENCIAL_ITEM_PEDIDO, IT.SEQUENCIAL_PRODUTO,
                       PR.CODIGO_PRODUTO, PR.DESCRICAO AS NOME, IT.QUANTIDADE, IT.QUANTIDADE_ORIGINAL,
                       CAST(CASE WHEN IT.TIPO_UNIDADE_MEDIDA = 'U' THEN 'Und' ELSE 'Peso' END AS varchar)
                         AS TIPO_UNIDADE,
                       IT.VALOR_UNITARIO, IT.TIPO_UNIDADE_MEDIDA, IT.EXPEDIDO, IT.QUANTIDADE_EXPEDIDO,
                       IT.QUANTIDADE_PESO, IT.PESO_MEDIO_ESTOQUE, IT.MODO_EMBARQUE, PEDIDO.CODIGO_EMPRESA,
                       PEDIDO.TIPO_FRETE, PEDIDO.VALOR_FRETE,
                       W.PESO_LIQUIDO,
                       CASE WHEN IT.TIPO_UNIDADE_MEDIDA = 'P' THEN IT.QUANTIDADE_PESO_BRUTO
                            ELSE PR.PESO_BRUTO * IT.QUANTIDADE END AS PESO_BRUTO,
                       CASE WHEN COALESCE(IT.EXPEDIDO, 0) <> 1
                                 AND COALESCE(PR.CODIGO_UNIDADE_PESO, PR.CODIGO_UNIDADE_MEDIDA) = 'KG'
                            THEN round(W.PESO_LIQUIDO * IT.VALOR_UNITARIO, 2)
                            ELSE zavro_ven.pkg_pedido_situacao__valor_item(
                                   IT.EXPEDIDO, IT.TIPO_UNIDADE_MEDIDA, PR.CODIGO_UNIDADE_PESO,
                                   PR.CODIGO_UNIDADE_MEDIDA, IT.QUANTIDADE, IT.QUANTIDADE_PESO,
                                   IT.QUANTIDADE_EXPEDIDO, IT.PESO_MEDIO_ESTOQUE, PR.PESO_LIQUIDO,
                                   IT.VALOR_UNITARIO) END AS VALOR_TOTAL,
                       CAST(CASE WHEN IT.TIPO_UNIDADE_MEDIDA = 'P'
                                 THEN COALESCE(PR.CODIGO_UNIDADE_PESO, PR.CODIGO_UNIDADE_MEDIDA)
                                 WHEN PR.TIPO_CLASSIFICACAO = 'CCO' THEN 'PC'
                                 ELSE 'CX' END AS varchar) AS TIPO_UNIDADE_MEDIDA_PRODUTO,
                       length(split_part(CAST(trim_scale(IT.VALOR_UNITARIO) AS text), '.', 2))
                         AS DECIMAIS_UNITARIO,
                       CAST(concat(PR.CODIGO_PRODUTO, ' ', PR.DESCRICAO) AS varchar) AS COD_NOME_PRODUTO,
                       COALESCE(ICMS.ALIQUOTA, 0) AS ALIQ_ICMS,
                       CASE WHEN ICMS.ENCONTRADO AND CFG.RECUPERA_IPI = '1' AND EMP.INCIDE_IPI = 1
                            THEN COALESCE(CF.ALIQUOTA_IPI, 0) ELSE 0 END AS ALIQ_IPI,
                       CAST(CASE WHEN ICMS.ENCONTRADO THEN '' ELSE '*' END AS varchar) AS PROBLEMA_CADASTRAL
                  FROM ZAVRO_VEN.ITEM_PEDIDO IT
                  JOIN ZAVRO_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = IT.SEQUENCIAL_PRODUTO
                  JOIN ZAVRO_VEN.PEDIDO PEDIDO ON PEDIDO.SEQUENCIAL_PEDIDO = IT.SEQUENCIAL_PEDIDO
                  LEFT JOIN ZAVRO_FIS.EMPRESA EMP ON EMP.CODIGO_EMPRESA = PEDIDO.CODIGO_EMPRESA
                  LEFT JOIN ZAVRO.CONFIG_ZAVRO CFG ON true
                  LEFT JOIN ZAVRO_FIS.CLASSIFICACAO_FISCAL CF
                         ON CF.SEQUENCIAL_CLASSIFICACAO_FISCAL = PR.SEQUENCIAL_CLASSIFICACAO_FISCAL
                  CROSS JOIN LATERAL (SELECT CASE WHEN IT.TIPO_UNIDADE_MEDIDA = 'P' THEN IT.QUANTIDADE
                                                  ELSE PR.PESO_LIQUIDO * IT.QUANTIDADE END AS PESO_LIQUIDO) W
                  LEFT JOIN LATERAL (SELECT IGI.ALIQUOTA, true AS ENCONTRADO
                                       FROM ZAVRO_VEN.ITEM_GRUPO_ICMS IGI
                                       JOIN ZAVRO_MAT.ESTADO UF
                                         ON UF.CODIGO_REGIAO_UF = CASE WHEN IGI.DESTINO ~ '^ *[0-9]+([.][0-9]+)? *$'
                                                                       THEN CAST(IGI.DESTINO AS numeric) END
                                       JOIN ZAVRO_FIN.CLIENTE CLI ON CLI.UF = UF.UF
                                      WHERE IGI.SEQUENCIAL_GRUPO_ICMS = PR.SEQUENCIAL_GRUPO_ICMS
                                        AND IGI.SEQUENCIAL_CATEGORIA_PEDIDO = PEDIDO.SEQUENCIAL_CATEGORIA_PEDIDO
                                        AND CLI.CODIGO_CLIENTE = PEDIDO.CODIGO_CLIENTE
                                        AND CLI.SEQUENCIAL_REGIAO_VENDA = PEDIDO.SEQUENCIAL_REGIAO_VENDA
                                      ORDER BY IGI.ALIQUOTA DESC
                                      LIMIT 1) ICMS ON true
                 WHERE IT.SEQUENCIAL_PEDIDO = :sequencial_pedido) V) R
 ORDER BY R.SEQUENCIAL_ITEM_PEDIDO)SQL";

// One statement for the whole run, in a block of its own: the mark of a run
// is all of its orders or none of them.
constexpr const char* kMarcaImpressos = R"SQL(UPDATE ZAVRO_VEN.PEDIDO SET IMPRESSO = 1
 WHERE SEQUENCIAL_PEDIDO = ANY (CAST(:SEQUENCIAIS AS numeric[])))SQL";

}  // namespace

const std::string& Q_Pedidos() {
    static const std::string sql = monta_pedidos();
    return sql;
}

const std::string& Q_ItemPedido() {
    static const std::string sql = kItemPedido;
    return sql;
}

void MarcaPedidosImpressos(data::TDatabase& database, const std::vector<double>& sequenciais_pedido) {
    if (sequenciais_pedido.empty()) return;
    data::TransactionScope bloco(database);
    data::TQuery marca(database);
    vendas::Executa(marca, kMarcaImpressos, {{"SEQUENCIAIS", vendas::ArrayDeNumeros(sequenciais_pedido)}});
    bloco.Commit();
}

}  // namespace pedidos::sql_impressao_pedidos
