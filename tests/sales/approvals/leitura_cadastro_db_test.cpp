// How the lookup reads a registry answer: the first registration decoded,
// the city by its code when the answer has none, the walk over several
// registrations, and the database failures that leave nobody "enabled".
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "sales/approvals/consulta_sefaz.hpp"
#include "support/stand_in_server.hpp"
#include "tests/sales/approvals/aprovacoes_fixture.hpp"

namespace {

using namespace std::chrono_literals;
using aprovacoes::ConsultaSefaz;
using respostas::Bloco;
using respostas::InfCad;
using testsupport::StandInReply;
using testsupport::StandInServer;

constexpr const char* kCaminho = "/ManagerAPIWeb/nfe/conscad";

class LeituraCadastro : public AprovacoesDbTest {
protected:
    void SetUp() override {
        AprovacoesDbTest::SetUp();
        Gateway("127.0.0.1", std::to_string(servidor_.Port()));
        consulta_.OnProgresso = [this](const std::string& texto) { progresso_.push_back(texto); };
    }
    // Each call replaces the served body and clears the messages, so progresso_.back() belongs to
    // the latest lookup. The state is fixed at MT, which the city test relies on.
    int Consulta(const std::string& resposta, const std::string& cnpj = "44555666000199") {
        servidor_.Route("GET", kCaminho, StandInReply(200, resposta));
        progresso_.clear();
        return consulta_.Consulta(1, cnpj, "MT", 2000ms).resultado;
    }

