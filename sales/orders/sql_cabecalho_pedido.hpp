#pragma once
// The parts of the order header query that the order list (MainTable) and
// the order print dialog (Q_Pedidos) both read: the same order, customer,
// registry and totals columns, the same joins and the same two visibility
// branches. Each statement joins them with its own columns in between; a
// part that ends inside a column line says so, and the statement goes on on
// that line. The union of the two branches needs the columns identical, so
// each statement lists them once and uses the list in both branches.
#include <string_view>

namespace pedidos::sql_cabecalho_pedido {

// The order's own columns, from the key to the origin order (the line goes
// on).
inline constexpr std::string_view kColunasDoPedido = R"SQL(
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
       PEDIDO.CARTAO_SITUACAO, PEDIDO.SEQUENCIAL_PEDIDO_ORIGEM,)SQL";

// The four discounts summed, the card situation in words and the
// representative's entity code (the line goes on).
inline constexpr std::string_view kDescontosECartao = R"SQL(
       COALESCE(PEDIDO.DESCONTO_CONCEDIDO, 0) + COALESCE(PEDIDO.DESCONTO_ESPECIAL, 0)
         + COALESCE(PEDIDO.DESCONTO_FINANCEIRO, 0) + COALESCE(PEDIDO.DESCONTO_PROMOCIONAL, 0) AS TOTAL_DESCONTOS,
       CAST(CASE PEDIDO.CARTAO_SITUACAO WHEN 'P' THEN 'Aguardando Aprovação Financeira'
                                        WHEN 'A' THEN 'Financeiro Aprovado'
                                        WHEN 'R' THEN 'Financeiro Reprovado'
                                        WHEN 'C' THEN 'Aprovação Cancelado' END AS varchar) AS DESCRICAO_CARTAO_SITUACAO,
       ER.CODIGO_ENTIDADE AS CODIGO_ENTIDADE_REPRESENTANTE,)SQL";

// The load list's seal, the commercial section, the port, the consignee, the
// re-invoicing mark and the returned invoice.
inline constexpr std::string_view kRomaneioADevolucao = R"SQL(
       ROMANEIO.NUMERO_LACRE, ROMANEIO.EXPEDIDO AS ROM_EXPEDIDO,
       SEC.DESCRICAO AS DESCRICAO_SECAO_COMERCIAL, PORTO.DESCRICAO AS DESCRICAO_PORTO,
       CR.RAZAO_SOCIAL AS RAZAO_CLIENTE_REMESSA,
       CASE WHEN EXISTS (SELECT 1 FROM ZAVRO_VEN.BOLETIM_PEDIDO_REFATURADO BPR
                          WHERE BPR.SEQUENCIAL_PEDIDO = PEDIDO.SEQUENCIAL_PEDIDO) THEN 1 ELSE 0 END AS PEDIDO_REFATURADO,
       NE.NR_NF AS NRO_NOTA_DEV,
       CAST(CASE WHEN NE.SEQUENCIAL_NOTA_ENTRADA IS NOT NULL
                 THEN 'Nota: ' || COALESCE(CAST(trim_scale(NE.NR_NF) AS text), '')
                      || ' Série: ' || COALESCE(NE.SERIE, '') END AS varchar) AS DESC_ENTRADA_DEV,)SQL";

// The customer's tax region, looked up per order, and the company's
// automatic cut.
inline constexpr std::string_view kRegiaoUfECorte = R"SQL(
       (SELECT max(UF.CODIGO_REGIAO_UF) FROM ZAVRO_MAT.ESTADO UF WHERE UF.UF = CLI.UF) AS CODIGO_REGIAO_UF,
       COALESCE(PAR.CORTE_AUTOMATICO_PEDIDO, 0) AS CORTE_AUTOMATICO_PEDIDO,)SQL";

// The totals' counts, the mix still to go, the invoices, the minimum order,
// the platform mark, the customer's payment kinds and the mix rule.
inline constexpr std::string_view kContagensEMix = R"SQL(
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

