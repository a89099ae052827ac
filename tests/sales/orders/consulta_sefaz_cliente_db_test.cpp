// The registry check of an order's customer: each answer of the lookup and
// what it leaves behind, always inside the caller's transaction.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "acoes_lista_fixture.hpp"
#include "platform/data/errors.hpp"
#include "platform/data/query.hpp"
#include "platform/data/transaction_scope.hpp"
#include "platform/rtl/datetime.hpp"
#include "platform/rtl/exceptions.hpp"
#include "sales/approvals/testing/consulta_cadastro_dupla.hpp"
#include "sales/orders/consulta_sefaz_cliente.hpp"

namespace {

using acoeslista::AcoesListaDb;
using aprovacoes::RespostaConsultaCadastro;
using aprovacoes::testing::ConsultaCadastroDupla;

// Rows the check wrote for customer 300, counted on the check's own
// connection (the transaction's rows are visible there only).
std::string Gravado(data::TDatabase& banco) {
    // Both counts come back in one string, occurrences first: "1/2" is one occurrence and two
    // blocks.
    data::TQuery q(banco);
    q.SQL.SetText(
        "SELECT (SELECT count(*) FROM zavro_fin.ocorrencia_cliente WHERE codigo_cliente = 300) || '/' ||"
        "       (SELECT count(*) FROM zavro_fin.historico_bloqueio_cliente WHERE codigo_cliente = 300) AS N");
    q.Open();
    return q.FieldByName("N").AsString();
}

// Each case runs the check in a transaction that is never committed, compares what that connection
// sees with what another one sees, and lets the scope roll back. That leaves the same starting
// rows for the next case. A final run commits, so that the contents of the rows can be read.
TEST_F(AcoesListaDb, RegistryOutcomesAreStatementsOfTheCallersTransaction) {
    struct Caso {
        const char* caso;
        // A function rather than a plain value, so that a case can raise instead of answering.
        std::function<RespostaConsultaCadastro()> resposta;
        const char* situacao;
        const char* gravado;  // occurrences/blocks inside the transaction
    };
    // Besides the plain H and B answers, a registry rejection and a state without service still
    // give H with one occurrence written. An outage, an unknown result code or an exception gives
    // N and writes nothing. Only B adds a block, which makes two with the row already on record.
    const std::vector<Caso> casos = {
        {"enabled", [] { return RespostaConsultaCadastro{0, "<cSit>1</cSit>"}; }, "H", "1/1"},
        {"not enabled", [] { return RespostaConsultaCadastro{1, "<cSit>0</cSit>"}; }, "B", "1/2"},
        {"a rejection the registry answered", [] { return RespostaConsultaCadastro{-1, "<cStat>259</cStat>"}; },
         "H", "1/1"},
        {"a state without registry service", [] { return RespostaConsultaCadastro{2, "<cStat>999</cStat>"}; }, "H",
         "1/1"},
        {"outage", [] { return RespostaConsultaCadastro{aprovacoes::kCadastroNaoConsultado, ""}; }, "N", "0/1"},
        {"time-out", [] { return RespostaConsultaCadastro{aprovacoes::kCadastroNaoConsultado, ""}; }, "N", "0/1"},
        {"a result no lookup gives", [] { return RespostaConsultaCadastro{5, "<x/>"}; }, "N", "0/1"},
        {"the lookup raises",
         []() -> RespostaConsultaCadastro { throw rtl::Exception("falha no gateway"); }, "N", "0/1"},
    };
    // One block already on record, so "0/1" means nothing was added.
    Executa("INSERT INTO zavro_fin.historico_bloqueio_cliente (id_historico_bloqueio, codigo_cliente, tipo)"
            " VALUES (1, 300, 'L')");
    // The fixed date ends up in the stored file name: 7 March 2026 becomes 07032026 after the
    // customer's CNPJ.
    rtl::ScopedClock relogio(std::make_shared<rtl::FixedClock>(rtl::EncodeDateTime(2026, 3, 7, 9, 30, 0, 0)));
    data::TDatabase& banco = ComoUsuario();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        ConsultaCadastroDupla dupla;
        dupla.responde = [&](const ConsultaCadastroDupla::Chamada&) { return c.resposta(); };
        {
            // The scope closes without Commit at the end of this block, and that undoes the rows
            // before the count after it.
            data::TransactionScope gravacao(banco);
            EXPECT_EQ(pedidos::ConsultaSefazCliente(banco, dupla, 1, 300, std::chrono::milliseconds(4000)),
                      c.situacao);
            // Read on the same connection, so the uncommitted rows are counted. The Valor calls
            // below read from outside the transaction and must still find only the seeded block.
            EXPECT_EQ(Gravado(banco), c.gravado);
            // Nothing is committed by the check: other sessions see nothing yet.
            EXPECT_EQ(Valor("SELECT count(*) FROM zavro_fin.ocorrencia_cliente"), "0");
            EXPECT_EQ(Valor("SELECT count(*) FROM zavro_fin.historico_bloqueio_cliente"), "1");
            EXPECT_TRUE(banco.InTransaction());
        }
        EXPECT_EQ(Gravado(banco), "0/1") << "gone with the rollback";
        // An assertion rather than an expectation, because the lines below index the first call.
        // It also shows that a failed lookup is not tried again.
        ASSERT_EQ(dupla.chamadas.size(), 1u);
        EXPECT_EQ(dupla.chamadas[0].CodigoEmpresa, 1);
        EXPECT_EQ(dupla.chamadas[0].CNPJ, "11111111000191");
        EXPECT_EQ(dupla.chamadas[0].UF, "SP");
        EXPECT_EQ(dupla.chamadas[0].TempoLimite, std::chrono::milliseconds(4000));
    }