    // Declared before consulta_, so it is destroyed after it and the lookup never outlives its
    // server.
    StandInServer servidor_;
    ConsultaSefaz consulta_{net::TlsSettings{}};
    std::vector<std::string> progresso_;
};

TEST_F(LeituraCadastro, OneRegistrationIsReadDecodedWithItsPostalCodeHyphenated) {
    EXPECT_EQ(Consulta(respostas::UmCadastro("1")), 0);
    const auto& c = consulta_.XMLCadastro;
    EXPECT_EQ(c.SituacaoCadastro, "1");
    EXPECT_EQ(c.Nome, "FRIGORÍFICO M&M LTDA");
    EXPECT_EQ(c.Fantasia, "BOI \"BOM\"");
    EXPECT_EQ(c.CNPJ, "44555666000199");
    EXPECT_EQ(c.IE, "131234567");
    EXPECT_EQ(c.Endereco, "AV. DAS TORRES, GALPÃO 2");
    EXPECT_EQ(c.Numero, "1200");
    EXPECT_EQ(c.Bairro, "DISTRITO INDUSTRIAL");
    EXPECT_EQ(c.Cidade, "CUIABÁ");
    EXPECT_EQ(c.CEP, "78098-000");
    EXPECT_EQ(c.UF, "MT");
    EXPECT_EQ(c.RegimeApuracao, "NORMAL");
    EXPECT_EQ(c.CNAE, "1011201");
    // The panel joins street, number, district and city with spaces, and puts the state after the
    // city with a hyphen.
    EXPECT_EQ(consulta_.Painel.Nome, "FRIGORÍFICO M&M LTDA");
    EXPECT_EQ(consulta_.Painel.Endereco, "AV. DAS TORRES, GALPÃO 2 1200 DISTRITO INDUSTRIAL CUIABÁ-MT");
    EXPECT_EQ(consulta_.Painel.CEP, "78098-000");
}

// Both cities share code 5108402 and differ in state only. A lookup by code alone could return the
// GO row, so the expected name proves that the state is part of the search.
TEST_F(LeituraCadastro, ACityWithoutNameIsTakenFromItsCodeInItsState) {
    exec(
        "INSERT INTO zavro_fin.cidade (id_cidade, descricao, uf, codigo_municipio_ibge) VALUES "
        "(1, 'VÁRZEA GRANDE', 'MT', 5108402), (2, 'OUTRA UF', 'GO', 5108402)");
    EXPECT_EQ(Consulta(respostas::Retorno("111", "ok", InfCad(Bloco{.xMun = "-", .cMun = "5108402"})), "1"), 0);
    EXPECT_EQ(consulta_.XMLCadastro.Cidade, "VÁRZEA GRANDE");
    // The new CNPJ keeps this call from being answered by the first one's cached reply. An unknown
    // code still gives 0: a missing city does not fail the lookup.
    EXPECT_EQ(Consulta(respostas::Retorno("111", "ok", InfCad(Bloco{.xMun = "-", .cMun = "9999999"})), "2"), 0);
    EXPECT_EQ(consulta_.XMLCadastro.Cidade, "") << "a code without a city leaves it empty";
}

struct Caminho {
    const char* nome;
    std::vector<Bloco> blocos;
    int resultado;
    std::string ieLido;  // IE of the registration left in XMLCadastro
};

// The first case stops at its second block (IE 2, enabled) and never takes the third. The second
// stops at once on the customer's own registration, although it is not enabled, hence 1. The
// stored 13.000.001-1 matches 130000011 because only digits count.
TEST_F(LeituraCadastro, SeveralRegistrationsAreWalkedUntilOneIsEnabledOrTheCustomersOwn) {
    // The customer's own registration, by the digits of its CNPJ.
    exec(
        "INSERT INTO zavro_fin.cliente (codigo_cliente, cgc, inscricao_estadual) "
        "VALUES (900, '44.555.666/0001-99', '13.000.001-1')");
    const std::vector<Caminho> casos = {
        {"a habilitada decide", {{.cSit = "0", .IE = "1"}, {.cSit = "1", .IE = "2"}, {.cSit = "0", .IE = "3"}}, 0, "2"},
        {"a do cliente decide", {{.cSit = "0", .IE = "130000011"}, {.cSit = "0", .IE = "2"}}, 1, "130000011"},
        {"nenhuma decide: a última", {{.cSit = "0", .IE = "1"}, {.cSit = "2", .IE = "2"}}, 1, "2"},
        {"sem registro", {}, 0, ""},
    };
    int n = 0;
    for (const Caminho& caso : casos) {
        std::string blocos;
        for (const Bloco& b : caso.blocos) blocos += InfCad(b);
        // one CNPJ per case, all with the customer's digits, so no case reads another's cache
        const std::string cnpj = "44.555.666/0001-99" + std::string(static_cast<std::size_t>(n++), ' ');
        EXPECT_EQ(Consulta(respostas::Retorno("112", "várias", blocos), cnpj), caso.resultado) << caso.nome;
        EXPECT_EQ(consulta_.XMLCadastro.IE, caso.ieLido) << caso.nome;
        EXPECT_EQ(consulta_.XMLCadastro.SituacaoRetorno, "112") << caso.nome;
    }
}

// The cut falls inside the second block, so its closing tag is gone. The first block is whole and
// enabled and would have decided, yet the result is 9: an incomplete answer is refused as a whole
// and is not cached.
TEST_F(LeituraCadastro, ASecondRegistrationCutShortIsNotConsulted) {
    const std::string inteira = respostas::Retorno("112", "várias", InfCad({.cSit = "1"}) + InfCad({.cSit = "0"}));
    EXPECT_EQ(Consulta(inteira.substr(0, inteira.rfind("<ender>"))), 9);
    EXPECT_EQ(consulta_.XMLCadastro.MotivoRetorno, "Retorno da Sefaz incompleto: bloco infCad sem fechamento");
    EXPECT_EQ(column("SELECT count(*) FROM zavro.cache_cadastro"), std::vector<std::string>{"0"});
}

TEST_F(LeituraCadastro, NoGatewayParametersIsNotConsultedAndAsksNobody) {
    exec("DELETE FROM zavro_nfe.parametros");
    EXPECT_EQ(Consulta(respostas::UmCadastro("1")), 9);
    EXPECT_EQ(consulta_.XMLCadastro.MotivoRetorno, "Parametros NFE não configurado para a empresa");
    EXPECT_EQ(progresso_.back(), "Retorno:  - Parametros NFE não configurado para a empresa");
    EXPECT_EQ(servidor_.RequestCount(), 0u);
}

// Each right is given back before the next pass, so the passes fail for one table at a time. Both
// reads come before the request, which is why the server counts none. The motive carries the
// database's own text.
TEST_F(LeituraCadastro, FailingReadsOfParametersOrCacheAreAFailedConnectionToTheGateway) {
    for (const char* tabela : {"zavro_nfe.parametros", "zavro.cache_cadastro"}) {
        exec(std::string("REVOKE SELECT ON ") + tabela + " FROM zavro_user");
        EXPECT_EQ(Consulta(respostas::UmCadastro("1")), 9) << tabela;
        EXPECT_EQ(progresso_.back(), "Conexão com eDoc falhou") << tabela;
        EXPECT_EQ(consulta_.XMLCadastro.SituacaoRetorno, "") << tabela;
        EXPECT_NE(consulta_.XMLCadastro.MotivoRetorno.find("permission denied"), std::string::npos) << tabela;
        exec(std::string("GRANT SELECT ON ") + tabela + " TO zavro_user");
    }
    EXPECT_EQ(servidor_.RequestCount(), 0u);
}

// Here the gateway has answered with an enabled registration, but the result is still 9 and
// SituacaoRetorno is empty. Unlike a failing read, the last message has the usual "Retorno" form
// with the motive in it.
TEST_F(LeituraCadastro, AFailingCacheWriteLeavesTheAnswerUnusedAndNotConsulted) {
    exec("REVOKE INSERT ON zavro.cache_cadastro FROM zavro_user");
    EXPECT_EQ(Consulta(respostas::UmCadastro("1")), 9);
    EXPECT_EQ(consulta_.XMLCadastro.SituacaoRetorno, "");
    EXPECT_EQ(progresso_.back(), "Retorno:  - " + consulta_.XMLCadastro.MotivoRetorno);
    EXPECT_NE(consulta_.XMLCadastro.MotivoRetorno.find("permission denied"), std::string::npos);
}

}  // namespace
