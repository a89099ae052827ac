// The one-day registry cache: which rows answer instead of the gateway, which
// are replaced, what the write purges, and one row per pair even when two
// sessions write it at once.
#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <string>
#include <vector>

#include "sales/approvals/consulta_sefaz.hpp"
#include "support/stand_in_server.hpp"
#include "tests/sales/approvals/aprovacoes_fixture.hpp"

namespace {

using namespace std::chrono_literals;
using aprovacoes::ConsultaSefaz;
using testsupport::StandInReply;
using testsupport::StandInServer;

// Digits only, and the same text is used to seed the row and to call Consulta, so both name the
// same cache pair.
constexpr const char* kCnpj = "44555666000199";

// The seeded registry answers say cSit "0" and the gateway says "1", so resultado alone tells who
// answered: 1 is the cache, 0 is the gateway.
struct Guardada {
    const char* nome;
    std::string xml;
    const char* idade;  // how long ago the row was written
    bool perguntaGateway;
    int resultado;
};

class CacheCadastro : public AprovacoesDbTest {
protected:
    void SetUp() override {
        AprovacoesDbTest::SetUp();
        servidor_.Route("GET", "/ManagerAPIWeb/nfe/conscad", StandInReply(200, respostas::UmCadastro("1")));
        Gateway("127.0.0.1", std::to_string(servidor_.Port()));
    }
    // idade is interval text such as "23 hours" and goes into the SQL as it is; the stamp is taken
    // back from the database's own clock, in whole seconds.
    void Guarda(const std::string& cnpj, const std::string& xml, const std::string& idade) {
        exec("INSERT INTO zavro.cache_cadastro (cnpj, uf, xml, data) VALUES (" + testsupport::quote_literal(cnpj) +
             ", 'MT', " + testsupport::quote_literal(xml) + ", localtimestamp(0) - interval '" + idade + "')");
    }
    StandInServer servidor_;
};

TEST_F(CacheCadastro, OnlyAYoungRowWithACStatAnswersOthersAreReplacedByTheFreshAnswer) {
    // 23 and 25 hours lie on either side of the one-day limit. The other three rows are young, so
    // it is their content that makes the lookup ask the gateway again.
    const std::vector<Guardada> casos = {
        {"nova com cStat", respostas::UmCadastro("0"), "23 hours", false, 1},
        {"velha", respostas::UmCadastro("0"), "25 hours", true, 0},
        {"sem cStat", "<retConsCad><xMotivo>sem status</xMotivo></retConsCad>", "1 hour", true, 0},
        {"nova com um status do serviço", respostas::Retorno("108", "Servico Paralisado Momentaneamente"), "1 hour",
         true, 0},
        {"nova sem ser uma resposta do cadastro", "<html><cStat>259</cStat></html>", "1 hour", true, 0},
    };
    for (const Guardada& caso : casos) {
        // Each case starts from an empty cache, since the previous one leaves a row for the same
        // pair.
        exec("DELETE FROM zavro.cache_cadastro");
        Guarda(kCnpj, caso.xml, caso.idade);
        // The server lives through the whole loop and its count keeps growing, so only the
        // difference belongs to this case.
        const std::size_t antes = servidor_.RequestCount();
        ConsultaSefaz consulta(net::TlsSettings{});
        EXPECT_EQ(consulta.Consulta(1, kCnpj, "MT", 2000ms).resultado, caso.resultado) << caso.nome;
        EXPECT_EQ(servidor_.RequestCount() - antes, caso.perguntaGateway ? 1u : 0u) << caso.nome;
        const std::string esperada = caso.perguntaGateway ? respostas::UmCadastro("1") : caso.xml;
        EXPECT_EQ(consulta.XMLCadastro.XML, esperada) << caso.nome;
        // The youngest seeded row is an hour old, so a stamp within the last minute can only come
        // from a new write. Comparing with a one-element vector also fails on a second row.
        EXPECT_EQ(column("SELECT xml || '|' || (data > localtimestamp(0) - interval '1 minute') "
                         "FROM zavro.cache_cadastro"),
                  std::vector<std::string>{esperada + (caso.perguntaGateway ? "|true" : "|false")})
            << caso.nome << ": one row for the pair, stamped anew only when written";
    }
}

TEST_F(CacheCadastro, AWritePurgesRowsFromBeforeMidnightTwoDaysAgoAndKeepsYoungerOnes) {
    // Row 1 sits exactly on midnight two days ago and goes, row 2 is one second younger and stays,
    // row 3 is long past. The limit itself therefore counts as old.
    exec(
        "INSERT INTO zavro.cache_cadastro (cnpj, uf, xml, data) VALUES "
        "('1', 'MT', '<cStat>111</cStat>', date_trunc('day', localtimestamp(0) - interval '2 days')), "
        "('2', 'MT', '<cStat>111</cStat>', date_trunc('day', localtimestamp(0) - interval '2 days') + interval '1 "
        "second'), "
        "('3', 'MT', '<cStat>111</cStat>', localtimestamp(0) - interval '30 days')");
    ConsultaSefaz consulta(net::TlsSettings{});
    // No row exists for this pair, so the lookup asks the gateway and stores the answer; that
    // write is what triggers the purge.
    EXPECT_EQ(consulta.Consulta(1, kCnpj, "MT", 2000ms).resultado, 0);
    EXPECT_EQ(column("SELECT cnpj FROM zavro.cache_cadastro ORDER BY cnpj"), (std::vector<std::string>{"2", kCnpj}));
}

// Runs sql on conn; fails the test on an error.
void Executa(PGconn* conn, const std::string& sql) {
    testsupport::PgResultPtr r(PQexec(conn, sql.c_str()));
    const auto status = PQresultStatus(r.get());
    ASSERT_TRUE(status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) << PQerrorMessage(conn);
}

TEST_F(CacheCadastro, TwoSessionsWritingOnePairAtOnceLeaveOneRow) {
    auto primeira = testcore::ConectaPapel(kSessao);
    auto segunda = testcore::ConectaPapel(kSessao);
    // The open transaction keeps the first row uncommitted, which is what the second session has
    // to run into.
    Executa(primeira.get(), "BEGIN");
    Executa(primeira.get(), "SELECT zavro.grava_cache_cadastro('9', 'MT', '<cStat>111</cStat><a/>')");

    // The second writer meets the first one's uncommitted row and waits for it.
    ASSERT_EQ(PQsendQuery(segunda.get(), "SELECT zavro.grava_cache_cadastro('9', 'MT', '<cStat>111</cStat><b/>')"), 1);
    // PQsendQuery returns without waiting for the result, so this thread is free to watch the
    // blocked backend by its process id.
    const std::string pid = std::to_string(PQbackendPID(segunda.get()));
    bool esperando = false;
    // The loop ends at the first reading that shows a lock wait; the bound of 5000 readings keeps
    // a writer that never blocks from hanging the test.
    for (int leitura = 0; leitura < 5000 && !esperando; ++leitura)
        esperando = column("SELECT count(*) FROM pg_stat_activity WHERE pid = " + pid +
                           " AND wait_event_type = 'Lock'") == std::vector<std::string>{"1"};
    EXPECT_TRUE(esperando) << "the second writer never waited for the first";

    // The commit releases the second writer, whose call can now finish.
    Executa(primeira.get(), "COMMIT");
    testsupport::PgResultPtr resultado(PQgetResult(segunda.get()));
    EXPECT_EQ(PQresultStatus(resultado.get()), PGRES_TUPLES_OK) << PQerrorMessage(segunda.get());
    // libpq reports the end of a command with a null result, so the results are read until one
    // comes.
    while (testsupport::PgResultPtr resto{PQgetResult(segunda.get())}) {
    }
    // The later writer wins: its text with the b element replaces the first one, and no second row
    // appears.
    EXPECT_EQ(column("SELECT xml FROM zavro.cache_cadastro WHERE cnpj = '9' AND uf = 'MT'"),
              std::vector<std::string>{"<cStat>111</cStat><b/>"});
}

}  // namespace