    // What the rows hold, once committed by the caller.
    ConsultaCadastroDupla dupla;
    // With no responde function set, the double gives this default answer.
    dupla.padrao = {1, "<retConsCad><cSit>0</cSit></retConsCad>"};
    data::TransactionScope gravacao(banco);
    // No time limit is passed here, so the call must carry the default constant checked below.
    EXPECT_EQ(pedidos::ConsultaSefazCliente(banco, dupla, 1, 300), "B");
    gravacao.Commit();
    EXPECT_EQ(dupla.chamadas.at(0).TempoLimite, pedidos::kTempoLimiteConsultaSefazCliente);
    // The answer is stored as bytes and decoded as UTF-8 here, so the text must match the
    // registry's reply exactly. The two dates are only tested for being filled in.
    EXPECT_EQ(Coluna("SELECT concat_ws('|', codigo_cliente, tipo_consulta, tipo_ocorrencia, historico, usuario,"
                     " nome_arquivo, convert_from(arquivo, 'UTF8'), data IS NOT NULL, data_criacao IS NOT NULL)"
                     " FROM zavro_fin.ocorrencia_cliente"),
              std::vector<std::string>{"300|Z|0|Consulta Automática Sefaz|ACOES_VENDEDOR|1111111100019107032026.xml|"
                                       "<retConsCad><cSit>0</cSit></retConsCad>|t|t"});
    // The seeded block has id 1 and is excluded, which leaves the row written by the check.
    EXPECT_EQ(Coluna("SELECT concat_ws('|', codigo_cliente, motivo, tipo, usuario, tipo_motivo, data IS NOT NULL)"
                     " FROM zavro_fin.historico_bloqueio_cliente WHERE id_historico_bloqueio <> 1"),
              std::vector<std::string>{"300|NEGATIVADO - INATIVO NA SEFAZ|B|ACOES_VENDEDOR|7|t"});
}

// Customer 301 gets H without a call to the registry and without an occurrence row, so H alone
// does not prove that a lookup took place.
TEST_F(AcoesListaDb, APersonIsNeverLookedUpAndCountsAsEnabled) {
    data::TDatabase& banco = ComoUsuario();
    ConsultaCadastroDupla dupla;
    EXPECT_EQ(pedidos::ConsultaSefazCliente(banco, dupla, 1, 301), "H");
    EXPECT_TRUE(dupla.chamadas.empty());
    EXPECT_EQ(Valor("SELECT count(*) FROM zavro_fin.ocorrencia_cliente"), "0");
}

// Unlike the rtl::Exception case above, which turns into N, a database connection error must reach
// the caller. Swallowing it would report a registry outcome although the connection is gone.
TEST_F(AcoesListaDb, ALostConnectionDuringTheLookupIsNoRegistryAnswer) {
    data::TDatabase& banco = ComoUsuario();
    ConsultaCadastroDupla dupla;
    dupla.responde = [](const ConsultaCadastroDupla::Chamada&) -> RespostaConsultaCadastro {
        throw data::EDBEngineError(data::kConnectionLostMessage, "08006", {}, {}, true);
    };
    EXPECT_THROW(pedidos::ConsultaSefazCliente(banco, dupla, 1, 300), data::EDBEngineError);
}

}  // namespace
