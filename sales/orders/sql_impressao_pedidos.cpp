#include "sales/orders/sql_impressao_pedidos.hpp"

#include <string>

#include "platform/data/database.hpp"
#include "platform/data/params.hpp"
#include "platform/data/query.hpp"
#include "platform/data/transaction_scope.hpp"

namespace pedidos::sql_impressao_pedidos {

namespace {

// The columns both branches list (the union needs them identical). Beside
// the order list's header columns: code-prefixed descriptions, the customer's
// address and phone, the company's tax id, the observations joined as the
// layouts print them, and the printed mark.
constexpr const char* kColunasPedido = R"SQL(
SELECT PEDIDO.SEQUENCIAL_PEDIDO, PEDIDO.NUMERO_PEDIDO, PEDIDO.CODIGO_EMPRESA, PEDIDO.SITUACAO,
       PEDIDO.SEQUENCIAL_ROMANEIO, PEDIDO.DATA_EMISSAO, PEDIDO.DATA_ENTREGA, PEDIDO.DATA_FATURAMENTO,
       PEDIDO.DATA_CHEGADA, PEDIDO.DATA_EMBARQUE, PEDIDO.DATA_CANCELAMENTO, PEDIDO.DATA_CRIACAO,
       PEDIDO.DATA_ALTERACAO, PEDIDO.USUARIO_DIGITACAO, PEDIDO.USUARIO_ALTERACAO, PEDIDO.USUARIO_CANCELAMENTO,
       PEDIDO.SEQUENCIAL_CATEGORIA_PEDIDO, PEDIDO.CODIGO_CLIENTE, PEDIDO.SEQUENCIAL_TABELA_PRECO,
       PEDIDO.SEQUENCIAL_CONDICAO_PAGAMENTO, PEDIDO.CODIGO_REPRESENTANTE,
       PEDIDO.DESCONTO_CONCEDIDO, PEDIDO.DESCONTO_ESPECIAL, PEDIDO.DESCONTO_FINANCEIRO, PEDIDO.DESCONTO_PROMOCIONAL,
       PEDIDO.PEDIDO_CLIENTE, PEDIDO.FORMA_PEDIDO, PEDIDO.ID_ESPECIE_COBRANCA, PEDIDO.MERCADO,
       PEDIDO.ORDEM_CARREGAMENTO, PEDIDO.SEQUENCIAL_REGIAO_VENDA, PEDIDO.TIPO_FRETE, PEDIDO.SEQUENCIAL_LOCAL_ENTREGA,
       PEDIDO.ID_SECAO_COMERCIAL, PEDIDO.PEDIDO_PLATAFORMA, PEDIDO.ID_EQUIPE_VENDA, PEDIDO.VALOR_FRETE,
       PEDIDO.SITUACAO_SINTEGRA, PEDIDO.SEQUENCIAL_PORTO, PEDIDO.CODIGO_CLIENTE_REMESSA, PEDIDO.ORIGEM,
       PEDIDO.CONDICAO_DESCONTO_VALOR, PEDIDO.CONDICAO_DESCONTO_ACRESCER, PEDIDO.NUMERO_RESERVADO_NOTA,
       PEDIDO.SERIE_RESERVADO_NOTA, PEDIDO.NOTA_DEVOLUCAO, PEDIDO.OBS_CONT, PEDIDO.QUANTIDADE_PREVISTA,
       COALESCE(PEDIDO.FECHADO, 0) AS FECHADO, PEDIDO.DISTRIBUICAO_REDE, PEDIDO.CODIGO_MODALIDADE_FRETE,
       PEDIDO.COBRAR_FRETE_VENDA, COALESCE(PEDIDO.REENTREGA, 0) AS REENTREGA, PEDIDO.COMISSAO,
       PEDIDO.SEQUENCIAL_COTA, PEDIDO.SEQUENCIAL_REDESPACHO, PEDIDO.PREFERENCIA_FATURAMENTO,
       PEDIDO.CODIGO_NATUREZA_OPERACAO, PEDIDO.CODIGO_NATUREZA_REMESSA, PEDIDO.ID_CONTRATO,
       PEDIDO.CARTAO_SITUACAO, PEDIDO.SEQUENCIAL_PEDIDO_ORIGEM, PEDIDO.IMPRESSO, PEDIDO.OBSERVACAO_PEDIDO,
       CAST(NULLIF(concat(
         CASE WHEN btrim(PEDIDO.OBSERVACAO_PEDIDO, ' ' || chr(9) || chr(10) || chr(13)) <> ''
              THEN 'PEDIDO: ' || PEDIDO.OBSERVACAO_PEDIDO END,
         CASE WHEN btrim(PEDIDO.OBSERVACAO, ' ' || chr(9) || chr(10) || chr(13)) <> ''
              THEN chr(13) || chr(10) || chr(13) || chr(10) || 'EXPEDIÇÃO: ' || PEDIDO.OBSERVACAO END,
         CASE WHEN btrim(PEDIDO.OBSERVACAO_NOTA, ' ' || chr(9) || chr(10) || chr(13)) <> ''
              THEN chr(13) || chr(10) || chr(13) || chr(10) || 'FATURAMENTO: ' || PEDIDO.OBSERVACAO_NOTA END),
         '') AS varchar) AS OBSERVACOES_CONCATENADAS,
       COALESCE(PEDIDO.DESCONTO_CONCEDIDO, 0) + COALESCE(PEDIDO.DESCONTO_ESPECIAL, 0)
         + COALESCE(PEDIDO.DESCONTO_FINANCEIRO, 0) + COALESCE(PEDIDO.DESCONTO_PROMOCIONAL, 0) AS TOTAL_DESCONTOS,
       CAST(CASE PEDIDO.CARTAO_SITUACAO WHEN 'P' THEN 'Aguardando Aprovação Financeira'
                                        WHEN 'A' THEN 'Financeiro Aprovado'
                                        WHEN 'R' THEN 'Financeiro Reprovado'
                                        WHEN 'C' THEN 'Aprovação Cancelado' END AS varchar) AS DESCRICAO_CARTAO_SITUACAO,
       ER.CODIGO_ENTIDADE AS CODIGO_ENTIDADE_REPRESENTANTE,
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
       EMP.CGC AS CNPJ_EMPRESA,
       ROMANEIO.NUMERO_LACRE, ROMANEIO.EXPEDIDO AS ROM_EXPEDIDO,
       SEC.DESCRICAO AS DESCRICAO_SECAO_COMERCIAL, PORTO.DESCRICAO AS DESCRICAO_PORTO,
       CR.RAZAO_SOCIAL AS RAZAO_CLIENTE_REMESSA,
       CASE WHEN EXISTS (SELECT 1 FROM ZAVRO_VEN.BOLETIM_PEDIDO_REFATURADO BPR
                          WHERE BPR.SEQUENCIAL_PEDIDO = PEDIDO.SEQUENCIAL_PEDIDO) THEN 1 ELSE 0 END AS PEDIDO_REFATURADO,
       NE.NR_NF AS NRO_NOTA_DEV,
       CAST(CASE WHEN NE.SEQUENCIAL_NOTA_ENTRADA IS NOT NULL
                 THEN 'Nota: ' || COALESCE(CAST(trim_scale(NE.NR_NF) AS text), '')
                      || ' Série: ' || COALESCE(NE.SERIE, '') END AS varchar) AS DESC_ENTRADA_DEV,
       (SELECT max(UF.CODIGO_REGIAO_UF) FROM ZAVRO_MAT.ESTADO UF WHERE UF.UF = CLI.UF) AS CODIGO_REGIAO_UF,
       COALESCE(PAR.CORTE_AUTOMATICO_PEDIDO, 0) AS CORTE_AUTOMATICO_PEDIDO,
       PAR.BLOQUEIA_FORMA_EXPEDICAO, FUNC.PERMITE_LIBERAR_PRECO_VENDA,
       NS.NR_NF, NS.ESPECIE, NS.SERIE,
       CAST(CASE NS.SITUACAO_NF WHEN 'G' THEN 'Gerada'
                                WHEN 'I' THEN 'Autorizada'
                                WHEN 'C' THEN 'Cancelada'
                                WHEN 'R' THEN 'Denegada'
                                ELSE 'Divergente' END AS varchar) AS SITUACAO_NF,
       CAST(NULL AS varchar) AS MODELO_NF,
       TOT.VALOR_TOTAL, TOT.QUANTIA_ITENS, TOT.COUNT_EXPEDIDO, TOT.QUANTIDADE_PESO,
       TOT.QUANTIDADE_EXPEDIDO, TOT.MODO_EMBARQUE,
       PEDIDO.QUANTIDADE_PREVISTA - TOT.QUANTIDADE_FATOR AS RESTANTE_MIX_PRODUTO,
       CAST((SELECT count(*) FROM ZAVRO_MAT.NOTA_SAIDA NSC
              WHERE NSC.SEQUENCIAL_PEDIDO = PEDIDO.SEQUENCIAL_PEDIDO) AS numeric) AS NOTA_SAIDA,
       COALESCE((SELECT max(ECR.PEDIDO_MINIMO) FROM ZAVRO_FIN.ESPECIE_COBRANCA_REPRES ECR
                  WHERE ECR.CODIGO_REPRESENTANTE = PEDIDO.CODIGO_REPRESENTANTE
                    AND ECR.ID_ESPECIE_COBRANCA = PEDIDO.ID_ESPECIE_COBRANCA), 0) AS PEDIDO_MINIMO,
       CASE WHEN PEDIDO.PEDIDO_PLATAFORMA = 1
                 AND EXISTS (SELECT 1 FROM ZAVRO_VEN.ITEM_DISTRIBUICAO_PEDIDO IDP
                              WHERE IDP.SEQUENCIAL_PEDIDO = PEDIDO.SEQUENCIAL_PEDIDO) THEN 1 ELSE 0 END
         AS V_PEDIDO_PLATAFORMA,
       CAST((SELECT count(*) FROM ZAVRO_FIN.ESPECIE_COBRANCA_CLIENTE ECC
              WHERE ECC.CODIGO_CLIENTE = PEDIDO.CODIGO_CLIENTE) AS numeric) AS ESPCOB_CLIENTE,
       CASE WHEN TP.VARIACAO_UNIDADE_VENDIDA = 0 THEN 0
            WHEN TP.VARIACAO_UNIDADE_VENDIDA = 1 AND TP.TIPO_QTDE_NEGOCIADA = 'P' THEN 1
            WHEN TP.VARIACAO_UNIDADE_VENDIDA = 1 AND TP.TIPO_QTDE_NEGOCIADA <> 'P' THEN 0 END AS PEDIDO_MIX,)SQL";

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

// The joins both branches share. FUNCIONARIO is an inner join: a user
// without an employee row sees no order. One outbound invoice per order (the
// latest): an order with several invoices is still one printed order.
constexpr const char* kJuncoesPedido = R"SQL(
  FROM ZAVRO_VEN.PEDIDO PEDIDO
  JOIN ZAVRO_RH.FUNCIONARIO FUNC ON FUNC.USERNAME = CAST(current_user AS text)
  JOIN ZAVRO_FIN.REPRESENTANTE REP ON REP.CODIGO_REPRESENTANTE = PEDIDO.CODIGO_REPRESENTANTE
  JOIN ZAVRO_VEN.ENTIDADE ER ON ER.ID_ENTIDADE = REP.ID_ENTIDADE
  JOIN ZAVRO_FIN.CLIENTE CLI ON CLI.CODIGO_CLIENTE = PEDIDO.CODIGO_CLIENTE
  JOIN ZAVRO_VEN.ENTIDADE EC ON EC.ID_ENTIDADE = CLI.ID_ENTIDADE
  JOIN ZAVRO_FIN.SITUACAO_CLIENTE SC ON SC.SEQUENCIAL_SITUACAO_CLIENTE = CLI.SEQUENCIAL_SITUACAO_CLIENTE
  JOIN ZAVRO_VEN.TABELA_PRECO TP ON TP.SEQUENCIAL_TABELA_PRECO = PEDIDO.SEQUENCIAL_TABELA_PRECO
  JOIN ZAVRO_VEN.CONDICAO_PAGAMENTO CP ON CP.SEQUENCIAL_CONDICAO_PAGAMENTO = PEDIDO.SEQUENCIAL_CONDICAO_PAGAMENTO
  JOIN ZAVRO_VEN.CATEGORIA_PEDIDO CAT ON CAT.SEQUENCIAL_CATEGORIA_PEDIDO = PEDIDO.SEQUENCIAL_CATEGORIA_PEDIDO
  JOIN ZAVRO_FIN.ESPECIE_COBRANCA ESP ON ESP.ID_ESPECIE_COBRANCA = PEDIDO.ID_ESPECIE_COBRANCA
  JOIN ZAVRO_FIS.EMPRESA EMP ON EMP.CODIGO_EMPRESA = PEDIDO.CODIGO_EMPRESA
  LEFT JOIN ZAVRO.CONFIG_ZAVRO CFG ON true
  LEFT JOIN ZAVRO_FIN.INDICE IND ON IND.CODIGO_INDICE = TP.CODIGO_INDICE
  LEFT JOIN ZAVRO_FIN.CIDADE CID ON CID.ID_CIDADE = EC.ID_CIDADE
  LEFT JOIN ZAVRO_FIN.REGIAO_VENDA RV ON RV.SEQUENCIAL_REGIAO_VENDA = PEDIDO.SEQUENCIAL_REGIAO_VENDA
  LEFT JOIN ZAVRO_VEN.ROMANEIO ROMANEIO ON ROMANEIO.SEQUENCIAL_ROMANEIO = PEDIDO.SEQUENCIAL_ROMANEIO
  LEFT JOIN ZAVRO_VEN.SECAO_COMERCIAL SEC ON SEC.ID_SECAO_COMERCIAL = PEDIDO.ID_SECAO_COMERCIAL
  LEFT JOIN ZAVRO_VEN.PORTO PORTO ON PORTO.SEQUENCIAL_PORTO = PEDIDO.SEQUENCIAL_PORTO
  LEFT JOIN ZAVRO_FIN.CLIENTE CR ON CR.CODIGO_CLIENTE = PEDIDO.CODIGO_CLIENTE_REMESSA
  LEFT JOIN ZAVRO_MAT.NOTA_ENTRADA NE ON NE.SEQUENCIAL_NOTA_ENTRADA = PEDIDO.NOTA_DEVOLUCAO
  LEFT JOIN ZAVRO_VEN.PARAMETROS PAR ON PAR.CODIGO_EMPRESA = PEDIDO.CODIGO_EMPRESA
  LEFT JOIN LATERAL (SELECT NS0.NR_NF, NS0.ESPECIE, NS0.SERIE, NS0.SITUACAO_NF
                       FROM ZAVRO_MAT.NOTA_SAIDA NS0
                      WHERE NS0.SEQUENCIAL_PEDIDO = PEDIDO.SEQUENCIAL_PEDIDO
                      ORDER BY NS0.SEQUENCIAL_NOTA_SAIDA DESC
                      LIMIT 1) NS ON true
  CROSS JOIN LATERAL zavro_ven.pkg_pedido_situacao__totais_pedido(PEDIDO.SEQUENCIAL_PEDIDO,
                                                                  PEDIDO.SEQUENCIAL_TABELA_PRECO) TOT)SQL";

