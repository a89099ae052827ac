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

namespace {

using namespace std::chrono_literals;
using aprovacoes::CepStruct;
using aprovacoes::ConfiguracaoServicoCep;
using aprovacoes::ConsultaCEP;
using testsupport::RecordedRequest;
using testsupport::StandInReply;
using testsupport::StandInServer;

constexpr const char* kHash = "hash-da-instalacao-7f3a";
constexpr const char* kCaminho = "/WS/ConsultaCepWS.dll/soap/IKPLCep";

std::string Envelope(const std::string& corpo) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\" ?><env:Envelope xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
           "xmlns:env=\"http://schemas.xmlsoap.org/soap/envelope/\" "
           "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"><env:Body>" +
           corpo + "</env:Body></env:Envelope>";
}

std::string Falha(const std::string& texto) {
    return Envelope("<env:Fault><faultcode>env:Server</faultcode><faultstring>" + texto + "</faultstring></env:Fault>");
}

std::string Enderecos(const std::string& operacao, const std::vector<CepStruct>& itens) {
    std::string corpo = "<n1:" + operacao +
                        "Response xmlns:n1=\"urn:U_KPL-IKPLCep\" "
                        "env:encodingStyle=\"http://schemas.xmlsoap.org/soap/encoding/\"><return "
                        "xmlns:n2=\"http://schemas.xmlsoap.org/soap/encoding/\" xsi:type=\"n2:Array\" "
                        "n2:arrayType=\"n3:CepStruct[" +
                        std::to_string(itens.size()) + "]\" xmlns:n3=\"urn:ActionWebService\">";
    for (const CepStruct& e : itens) {
        auto campo = [](const char* nome, const std::string& valor) {
            return std::string("<") + nome + " xsi:type=\"xsd:string\">" + valor + "</" + nome + ">";
        };
        corpo += "<item xsi:type=\"n3:CepStruct\">" + campo("cod_munic", e.cod_munic) + campo("cep", e.cep) +
                 campo("endereco", e.endereco) + campo("uf", e.uf) + campo("nome_munic", e.nome_munic) +
                 campo("bairro", e.bairro) + "</item>";
    }
    return Envelope(corpo + "</return></n1:" + operacao + "Response>");
}

// The operation element of a request and its parameters by name.
struct Chamada {
    std::string operacao;
    std::string acao;
    std::map<std::string, std::string> parametros;
};

Chamada LeChamada(const RecordedRequest& pedido) {
    Chamada chamada;
    chamada.acao = pedido.Header("SOAPAction");
    pugi::xml_document documento;
    if (!documento.load_string(pedido.body.c_str())) return chamada;
    pugi::xml_node operacao = net::soap::Elements(net::soap::Child(documento.document_element(), "Body")).at(0);
    chamada.operacao = std::string(net::soap::LocalName(operacao));
    for (pugi::xml_node parametro : net::soap::Elements(operacao))
        chamada.parametros[std::string(net::soap::LocalName(parametro))] = parametro.text().get();
    return chamada;
}

// The service: a wrong SOAPAction or pHashAut is a fault, whatever the test wants answered.
StandInServer::Handler Servico(std::function<StandInReply(const Chamada&)> responde) {
    return [responde](const RecordedRequest& pedido) {
        const Chamada chamada = LeChamada(pedido);
        if (chamada.acao != "\"urn:U_KPL-IKPLCep#" + chamada.operacao + "\"")
            return StandInReply(500, Falha("SOAPAction inválida"));
        const auto hash = chamada.parametros.find("pHashAut");
        if (hash == chamada.parametros.end() || hash->second != kHash)
            return StandInReply(500, Falha("Autenticação recusada"));
        return responde(chamada);
    };
}

const CepStruct kCuiaba{"5103403", "78000000", "AV. GETÚLIO VARGAS", "MT", "CUIABÁ", "CENTRO"};
const CepStruct kOutro{"5103403", "78000001", "RUA DE BAIXO", "MT", "CUIABÁ", "PORTO"};

