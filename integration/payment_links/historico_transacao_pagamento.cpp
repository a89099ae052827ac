/*
 * Runs the one query behind an order's card history: the SQL turns stored codes into words, and
 * the opening function points the caller's query object at it, binds the order and formats the
 * amount.
 */
#include "integration/payment_links/historico_transacao_pagamento.hpp"

namespace links_pagamento {

// An operation letter outside the CASE comes out null, while the status has an ELSE for codes
// beyond 1 to 7. The LEFT JOIN keeps a history row whose answer code has no meaning on file, with
// MOTIVO null.
const char* const kSqlHistoricoTransacaoPagamento =
    "SELECT CASE HTC.OPERACAO WHEN 'A' THEN 'Pré-Autorização Crédito' WHEN 'C' THEN 'Cancelamento'"
    "                         WHEN 'P' THEN 'Consulta Pré-Autorização' WHEN 'F' THEN 'Consulta Faturamento'"
    "                         WHEN 'V' THEN 'Captura de Valor' END AS OPERACAO,"
    "       HTC.DATA, HTC.DATA_EVENTO, HTC.VIGENCIA_AUTORIZACAO, HTC.VALOR,"
    "       CASE HTC.STATUS WHEN 1 THEN 'Pendente' WHEN 2 THEN 'Pago' WHEN 3 THEN 'Negado' WHEN 4 THEN 'Expirado'"
    "                       WHEN 5 THEN 'Cancelado' WHEN 6 THEN 'Não Finalizado' WHEN 7 THEN 'Autorizado'"
    "                       ELSE 'Chargeback' END AS STATUS,"
    "       M.SIGNIFICADO AS MOTIVO"
    "  FROM ZAVRO_VEN.HISTORICO_TRANSACAO_CARTAO HTC"
    "  LEFT JOIN ZAVRO_VEN.MOTIVO_AUTORIZACAO_PAGAMENTO M ON HTC.MOTIVO = M.CODIGO_RESPOSTA"
    " WHERE HTC.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO"
    " ORDER BY HTC.DATA, HTC.DATA_EVENTO";

void AbreHistoricoTransacaoPagamento(data::TQuery& consulta, double sequencialPedido) {
    consulta.Close();
    consulta.SQL.SetText(kSqlHistoricoTransacaoPagamento);
    consulta.ParamByName("SEQUENCIAL_PEDIDO").AsFloat(sequencialPedido);
    consulta.Open();
    consulta.FieldByName("VALOR").DisplayFormat = ",0.00";
}

}  // namespace links_pagamento