// Branch 1: orders without a sales team. The user sees all orders, or those
// of his regions; and all of them, or only those he typed or whose
// representative is his own entity.
constexpr const char* kVisibilidadeSemEquipe = R"SQL(
 WHERE PEDIDO.ID_EQUIPE_VENDA IS NULL
   AND (FUNC.VISUALIZAR_PEDIDOS = 1
        OR (FUNC.VISUALIZAR_PEDIDOS = 0
            AND EXISTS (SELECT 1 FROM ZAVRO_FIN.REGIAO_USUARIO RU
                         WHERE RU.SEQUENCIAL_REGIAO_VENDA = PEDIDO.SEQUENCIAL_REGIAO_VENDA
                           AND RU.USERNAME = CAST(current_user AS text))))
   AND (FUNC.VISUALIZA_PEDIDOS_USUARIO = 0
        OR (FUNC.VISUALIZA_PEDIDOS_USUARIO = 1
            AND (PEDIDO.USUARIO_DIGITACAO = CAST(current_user AS text) OR REP.ID_ENTIDADE = FUNC.ID_ENTIDADE)))
   AND PEDIDO.SEQUENCIAL_PEDIDO > 0
/*FILTRO*/)SQL";

// Branch 2: orders of a sales team the user belongs to; unless the
// membership shows the team's orders, only those he typed.
constexpr const char* kJuncaoEquipe = R"SQL(
  JOIN ZAVRO_VEN.EQUIPE_VENDA EV ON EV.ID_EQUIPE_VENDA = PEDIDO.ID_EQUIPE_VENDA
  JOIN ZAVRO_VEN.EQUIPE_VENDA_USUARIO EVU ON EVU.ID_EQUIPE_VENDA = PEDIDO.ID_EQUIPE_VENDA
                                          AND EVU.USERNAME = CAST(current_user AS text))SQL";
