// Two prints at once never take the same document number: the second waits
// for the first's transaction, then takes the next number, whether or not the
// first marked a lot with its own.
#include <gmock/gmock.h>

#include <string>

#include "host/formulario_certificado.hpp"
#include "platform/data/database.hpp"
#include "tests/deliverables/biblioteca_carregada.hpp"

namespace {

using teste_bibliotecas::BibliotecaTest;

struct CasoPrimeiraImpressao {
    const char* nome;
    bool marca_lote;  // a document of products without lots of the company's inspection marks none
};
void PrintTo(const CasoPrimeiraImpressao& c, std::ostream* os) { *os << c.nome; }

class NumeroDocumentoTest : public BibliotecaTest, public ::testing::WithParamInterface<CasoPrimeiraImpressao> {};

TEST_P(NumeroDocumentoTest, DuasImpressoesAoMesmoTempoTomamNumerosSeguidos) {
    testsupport::database().exec(R"SQL(
        INSERT INTO zavro_pcp.lote_entrada (id_lote_entrada, codigo_sif, tipo_documento, numero_documento)
          VALUES (1, '1234', 'C', 41), (2, '1234', NULL, NULL), (3, '1234', 'G', 90);
    )SQL");
    // the first print: takes its number and marks its lot in its transaction
    data::TDatabase banco("Data_Base");
    banco.SetHandle(Conexao());
    banco.StartTransaction();
    EXPECT_EQ(host::ProximoNumeroDocumento("C"), 42);
    if (GetParam().marca_lote)
        Sql("UPDATE zavro_pcp.lote_entrada SET tipo_documento = 'C', numero_documento = 42 WHERE id_lote_entrada = 2");

    // the second, on a connection of its own, asks while the first is open
    testsupport::PgConnPtr outra = testsupport::database().connect_as(kUsuario, senha_);
    ASSERT_TRUE(outra);
    testsupport::PgResultPtr inicio(PQexec(outra.get(), "BEGIN"));
    const char* tipo = "C";
    ASSERT_EQ(PQsendQueryParams(outra.get(), "SELECT zavro_pcp.pkg_certificado__proximo_numero_documento($1)", 1,
                                nullptr, &tipo, nullptr, nullptr, 0),
              1);
    // until it waits for the first print (or has already answered)
    const std::string esta = std::to_string(PQbackendPID(Conexao()));
    const std::string aquela = std::to_string(PQbackendPID(outra.get()));
    while (PQconsumeInput(outra.get()) == 1 && PQisBusy(outra.get()) &&
           testsupport::database().column("SELECT " + esta + " = ANY(pg_blocking_pids(" + aquela + "))").at(0) != "t") {
    }
    // another kind has its own numbers and does not wait
    EXPECT_EQ(testsupport::database().column("SELECT zavro_pcp.pkg_certificado__proximo_numero_documento('G')").at(0),
              "91");
    banco.Commit();

    testsupport::PgResultPtr resposta(PQgetResult(outra.get()));
    ASSERT_EQ(PQresultStatus(resposta.get()), PGRES_TUPLES_OK) << PQerrorMessage(outra.get());
    EXPECT_STREQ(PQgetvalue(resposta.get(), 0, 0), "43");
    while (PGresult* resto = PQgetResult(outra.get())) PQclear(resto);
    testsupport::PgResultPtr fim(PQexec(outra.get(), "COMMIT"));

    // a print that rolls back gives its number back
    banco.StartTransaction();
    EXPECT_EQ(host::ProximoNumeroDocumento("C"), 44);
    banco.Rollback();
    EXPECT_EQ(host::ProximoNumeroDocumento("C"), 44);
}

INSTANTIATE_TEST_SUITE_P(Casos, NumeroDocumentoTest,
                         ::testing::Values(CasoPrimeiraImpressao{"PrimeiraMarcaSeuLote", true},
                                           CasoPrimeiraImpressao{"PrimeiraNaoMarcaLote", false}),
                         [](const auto& info) { return std::string(info.param.nome); });

}  // namespace
