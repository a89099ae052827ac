// The order's card history in the words the history dialog shows.
#include <gmock/gmock.h>

#include "integration/payment_links/historico_transacao_pagamento.hpp"
#include "tests/integration/payment_links/links_fixture.hpp"

namespace testlinks {
namespace {

class HistoricoTransacaoTest : public LinksDbTest {};

// The keys run against the dates: row 1 has the latest date and must come last, so the order
// cannot come from the key. Rows 3 and 4 share "data" and differ in "data_evento". Reason '99' has
// no entry in the reason table and operation 'X' no wording, and both must come out empty without
// losing the row. Row 6 belongs to order 2 and must not appear.
TEST_F(HistoricoTransacaoTest, OperacoesStatusEMotivosEmPalavrasDoMaisAntigo) {
    Pedido(1);
    Pedido(2);
    exec(
        "INSERT INTO zavro_ven.motivo_autorizacao_pagamento (codigo_resposta, significado) VALUES"
        " ('57', 'Transação não permitida para o cartão');"
        "INSERT INTO zavro_ven.historico_transacao_cartao (id_historico_transacao_cartao, sequencial_pedido, operacao,"
        " data, data_evento, valor, status, motivo) VALUES"
        " (1, 1, 'C', '2024-03-12 09:00', '2024-03-12 09:00', 1234.56, 5, '57'),"
        " (2, 1, 'A', '2024-03-11 10:00', '2024-03-11 10:00', 1234.56, 1, NULL),"
        " (3, 1, 'P', '2024-03-11 12:00', '2024-03-11 11:59', 1234.56, 2, '99'),"
        " (4, 1, 'X', '2024-03-11 12:00', '2024-03-11 12:01', 0, 8, NULL),"
        " (5, 1, 'V', '2024-03-11 12:30', '2024-03-11 12:30', 1000.01, NULL, NULL),"
        " (6, 2, 'F', '2024-03-11 12:30', '2024-03-11 12:30', 5, 7, NULL)");
    data::TQuery consulta(modulo_->Database1);
    links_pagamento::AbreHistoricoTransacaoPagamento(consulta, 1);
    // The amount is read through DisplayText because the field's display format is under test:
    // 1234.56 must show as "1.234,56". The other columns are compared as plain text.
    std::vector<std::string> linhas;
    for (consulta.First(); !consulta.Eof(); consulta.Next())
        linhas.push_back(consulta.FieldByName("OPERACAO").AsString() + "|" + consulta.FieldByName("STATUS").AsString() +
                         "|" + consulta.FieldByName("VALOR").DisplayText() + "|" +
                         consulta.FieldByName("MOTIVO").AsString());
    EXPECT_THAT(linhas, ::testing::ElementsAre(
                            "Pré-Autorização Crédito|Pendente|1.234,56|", "Consulta Pré-Autorização|Pago|1.234,56|",
                            "|Chargeback|0,00|", "Captura de Valor|Chargeback|1.000,01|",
                            "Cancelamento|Cancelado|1.234,56|Transação não permitida para o cartão"));
    // The same query object is opened again for another order. Order 3 has no history, which gives
    // an empty result and not an error.
    links_pagamento::AbreHistoricoTransacaoPagamento(consulta, 3);
    EXPECT_TRUE(consulta.IsEmpty());
}

}  // namespace
}  // namespace testlinks