class ConsultaCepTest : public AprovacoesDbTest {
protected:
    ConfiguracaoServicoCep Configuracao(const std::string& servidor) {
        ConfiguracaoServicoCep c;
        c.servidor = servidor;
        c.hashAut = kHash;
        c.tempoLimite = 2000ms;
        return c;
    }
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

struct Caso {
    const char* nome;
    std::function<StandInReply(const Chamada&)> responde;
    bool semServico = false;
    int resultado;
    bool tabelasCompletadas = false;
};

void PrintTo(const Caso& caso, std::ostream* os) { *os << caso.nome; }

class ConsultaCepCasos : public ConsultaCepTest, public ::testing::WithParamInterface<Caso> {};

TEST_P(ConsultaCepCasos, TheServiceAnswerGivesTheResultAndTheLocalTables) {
    const Caso& caso = GetParam();
    std::string servidor = servidor_.BaseUrl();
    if (caso.semServico) {
        StandInServer encerrado;
        servidor = encerrado.BaseUrl();
    }
    servidor_.Route("POST", kCaminho, Servico(caso.responde));
    ConsultaCEP cep(Configuracao(servidor));

    EXPECT_EQ(cep.Consulta("78000-000"), caso.resultado);

    if (!caso.semServico) {
        ASSERT_EQ(servidor_.RequestCount(), 1u);
        const Chamada chamada = LeChamada(servidor_.Requests().front());
        EXPECT_EQ(chamada.operacao, "ConsultaCep");
        EXPECT_EQ(chamada.parametros.at("cep"), "78000000");
        EXPECT_EQ(chamada.parametros.at("pInfo"), aprovacoes::RetornaInfoSessao());
    }
    if (caso.tabelasCompletadas) {
        const std::string id = column("SELECT last_value FROM zavro_fin.sq_cidade").at(0);
        EXPECT_EQ(cep.Dados.IDCidade, std::stod(id));
        EXPECT_EQ(cep.Dados.CEP, "78000-000");
        EXPECT_EQ(cep.Dados.CodigoMunicipio, "5103403");
        EXPECT_EQ(cep.Dados.Endereco, "AV. GETÚLIO VARGAS");
        EXPECT_EQ(cep.Dados.Municipio, "CUIABÁ");
        EXPECT_EQ(Cidades(), std::vector<std::string>{id + "|" + id + "|CUIABÁ|MT|5103403"});
        EXPECT_EQ(Ceps(), std::vector<std::string>{"78000-000|AV. GETÚLIO VARGAS|" + id + "|CENTRO"});
    } else {
        EXPECT_EQ(Cidades(), std::vector<std::string>{});
        EXPECT_EQ(Ceps(), std::vector<std::string>{});
    }
}

INSTANTIATE_TEST_SUITE_P(
    Servico, ConsultaCepCasos,
    ::testing::Values(
        Caso{.nome = "UmEnderecoSoOPrimeiroConta",
             .responde =
                 [](const Chamada&) {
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
        Caso{.nome = "ServicoFora", .responde = nullptr, .semServico = true, .resultado = 9}),
    [](const ::testing::TestParamInfo<Caso>& info) { return std::string(info.param.nome); });

TEST_F(ConsultaCepTest, APostalCodeNotInTheFiveDashThreeFormIsNotFoundWithoutACall) {
    servidor_.Route("POST", kCaminho,
                    Servico([](const Chamada&) { return StandInReply(200, Enderecos("ConsultaCep", {kCuiaba})); }));
    ConsultaCEP cep(Configuracao(servidor_.BaseUrl()));
    for (const char* forma : {"78000000", "7800-0000", "78000-00", "", "78000-0000", "78000 000"}) {
        cep.Dados.Endereco = "anterior";
        EXPECT_EQ(cep.Consulta(forma), -1) << forma;
        EXPECT_EQ(cep.Dados.Endereco, "") << forma;
    }
    EXPECT_EQ(servidor_.RequestCount(), 0u);
}

TEST_F(ConsultaCepTest, AKnownCityIsReusedAndAKnownPostalCodeNeverUpdated) {
    exec(
        "INSERT INTO zavro_fin.cidade (id_cidade, codigo, descricao, uf, codigo_municipio_ibge) "
        "VALUES (40, '40', 'CUIABÁ', 'MT', 5103403)");
    exec(
        "INSERT INTO zavro_fin.cep (cep, logradouro, codigo_cidade, bairro) "
        "VALUES ('78000-000', 'RUA ANTIGA', 40, 'VELHO')");
    servidor_.Route("POST", kCaminho,
                    Servico([](const Chamada&) { return StandInReply(200, Enderecos("ConsultaCep", {kCuiaba})); }));
    ConsultaCEP cep(Configuracao(servidor_.BaseUrl()));
    EXPECT_EQ(cep.Consulta("78000-000"), 0);
    EXPECT_EQ(cep.Dados.IDCidade, 40);
    EXPECT_EQ(cep.Dados.Endereco, "AV. GETÚLIO VARGAS") << "the service's street is returned";
    EXPECT_EQ(Cidades(), std::vector<std::string>{"40|40|CUIABÁ|MT|5103403"});
    EXPECT_EQ(Ceps(), std::vector<std::string>{"78000-000|RUA ANTIGA|40|VELHO"});
}

TEST_F(ConsultaCepTest, SessionInformationNamesOurServerDatabaseProcessUserAndSessionUser) {
    const passwd* conta = getpwuid(geteuid());
    ASSERT_TRUE(conta);
    EXPECT_EQ(aprovacoes::RetornaInfoSessao(), "SR:127.0.0.1 CL:127.0.0.1 DB:" + testsupport::database().name() +
                                                   " U:" + conta->pw_name + " UC:" + kSessao);
}

TEST_F(ConsultaCepTest, TheSearchByAddressSendsItsPartsAndLimitAndListsTheServiceOrder) {
    Chamada recebida;
    servidor_.Route("POST", kCaminho, Servico([&recebida](const Chamada& chamada) {
                        recebida = chamada;
                        return StandInReply(200, Enderecos("ConsultaEndereco", {kOutro, kCuiaba}));
                    }));
    ConsultaCEP cep(Configuracao(servidor_.BaseUrl()));
    const auto linhas = cep.PesquisaEndereco("GETULIO", "CENTRO", "CUIABA", "MT", 0);
    EXPECT_EQ(recebida.operacao, "ConsultaEndereco");
    EXPECT_EQ(recebida.parametros["endereco"], "GETULIO");
    EXPECT_EQ(recebida.parametros["bairro"], "CENTRO");
    EXPECT_EQ(recebida.parametros["nome_munic"], "CUIABA");
    EXPECT_EQ(recebida.parametros["uf"], "MT");
    EXPECT_EQ(recebida.parametros["limit"], "0");
    ASSERT_EQ(linhas.size(), 2u);
    EXPECT_EQ(linhas[0].Cep, "78000-001");
    EXPECT_EQ(linhas[0].Bairro, "PORTO");
    EXPECT_EQ(linhas[1].Municipio, "CUIABÁ");
}

TEST_F(ConsultaCepTest, ASearchRefusedByTheServiceRaisesItsFault) {
    servidor_.Route("POST", kCaminho, Servico([](const Chamada&) { return StandInReply(200, ""); }));
    ConfiguracaoServicoCep errada = Configuracao(servidor_.BaseUrl());
    errada.hashAut = "outro";
    ConsultaCEP cep(errada);
    EXPECT_THROW(cep.PesquisaEndereco("A", "", "", "MT", 30), net::ESoapFault);
    EXPECT_EQ(cep.Consulta("78000-000"), 9);
}

}  // namespace
