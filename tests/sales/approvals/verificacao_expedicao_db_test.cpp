// The expedition registry check of a load list, with the lookup's test double
// answering per CNPJ: the report (text and colours), the public results, and
// the occurrences, blocks and order situations it leaves in the database.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/data/errors.hpp"
#include "platform/rtl/datetime.hpp"
#include "platform/rtl/format.hpp"
#include "sales/approvals/testing/consulta_cadastro_dupla.hpp"
#include "sales/approvals/verificacao_expedicao.hpp"
#include "tests/sales/approvals/aprovacoes_fixture.hpp"

namespace {

using namespace aprovacoes;
using aprovacoes::testing::ConsultaCadastroDupla;

// Uses bare line feeds on purpose: the stored copy is expected with CR LF and a final line break.
constexpr const char* kRespostaHabilitada = "<retConsCad>\n<cStat>111</cStat>\n</retConsCad>";

// Runs the check without a window or a gateway. Seeded load lists supply the orders, dupla_
// answers the lookups by CNPJ and records them, and the tests read the public results and the rows
// left behind.
class VerificacaoExpedicaoTest : public AprovacoesDbTest {
protected:
    void SetUp() override {
        AprovacoesDbTest::SetUp();
        // NULL and 1 both ask for the check, and only 0 switches it off.
        exec(
            "INSERT INTO zavro_ven.categoria_pedido (sequencial_categoria_pedido, consulta_sit_cliente_sefaz) "
            "VALUES (1, NULL), (2, 0), (3, 1)");
        // The dispatch site matters for list 53: with 'M', only orders whose own local_expedicao
        // is 'L' are checked. List 52 stays without orders.
        exec(
            "INSERT INTO zavro_ven.romaneio (sequencial_romaneio, local_expedicao) "
            "VALUES (50, NULL), (51, 'F'), (52, 'F'), (53, 'M')");
        exec(
            "INSERT INTO zavro_fin.cliente (codigo_cliente, cgc, uf, nome_fantazia, tipo_pessoa) VALUES "
            "(101, '10000000000101', 'MT', 'BLOQUEADA', 'J'), (102, '10200000000', 'MT', 'PESSOA FÍSICA', 'F'), "
            "(103, '10000000000103', 'MT', 'AÇOUGUE HABILITADO', 'J'), (104, '10000000000104', 'GO', NULL, 'J'), "
            "(105, '10000000000105', 'MT', 'REJEITADA', 'J'), (106, '10000000000106', 'MT', 'FORA DO AR', 'J'), "
            "(107, '10000000000107', 'MT', 'FALHA NA GRAVAÇÃO', 'J'), (108, '10000000000108', 'MT', 'SEM CHECAGEM', "
            "'J')");
        // 101: its latest row (latest date, then highest key) blocks it
        exec(
            "INSERT INTO zavro_fin.historico_bloqueio_cliente (id_historico_bloqueio, codigo_cliente, data, tipo) "
            "VALUES (1, 101, localtimestamp(0) - interval '3 days', 'D'), "
            "(2, 101, localtimestamp(0) - interval '1 day', 'D'), (3, 101, localtimestamp(0) - interval '1 day', 'B'), "
            "(4, 103, localtimestamp(0) - interval '1 day', 'D')");
        // List 50 has nine orders but 1009 is of category 2, so eight are checked. Order 1006
        // belongs to company 2, to show that the company passed to the lookup is the order's own.
        // List 53 has one order for each of 'L', 'F' and NULL.
        exec(
            "INSERT INTO zavro_ven.pedido (sequencial_pedido, codigo_empresa, codigo_cliente, "
            "sequencial_categoria_pedido, sequencial_romaneio, local_expedicao) VALUES "
            "(1001, 1, 101, 1, 50, NULL), (1002, 1, 102, 1, 50, NULL), (1003, 1, 103, 3, 50, NULL), "
            "(1004, 1, 104, 1, 50, NULL), (1005, 1, 104, 1, 50, NULL), (1006, 2, 105, 1, 50, NULL), "
            "(1007, 1, 106, 1, 50, NULL), (1008, 1, 107, 1, 50, NULL), (1009, 1, 108, 2, 50, NULL), "
            "(1010, 1, 108, 2, 51, NULL), "
            "(1011, 1, 103, 1, 53, 'L'), (1012, 1, 108, 1, 53, 'F'), (1013, 1, 108, 1, 53, NULL)");

        // Covers four outcomes: enabled, not enabled, rejected and a lookup that throws. A CNPJ
        // not named here, such as that of 106, counts as not consulted.
        dupla_.responde = [](const ConsultaCadastroDupla::Chamada& chamada) -> RespostaConsultaCadastro {
            if (chamada.CNPJ == "10000000000103") return {kCadastroHabilitado, kRespostaHabilitada};
            if (chamada.CNPJ == "10000000000104") return {kCadastroNaoHabilitado, "<cStat>111</cStat><cSit>0</cSit>"};
            if (chamada.CNPJ == "10000000000105") return {kCadastroRejeitado, "<cStat>259</cStat>"};
            if (chamada.CNPJ == "10000000000107") throw data::EDBEngineError("falha simulada", "XX000");
            return {kCadastroNaoConsultado, ""};
        };
    }

