// The postal-code lookup against a stand-in IKPLCep service that, like the
// real one, refuses a call without the right SOAPAction or pHashAut: the
// answers it may give, the local tables completed from the first address, and
// postal codes not in the five-dash-three form never sent.
#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "platform/net/soap_call.hpp"
#include "sales/approvals/consulta_cep.hpp"
#include "support/stand_in_server.hpp"
#include "tests/sales/approvals/aprovacoes_fixture.hpp"
#include "tests/sales/approvals/servicos_simulados.hpp"

namespace {

using namespace std::chrono_literals;
using aprovacoes::CepStruct;
using aprovacoes::ConfiguracaoServicoCep;
using aprovacoes::ConsultaCEP;
using testsupport::RecordedRequest;
using testsupport::StandInReply;
using testsupport::StandInServer;
using namespace servicos;

class ConsultaCepTest : public AprovacoesDbTest {
protected:
    // Carries the hash the simulated service accepts; a test that wants a refusal overwrites
    // hashAut afterwards. The two-second limit keeps a silent service from stalling the run.
    ConfiguracaoServicoCep Configuracao(const std::string& servidor) {
        ConfiguracaoServicoCep c;
        c.servidor = servidor;
        c.hashAut = kHash;
        c.tempoLimite = 2000ms;
        return c;
    }
    // Each row becomes one text in a fixed order, so a single vector comparison checks the whole
    // table and an unexpected extra row fails it too.
    std::vector<std::string> Cidades() {
        return column(
            "SELECT id_cidade || '|' || codigo || '|' || descricao || '|' || uf || '|' || "
            "codigo_municipio_ibge FROM zavro_fin.cidade ORDER BY id_cidade");
    }
    std::vector<std::string> Ceps() {
        return column(
            "SELECT cep || '|' || logradouro || '|' || codigo_cidade || '|' || bairro "
            "FROM zavro_fin.cep ORDER BY cep");
    }
    StandInServer servidor_;
};

// One row of the table test. resultado is 0 for an address found, -1 for none and 9 for a failed
// lookup; it has no default, so each row states it.
struct Caso {
    const char* nome;
    std::function<StandInReply(const Chamada&)> responde;
    // When set, the lookup is sent to an address where no server is left, and responde may be
    // null.
    bool semServico = false;
    int resultado;
    bool tabelasCompletadas = false;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in messages instead
// of the raw bytes of the struct.
void PrintTo(const Caso& caso, std::ostream* os) { *os << caso.nome; }

class ConsultaCepCasos : public ConsultaCepTest, public ::testing::WithParamInterface<Caso> {};

TEST_P(ConsultaCepCasos, TheServiceAnswerGivesTheResultAndTheLocalTables) {
    const Caso& caso = GetParam();
    std::string servidor = servidor_.BaseUrl();
    if (caso.semServico) {
        // The server ends with this block and only its address is kept, which gives a local port
        // that was valid a moment ago and now has no listener.
        StandInServer encerrado;
        servidor = encerrado.BaseUrl();
    }
    // The route is set up even for the case without a service; its null responde is not called,
    // because the lookup goes to the other address.
    servidor_.Route("POST", kCaminhoCep, Servico(caso.responde));
    ConsultaCEP cep(Configuracao(servidor));

    EXPECT_EQ(cep.Consulta("78000-000"), caso.resultado);

    // The request is checked only where a server could record it. The caller's 78000-000 must
    // arrive as 78000000, without the dash, and at() throws if a parameter is absent altogether.
    if (!caso.semServico) {
        ASSERT_EQ(servidor_.RequestCount(), 1u);
        const Chamada chamada = LeChamada(servidor_.Requests().front());
        EXPECT_EQ(chamada.operacao, "ConsultaCep");
        EXPECT_EQ(chamada.parametros.at("cep"), "78000000");
        EXPECT_EQ(chamada.parametros.at("pInfo"), aprovacoes::RetornaInfoSessao());
    }
    if (caso.tabelasCompletadas) {
        // The new city takes its id from the sequence, so the expected number is read back rather
        // than fixed. The same number must show up as id_cidade, as codigo, in the postal code's
        // codigo_cidade and in Dados.IDCidade.
        const std::string id = column("SELECT last_value FROM zavro_fin.sq_cidade").at(0);
        EXPECT_EQ(cep.Dados.IDCidade, std::stod(id));
        EXPECT_EQ(cep.Dados.CEP, "78000-000");
        EXPECT_EQ(cep.Dados.CodigoMunicipio, "5103403");
        EXPECT_EQ(cep.Dados.Endereco, "AV. GETÚLIO VARGAS");
        EXPECT_EQ(cep.Dados.Municipio, "CUIABÁ");
        EXPECT_EQ(Cidades(), std::vector<std::string>{id + "|" + id + "|CUIABÁ|MT|5103403"});
        EXPECT_EQ(Ceps(), std::vector<std::string>{"78000-000|AV. GETÚLIO VARGAS|" + id + "|CENTRO"});
    } else {
        // A lookup that finds nothing or fails must leave both tables as empty as it found them,
        // with no half-written city.
        EXPECT_EQ(Cidades(), std::vector<std::string>{});
        EXPECT_EQ(Ceps(), std::vector<std::string>{});
    }
}

// The last argument turns nome into the test's name, so each nome must be unique and made of ASCII
// letters, digits or underscores. The expected results separate an empty list, which is -1, from
// answers that cannot be relied on, which are 9.
INSTANTIATE_TEST_SUITE_P(
    Servico, ConsultaCepCasos,
    ::testing::Values(
        Caso{.nome = "UmEnderecoSoOPrimeiroConta",
             .responde =
                 [](const Chamada&) {
                     // Two addresses are sent, but the table checks allow only the first one's
                     // city and postal code.
                     return StandInReply(200, Enderecos("ConsultaCep", {kCuiaba, kOutro}));
                 },
             .resultado = 0,
             .tabelasCompletadas = true},
        Caso{.nome = "ListaVazia",
             .responde = [](const Chamada&) { return StandInReply(200, Enderecos("ConsultaCep", {})); },
             .resultado = -1},
        Caso{.nome = "CodigoDeMunicipioNaoNumerico",
             .responde =
                 [](const Chamada&) {
                     // The code has letters O where zeros belong, so it cannot be read as a
                     // number. The lookup must then give 9 and write nothing, although the rest of
                     // the address is good.
                     CepStruct e = kCuiaba;
                     e.cod_munic = "51O34O3";
                     return StandInReply(200, Enderecos("ConsultaCep", {e}));
                 },
             .resultado = 9},
        Caso{.nome = "Falha",
             .responde = [](const Chamada&) { return StandInReply(500, Falha("Base de CEP indisponível")); },
             .resultado = 9},
        Caso{.nome = "XmlMalformado",
             .responde = [](const Chamada&) { return StandInReply(200, "<env:Envelope><env:Body><item>"); },
             .resultado = 9},
        Caso{.nome = "ServicoFora", .responde = nullptr, .semServico = true, .resultado = 9},
        // Only an answer that really lists no address is "not found".
        Caso{.nome = "RespostaSemElementoDeRetorno",
             .responde =
                 [](const Chamada&) {
                     return StandInReply(200, Envelope("<n1:ConsultaCepResponse xmlns:n1=\"urn:U_KPL-IKPLCep\">"
                                                       "</n1:ConsultaCepResponse>"));
                 },
             .resultado = 9},
        Caso{.nome = "RespostaDeOutraOperacao",
             .responde = [](const Chamada&) { return StandInReply(200, Enderecos("ConsultaEndereco", {})); },
             .resultado = 9},
        Caso{.nome = "CorpoSemResposta",
             .responde = [](const Chamada&) { return StandInReply(200, Envelope("")); },
             .resultado = 9}),
    [](const ::testing::TestParamInfo<Caso>& info) { return std::string(info.param.nome); });

TEST_F(ConsultaCepTest, APostalCodeNotInTheFiveDashThreeFormIsNotFoundWithoutACall) {
    // The service would answer with a good address, so a code that slipped through would give 0
    // and raise the request count.
    servidor_.Route("POST", kCaminhoCep,
                    Servico([](const Chamada&) { return StandInReply(200, Enderecos("ConsultaCep", {kCuiaba})); }));
    ConsultaCEP cep(Configuracao(servidor_.BaseUrl()));
    // In order: no dash, a dash after four digits, two digits after the dash, empty text, four
    // digits after the dash, and a space in place of the dash.
    for (const char* forma : {"78000000", "7800-0000", "78000-00", "", "78000-0000", "78000 000"}) {
        // A leftover street is planted before each call to show that even a refused code clears
        // Dados, so a caller cannot take the previous address for the new one.
        cep.Dados.Endereco = "anterior";
        EXPECT_EQ(cep.Consulta(forma), -1) << forma;
        EXPECT_EQ(cep.Dados.Endereco, "") << forma;
    }
    EXPECT_EQ(servidor_.RequestCount(), 0u);
}

TEST_F(ConsultaCepTest, AKnownCityIsReusedAndAKnownPostalCodeNeverUpdated) {
    // This city agrees with the service's answer in name, state and municipality code, so the
    // lookup must return its id 40 instead of adding a second row.
    exec(
        "INSERT INTO zavro_fin.cidade (id_cidade, codigo, descricao, uf, codigo_municipio_ibge) "
        "VALUES (40, '40', 'CUIABÁ', 'MT', 5103403)");
    // Street and district differ from the service's on purpose: the caller gets the fresh street,
    // while the stored row must still read RUA ANTIGA and VELHO afterwards.
    exec(
        "INSERT INTO zavro_fin.cep (cep, logradouro, codigo_cidade, bairro) "
        "VALUES ('78000-000', 'RUA ANTIGA', 40, 'VELHO')");
    servidor_.Route("POST", kCaminhoCep,
                    Servico([](const Chamada&) { return StandInReply(200, Enderecos("ConsultaCep", {kCuiaba})); }));
    ConsultaCEP cep(Configuracao(servidor_.BaseUrl()));
    EXPECT_EQ(cep.Consulta("78000-000"), 0);
    EXPECT_EQ(cep.Dados.IDCidade, 40);
    EXPECT_EQ(cep.Dados.Endereco, "AV. GETÚLIO VARGAS") << "the service's street is returned";
    EXPECT_EQ(Cidades(), std::vector<std::string>{"40|40|CUIABÁ|MT|5103403"});
    EXPECT_EQ(Ceps(), std::vector<std::string>{"78000-000|RUA ANTIGA|40|VELHO"});
}

TEST_F(ConsultaCepTest, SessionInformationNamesOurServerDatabaseProcessUserAndSessionUser) {
    // The U: part is the operating system account of the test process, while UC: is the database
    // login role. The returned record belongs to the C library and is not freed here.
    const passwd* conta = getpwuid(geteuid());
    ASSERT_TRUE(conta);
    EXPECT_EQ(aprovacoes::RetornaInfoSessao(), "SR:127.0.0.1 CL:127.0.0.1 DB:" + testsupport::database().name() +
                                                   " U:" + conta->pw_name + " UC:" + kSessao);
}

TEST_F(ConsultaCepTest, TheSearchByAddressSendsItsPartsAndLimitAndListsTheServiceOrder) {
    // The handler copies the call out, so its parts can be checked in the test body once the
    // search has returned.
    Chamada recebida;
    servidor_.Route("POST", kCaminhoCep, Servico([&recebida](const Chamada& chamada) {
                        recebida = chamada;
                        return StandInReply(200, Enderecos("ConsultaEndereco", {kOutro, kCuiaba}));
                    }));
    ConsultaCEP cep(Configuracao(servidor_.BaseUrl()));
    // A limit of 0 has to travel as the text "0" and not be dropped as if it were unset.
    const auto linhas = cep.PesquisaEndereco("GETULIO", "CENTRO", "CUIABA", "MT", 0);
    EXPECT_EQ(recebida.operacao, "ConsultaEndereco");
    EXPECT_EQ(recebida.parametros["endereco"], "GETULIO");
    EXPECT_EQ(recebida.parametros["bairro"], "CENTRO");
    EXPECT_EQ(recebida.parametros["nome_munic"], "CUIABA");
    EXPECT_EQ(recebida.parametros["uf"], "MT");
    EXPECT_EQ(recebida.parametros["limit"], "0");
    // The size is asserted first because the lines below index the list. kOutro was sent first and
    // must come out first, so the search does not sort.
    ASSERT_EQ(linhas.size(), 2u);
    EXPECT_EQ(linhas[0].Cep, "78000-001");
    EXPECT_EQ(linhas[0].Bairro, "PORTO");
    EXPECT_EQ(linhas[1].Municipio, "CUIABÁ");
}

TEST_F(ConsultaCepTest, ASearchRefusedByTheServiceRaisesItsFault) {
    servidor_.Route("POST", kCaminhoCep, Servico([](const Chamada&) { return StandInReply(200, ""); }));
    ConfiguracaoServicoCep errada = Configuracao(servidor_.BaseUrl());
    // With the wrong hash the simulated service refuses the call itself, so the empty reply set up
    // above is not what the lookup gets.
    errada.hashAut = "outro";
    ConsultaCEP cep(errada);
    // The same refusal surfaces in two ways: the search lets the fault reach its caller, while
    // Consulta turns it into result 9.
    EXPECT_THROW(cep.PesquisaEndereco("A", "", "", "MT", 30), net::ESoapFault);
    EXPECT_EQ(cep.Consulta("78000-000"), 9);
}

}  // namespace