constexpr const char* kVisibilidadeComEquipe = R"SQL(
 WHERE (EVU.VISUALIZA_PEDIDO_EQUIPE = 1 OR PEDIDO.USUARIO_DIGITACAO = CAST(current_user AS text))
   AND PEDIDO.SEQUENCIAL_PEDIDO > 0
/*FILTRO*/)SQL";

constexpr const char* kNivelDerivado = R"SQL(SELECT M.*,
       zavro_ven.pkg_pedido_situacao__situacao_ped(
         M.FECHADO, M.SITUACAO, M.QUANTIA_ITENS, M.PEDIDO_MIX, M.VALOR_TOTAL, M.PEDIDO_MINIMO,
         M.CORTE_AUTOMATICO_PEDIDO, M.ESPCOB_CLIENTE, M.SITUACAO_SINTEGRA, M.COUNT_EXPEDIDO,
         M.QUANTIDADE_EXPEDIDO, M.QUANTIDADE_PESO) AS SITUACAO_PED,
       CAST(CASE M.SITUACAO_SINTEGRA WHEN 'N' THEN 'Não foi possível consultar...'
                                     WHEN 'H' THEN 'HABILITADO'
                                     WHEN 'B' THEN 'NÃO HABILITADO - VENDA BLOQUEADA!'
                                     WHEN 'F' THEN 'HABILITADO PELO USUÁRIO' END AS varchar)
         AS DESCRICAO_SITUACAO_SINTEGRA,
       zavro_ven.pkg_pedido_situacao__situacao_pedido(M.SITUACAO, M.QUANTIA_ITENS, M.VALOR_TOTAL, M.PEDIDO_MINIMO)
         AS SITUACAO_PEDIDO,
       zavro_ven.pkg_pedido_situacao__condicao_pedido(M.SITUACAO, M.NOTA_SAIDA, M.V_PEDIDO_PLATAFORMA,
                                                      M.DESCONTO_ESPECIAL, M.SEQUENCIAL_ROMANEIO) AS CONDICAO_PEDIDO,
       CAST(to_char(COALESCE(M.DATA_CRIACAO, M.DATA_EMISSAO), 'DD/MM/YYYY HH24:MI:SS') AS varchar)
         AS DATA_CRIACAO_TRATADA
  FROM ()SQL";