// The joins of the registers. FUNCIONARIO is an inner join: a user without
// an employee row sees no order.
inline constexpr std::string_view kJuncoesCadastros = R"SQL(
  FROM ZAVRO_VEN.PEDIDO PEDIDO
  JOIN ZAVRO_RH.FUNCIONARIO FUNC ON FUNC.USERNAME = CAST(session_user AS text)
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
  LEFT JOIN ZAVRO_VEN.PARAMETROS PAR ON PAR.CODIGO_EMPRESA = PEDIDO.CODIGO_EMPRESA)SQL";

// The order's totals, from the server function the situation rules share.
inline constexpr std::string_view kTotaisPedido = R"SQL(
  CROSS JOIN LATERAL zavro_ven.pkg_pedido_situacao__totais_pedido(PEDIDO.SEQUENCIAL_PEDIDO,
                                                                  PEDIDO.SEQUENCIAL_TABELA_PRECO) TOT)SQL";

// Branch 1: orders without a sales team. The user sees all orders, or those
// of his regions; and all of them, or only those he typed or whose
// representative is his own entity (the representative's ID_ENTIDADE).
inline constexpr std::string_view kVisibilidadeSemEquipe = R"SQL(
 WHERE PEDIDO.ID_EQUIPE_VENDA IS NULL
   AND (FUNC.VISUALIZAR_PEDIDOS = 1
        OR (FUNC.VISUALIZAR_PEDIDOS = 0
            AND EXISTS (SELECT 1 FROM ZAVRO_FIN.REGIAO_USUARIO RU
                         WHERE RU.SEQUENCIAL_REGIAO_VENDA = PEDIDO.SEQUENCIAL_REGIAO_VENDA
                           AND RU.USERNAME = CAST(session_user AS text))))
   AND (FUNC.VISUALIZA_PEDIDOS_USUARIO = 0
        OR (FUNC.VISUALIZA_PEDIDOS_USUARIO = 1
            AND (PEDIDO.USUARIO_DIGITACAO = CAST(session_user AS text) OR REP.ID_ENTIDADE = FUNC.ID_ENTIDADE))))SQL";

// Branch 2: orders of a sales team the user belongs to; unless the
// membership shows the team's orders, only those he typed. The user's teams
// are read once, as arrays: joined per order instead, the planner took the
// membership for a single row and ran the whole header join once per team.
inline constexpr std::string_view kJuncaoEquipe = R"SQL(
  JOIN ZAVRO_VEN.EQUIPE_VENDA EV ON EV.ID_EQUIPE_VENDA = PEDIDO.ID_EQUIPE_VENDA)SQL";

inline constexpr std::string_view kVisibilidadeComEquipe = R"SQL(
 WHERE (PEDIDO.ID_EQUIPE_VENDA = ANY (ARRAY(SELECT EVU.ID_EQUIPE_VENDA FROM ZAVRO_VEN.EQUIPE_VENDA_USUARIO EVU
                                            WHERE EVU.USERNAME = CAST(session_user AS text)
                                              AND EVU.VISUALIZA_PEDIDO_EQUIPE = 1))
        OR (PEDIDO.USUARIO_DIGITACAO = CAST(session_user AS text)
            AND PEDIDO.ID_EQUIPE_VENDA = ANY (ARRAY(SELECT EVU.ID_EQUIPE_VENDA
                                                      FROM ZAVRO_VEN.EQUIPE_VENDA_USUARIO EVU
                                                     WHERE EVU.USERNAME = CAST(session_user AS text))))))SQL";

// The level over the union: the situations the server derives from the
// listed columns.
inline constexpr std::string_view kSituacoesDerivadas = R"SQL(SELECT M.*,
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
                                                      M.DESCONTO_ESPECIAL, M.SEQUENCIAL_ROMANEIO) AS CONDICAO_PEDIDO,)SQL";

// The creation moment as text, and the union below.
inline constexpr std::string_view kDataCriacaoTratada = R"SQL(
       CAST(to_char(COALESCE(M.DATA_CRIACAO, M.DATA_EMISSAO), 'DD/MM/YYYY HH24:MI:SS') AS varchar)
         AS DATA_CRIACAO_TRATADA
  FROM ()SQL";

}  // namespace pedidos::sql_cabecalho_pedido