    // Writes each report line as colour and text, so that the golden comparison covers both.
    std::vector<std::string> Linhas(const VerificacaoExpedicao& v) {
        std::vector<std::string> linhas;
        for (const TLinhaRelatorio& l : v.Relatorio)
            linhas.push_back(std::string(l.Cor == TCorLinha::Preto   ? "preto "
                                         : l.Cor == TCorLinha::Verde ? "verde "
                                                                     : "vermelho ") +
                             l.Texto);
        return linhas;
    }

    ConsultaCadastroDupla dupla_;
};

TEST_F(VerificacaoExpedicaoTest, ALoadListMixingEveryCaseGivesItsReportResultsAndRows) {
    VerificacaoExpedicao verificacao(dupla_);
    verificacao.romaneioConsulta = 50;
    int andamentos = 0;
    // Counts the progress notifications, on which a window would repaint itself.
    verificacao.OnAndamento = [&] { ++andamentos; };
    verificacao.ConsultaRomaneioSefaz();

    // Twelve lines: three of heading, seven orders, the error line standing in for order 1008, and
    // the closing border. The category 2 order 1009 does not appear.
    EXPECT_EQ(Linhas(verificacao),
              (std::vector<std::string>{
                  "preto +--------+-------------------------------+-----------------+------------+",
                  "preto | PEDIDO | CLIENTE                       | SITUAÇÃO SEFAZ  |  BLOQUEADO |",
                  "preto +--------+-------------------------------+-----------------+------------+",
                  "vermelho |    1001|     101-BLOQUEADA             | NAO CONSULTADO  |     SIM    |",
                  "verde |    1002|     102-PESSOA FÍSICA         | HABILITADO      |     NÃO    |",
                  "verde |    1003|     103-AÇOUGUE HABILITADO    | HABILITADO      |     NÃO    |",
                  "vermelho |    1004|     104-                      | BLOQUEADO       |     SIM    |",
                  "vermelho |    1005|     104-                      | NAO CONSULTADO  |     SIM    |",
                  "verde |    1006|     105-REJEITADA             | ISENTO          |     NÃO    |",
                  "preto |    1007|     106-FORA DO AR            | NAO CONSULTADO  |     NÃO    |",
                  "vermelho ***ERRO NA CONSULTA A SEFAZ***",
                  "preto +--------+-------------------------------+-----------------+------------+",
              }));
    EXPECT_TRUE(verificacao.bloqueado);
    // An entry is added for each blocked order, so 104 is listed twice, for 1004 and 1005.
    EXPECT_EQ(verificacao.sMsg, "101\r104\r104");
    EXPECT_EQ(verificacao.qtdeNaoConsultado, 2) << "106 not reachable, and 107 whose lookup failed: nobody knows";
    EXPECT_EQ(verificacao.LegendaConsulta, "Consultando o Romaneio... 50");
    // The order whose lookup throws advances the bar too, so the position still reaches the
    // maximum.
    EXPECT_EQ(verificacao.ProgressoMaximo, 8);
    EXPECT_EQ(verificacao.ProgressoPosicao, 8);
    EXPECT_EQ(andamentos, 8 + 12) << "one repaint per order and per line";

    // blocked customers and persons never reach the lookup
    std::vector<std::string> consultados;
    for (const auto& c : dupla_.chamadas) {
        consultados.push_back(std::to_string(static_cast<int>(c.CodigoEmpresa)) + " " + c.CNPJ + " " + c.UF);
        // Every lookup carries the same limit of twelve seconds.
        EXPECT_EQ(c.TempoLimite, std::chrono::milliseconds(12000));
    }
    // 104 is asked once: its first order blocks the customer, and the second finds the block.
    EXPECT_EQ(consultados,
              (std::vector<std::string>{"1 10000000000103 MT", "1 10000000000104 GO", "2 10000000000105 MT",
                                        "1 10000000000106 MT", "1 10000000000107 MT"}));

    const std::string hoje = rtl::FormatDateTime("ddmmyyyy", rtl::Now());
    // 107 leaves no occurrence because its lookup threw before there was an answer to store. In
    // the files, line feeds have become CR LF and a final line break has been added, even to
    // answers of a single line. 106 has neither file name nor content.
    EXPECT_EQ(column("SELECT codigo_cliente || '|' || historico || '|' || tipo_consulta || '|' || tipo_ocorrencia "
                     "|| '|' || usuario || '|' || coalesce(nome_arquivo, '-') || '|' || "
                     "coalesce(convert_from(arquivo, 'UTF8'), '-') || '|' || (data = data_criacao) "
                     "FROM zavro_fin.ocorrencia_cliente ORDER BY sequencial_ocorrencia_cliente"),
              (std::vector<std::string>{
                  "103|Consulta Automática Sefaz|Z|0|" + std::string(kSessao) + "|10000000000103" + hoje +
                      ".xml|<retConsCad>\r\n<cStat>111</cStat>\r\n</retConsCad>\r\n|true",
                  "104|Consulta Automática Sefaz|Z|0|" + std::string(kSessao) + "|10000000000104" + hoje +
                      ".xml|<cStat>111</cStat><cSit>0</cSit>\r\n|true",
                  "105|Consulta Automática Sefaz|Z|0|" + std::string(kSessao) + "|10000000000105" + hoje +
                      ".xml|<cStat>259</cStat>\r\n|true",
                  "106|Não foi possível efetuar a consulta na Sefaz no momento da Expedição por problemas com "
                  "conexão na Internet.|Z|0|" +
                      std::string(kSessao) + "|-|-|true",
              }));
    // Seeded history rows have no motivo, so only the block written by the check is compared.
    EXPECT_EQ(column("SELECT codigo_cliente || '|' || tipo || '|' || motivo || '|' || tipo_motivo || '|' || usuario "
                     "FROM zavro_fin.historico_bloqueio_cliente WHERE motivo IS NOT NULL"),
              std::vector<std::string>{"104|B|NEGATIVADO - INATIVO NA SEFAZ|7|" + std::string(kSessao)});
    // "ORDER BY 1" sorts the joined text, which matches numeric order here because the keys in
    // this list have four digits each. Orders of customers already blocked, the failed lookup and
    // the unchecked category keep NULL.
    EXPECT_EQ(column("SELECT sequencial_pedido || ':' || coalesce(situacao_sefaz_expedicao, '-') "
                     "FROM zavro_ven.pedido WHERE sequencial_romaneio = 50 ORDER BY 1"),
              (std::vector<std::string>{"1001:-", "1002:H", "1003:H", "1004:B", "1005:-", "1006:H", "1007:N", "1008:-",
                                        "1009:-"}));
}

// A write that fails after the answer: the order still counts as blocked or
// not consulted unless its customer was known to be releasable, so the list
// never goes to expedition on a failure.
TEST_F(VerificacaoExpedicaoTest, AWriteFailingAfterTheAnswerNeverLetsTheListGoUnchecked) {
    // One failing write per case, with the two results that decide whether the load list may
    // leave.
    struct Caso {
        const char* nome;
        const char* cliente;  // 103 enabled, 104 not enabled, 106 not consulted
        // Placed between the trigger name and EXECUTE FUNCTION, so it has to hold the timing, the
        // event, the table and FOR EACH ROW.
        const char* gatilho;  // table and condition of the failing write
        bool bloqueado;
        // A case that is not blocked must show 1 here, unless the registry had already answered
        // that the customer is enabled.
        double naoConsultados;
    };
    // For 104, a failing occurrence or block history leaves bloqueado false, so the count of 1 is
    // what holds the list. When only the order update fails, the block is already recorded and
    // both results hold it. 103 counts 0, since the answer was good and only its record failed.
    const Caso casos[] = {
        {"not enabled, block history fails", "104",
         "BEFORE INSERT ON zavro_fin.historico_bloqueio_cliente FOR EACH ROW", false, 1},
        {"not enabled, order situation fails", "104", "BEFORE UPDATE ON zavro_ven.pedido FOR EACH ROW", true, 1},
        {"not enabled, occurrence fails", "104", "BEFORE INSERT ON zavro_fin.ocorrencia_cliente FOR EACH ROW", false,
         1},
        {"not consulted, occurrence fails", "106", "BEFORE INSERT ON zavro_fin.ocorrencia_cliente FOR EACH ROW",
         false, 1},
        {"not consulted, order situation fails", "106", "BEFORE UPDATE ON zavro_ven.pedido FOR EACH ROW", false, 1},
        {"enabled, order situation fails", "103", "BEFORE UPDATE ON zavro_ven.pedido FOR EACH ROW", false, 0},
    };
    // Raises whatever the row is, so a single function serves the triggers on three different
    // tables.
    exec("CREATE FUNCTION public.falha_simulada() RETURNS trigger LANGUAGE plpgsql AS "
         "$$ BEGIN RAISE EXCEPTION 'falha simulada'; END $$");
    exec("INSERT INTO zavro_ven.romaneio (sequencial_romaneio) VALUES (60)");
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // The history has to be cleared between cases: a block left for 104 would make the next
        // case skip the lookup and miss the failing write. The row of 101 can stay because no case
        // uses that customer.
        exec("DROP TRIGGER IF EXISTS falha ON zavro_fin.historico_bloqueio_cliente;"
             "DROP TRIGGER IF EXISTS falha ON zavro_ven.pedido;"
             "DROP TRIGGER IF EXISTS falha ON zavro_fin.ocorrencia_cliente;"
             "DELETE FROM zavro_fin.historico_bloqueio_cliente WHERE codigo_cliente <> 101;"
             "DELETE FROM zavro_ven.pedido WHERE sequencial_romaneio = 60");
        // A single order makes the outcome depend on one customer only. It goes in before the
        // trigger is created.
        exec(std::string("INSERT INTO zavro_ven.pedido (sequencial_pedido, codigo_empresa, codigo_cliente, "
                         "sequencial_categoria_pedido, sequencial_romaneio) VALUES (2001, 1, ") +
             caso.cliente + ", 1, 60)");
        exec(std::string("CREATE TRIGGER falha ") + caso.gatilho + " EXECUTE FUNCTION public.falha_simulada()");

        VerificacaoExpedicao verificacao(dupla_);
        verificacao.romaneioConsulta = 60;
        verificacao.ConsultaRomaneioSefaz();
        // Three heading lines, the error line and the closing border. The order itself gets no
        // line.
        ASSERT_EQ(verificacao.Relatorio.size(), 5u);
        EXPECT_EQ(verificacao.Relatorio[3], (TLinhaRelatorio{kErroNaConsultaSefaz, TCorLinha::Vermelho}));
        EXPECT_EQ(verificacao.bloqueado, caso.bloqueado);
        // A customer is named only when the block was recorded, so a failure counted as not
        // consulted leaves the message empty.
        EXPECT_EQ(verificacao.sMsg, caso.bloqueado ? std::string(caso.cliente) : std::string());
        EXPECT_EQ(verificacao.qtdeNaoConsultado, caso.naoConsultados);
    }
}