// The total as the grid showed it, now as text: the currency's symbol, three
// decimals for dollars and two otherwise, "," for decimals and "." between
// thousands.
constexpr const char* kNivelExterno = R"SQL(SELECT /*PRG# 0263*/ 0 AS SELECIONA, P.*,
       SUM(P.VALOR_TOTAL) OVER () AS VALOR_TOTAL_GERAL,
       SUM(P.PESO) OVER () AS TOTAL_PESO,
       CAST(COUNT(*) OVER () AS numeric) AS TOTAL_PEDIDO,
       1 AS QTD_PEDIDOS,
       CAST(P.SIMBOLO_MOEDA || ' '
            || translate(to_char(P.VALOR_TOTAL, CASE WHEN P.SIMBOLO_MOEDA = 'USD'
                                                     THEN 'FM999,999,999,999,990.000'
                                                     ELSE 'FM999,999,999,999,990.00' END), ',.', '.,')
            AS varchar) AS VALOR_TOTAL_GRID
  FROM ()SQL";

std::string monta_pedidos() {
    std::string sql = kNivelExterno;
    sql += kNivelDerivado;
    sql += kColunasPedido;
    sql += kPesoSemEquipe;
    sql += kJuncoesPedido;
    sql += kVisibilidadeSemEquipe;
    sql += "\n UNION ALL";
    sql += kColunasPedido;
    sql += kPesoComEquipe;
    sql += kJuncoesPedido;
    sql += kJuncaoEquipe;
    sql += kVisibilidadeComEquipe;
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
    std::string lista = "{";
    for (std::size_t i = 0; i < sequenciais_pedido.size(); ++i) {
        if (i > 0) lista += ',';
        lista += data::NumberToSqlText(sequenciais_pedido[i]);
    }
    lista += '}';
    data::TransactionScope bloco(database);
    data::TQuery marca(database);
    marca.SQL.SetText(kMarcaImpressos);
    marca.ParamByName("SEQUENCIAIS").AsString(lista);
    marca.ExecSQL();
    bloco.Commit();
}

}  // namespace pedidos::sql_impressao_pedidos