// Orders of list 50 mix categories with and without the check, and one that needs it is enough for
// a yes.
TEST_F(VerificacaoExpedicaoTest, WhichLoadListsNeedTheCheck) {
    EXPECT_TRUE(RomaneioPossuiConsultaSefaz(50));
    EXPECT_FALSE(RomaneioPossuiConsultaSefaz(51)) << "every category says no";
    EXPECT_FALSE(RomaneioPossuiConsultaSefaz(52)) << "no orders";
}

TEST_F(VerificacaoExpedicaoTest, ALoadListDispatchedFromTheMarketChecksOnlyOrdersShippedFromTheLocalSite) {
    VerificacaoExpedicao verificacao(dupla_);
    verificacao.romaneioConsulta = 53;
    verificacao.ConsultaRomaneioSefaz();
    // Three heading lines, order 1011 and the closing border. Orders 1012 ('F') and 1013 (NULL)
    // are left out of the report and are not looked up either.
    ASSERT_EQ(verificacao.Relatorio.size(), 5u);
    EXPECT_EQ(verificacao.Relatorio[3].Texto.substr(0, 10), "|    1011|");
    EXPECT_EQ(dupla_.chamadas.size(), 1u);
}

TEST_F(VerificacaoExpedicaoTest, ALoadListWithoutOrdersToCheckSaysSoAlone) {
    VerificacaoExpedicao verificacao(dupla_);
    // This list does have an order, 1010, but its category switches the check off, so the
    // selection comes back empty.
    verificacao.romaneioConsulta = 51;
    // Planted leftovers show that a run clears the results of the previous one even when it finds
    // nothing to check.
    verificacao.bloqueado = true;
    verificacao.qtdeNaoConsultado = 3;
    verificacao.sMsg = "9";
    verificacao.ConsultaRomaneioSefaz();
    // The message stands in for the whole report: no heading and no border go with it.
    EXPECT_EQ(verificacao.Relatorio, (std::vector<TLinhaRelatorio>{{kSemPedidosParaConsultar, TCorLinha::Preto}}));
    EXPECT_FALSE(verificacao.bloqueado);
    EXPECT_EQ(verificacao.qtdeNaoConsultado, 0);
    EXPECT_EQ(verificacao.sMsg, "");
}

}  // namespace
