// An answer full of card and payer data, taken in and refused: none of the
// card number, security code, expiry, holder, payer name, document, e-mail,
// phone, token or API password reaches a log row, a history row, the journal
// or a returned text, while what the log row is for stays readable.
#include <gmock/gmock.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "core/host/diario.hpp"
#include "tests/integration/payment_links/links_fixture.hpp"

namespace testlinks {
namespace {

using links_pagamento::TCieloCheckout;
using ::testing::HasSubstr;
using ::testing::Not;
using testsupport::StandInReply;

class RedacaoTest : public LinksDbTest {
protected:
    void SetUp() override {
        diario_ = ::testing::TempDir() + "links_diario_" + std::to_string(::getpid()) + ".txt";
        ::setenv("DOVR_LIBRARY_JOURNAL", diario_.c_str(), 1);
        biblioteca::IniciaDiario("Dovrantis");
        LinksDbTest::SetUp();
    }
    void TearDown() override {
        LinksDbTest::TearDown();
        std::remove(diario_.c_str());
    }
    std::string Diario() {
        std::ifstream entrada(diario_);
        std::stringstream texto;
        texto << entrada.rdbuf();
        return texto.str();
    }
    // Every text the run left behind that a person could read.
    std::string Rastros(const std::string& resultados) {
        std::string tudo = resultados + "\n" + Diario() + "\n";
        for (const std::string& linha :
             column("SELECT concat_ws(' ', identificador, chave, situacao, json_envio, json_retorno, mensagem_retorno)"
                    " FROM zavro_mat.integracao_log"))
            tudo += linha + "\n";
        for (const std::string& linha :
             column("SELECT concat_ws(' ', h.*) FROM zavro_ven.historico_transacao_cartao h"))
            tudo += linha + "\n";
        return tudo;
    }
    std::string diario_;
};

TEST_F(RedacaoTest, DadosDeCartaoEDoPagadorNaoFicamEmLugarNenhum) {
    exec("UPDATE zavro_mat.integracao_api SET validade_token = NULL");
    Pedido(1);
    provedor_.RegistraLink("lnk-1", "1001", 123456);
    provedor_.Pagamento("lnk-1", "ON-1", "Paid", 123456);
    ComLink(1, "lnk-1", "ON-1", "P");

    std::string resultados;
    std::string retorno;
    TCieloCheckout cliente = Cliente();
    resultados += cliente.ConsultarPagamentoCheckoutOrderNumber("1", retorno) + "\n";
    ASSERT_THAT(retorno, HasSubstr("4111 1111 1111 1111")) << "the provider did send card data";
    // The same document refused: its body travels in the error text.
    const std::string corpo = retorno;
    provedor_.Responde("GET", "api/orders/ON-1", StandInReply(500, corpo, "application/json"));
    resultados += cliente.ConsultarPagamentoCheckoutOrderNumber("1", retorno) + "\n";
    // And once more as a body that is not JSON at all.
    provedor_.Responde("GET", "api/orders/ON-1", StandInReply(502, corpo.substr(0, corpo.size() - 3), "text/plain"));
    resultados += cliente.ConsultarPagamentoCheckoutOrderNumber("1", retorno) + "\n";

    const std::string rastros = Rastros(resultados);
    for (const std::string segredo :
         {"4111 1111 1111 1111", "4111111111111111", "JOAO", "SAURO", "123.456.789-09", "joao.sauro", "example.com",
          "91234-5678", "12/2031", "\"737\"", ProvedorCieloSimulado::kSenha, ProvedorCieloSimulado::kUsuario})
        EXPECT_THAT(rastros, Not(HasSubstr(segredo))) << segredo;
    EXPECT_THAT(rastros, Not(HasSubstr(provedor_.TokenAtual())));
    EXPECT_THAT(rastros, Not(HasSubstr(kTokenGuardado)));

    // What the rows are for stays readable.
    const std::string primeiro =
        Valor("SELECT json_retorno FROM zavro_mat.integracao_log ORDER BY id_integracao_log LIMIT 1");
    for (const char* legivel : {"\"orderNumber\":\"ON-1\"", "\"unitPrice\":123456", "\"brand\":\"Visa\"",
                                "\"authorizationCode\":\"A1B2C3\"", "************1111"})
        EXPECT_THAT(primeiro, HasSubstr(legivel)) << legivel;
    EXPECT_THAT(resultados, HasSubstr("Erro ao executar {"));
    EXPECT_THAT(Diario(), HasSubstr("ConsultarPagamentoCheckoutOrderNumber pedido 1: OK"));
}

TEST_F(RedacaoTest, MensagensELogGuardamUmPedacoLimitadoDoDocumento) {
    const std::string enorme(100000, 'x');
    Pedido(1);
    provedor_.Responde("POST", "api/paymentlinks",
                       StandInReply(500, "{\"detalhe\":\"" + enorme + "\"}", "application/json"));
    std::string retorno;
    TCieloCheckout cliente = Cliente();
    const std::string recusado = cliente.CriarLinkPagamento("1", retorno);
    EXPECT_LT(recusado.size(), 1200u);
    EXPECT_THAT(recusado, HasSubstr("bytes omitidos]"));

    Pedido(2);
    provedor_.Responde("POST", "api/paymentlinks",
                       StandInReply(201,
                                    R"({"id":"lnk-g","shortUrl":"https://cielo.invalid/lnk-g","price":123456,)"
                                    R"("detalhe":")" +
                                        enorme + "\"}",
                                    "application/json"));
    EXPECT_EQ(cliente.CriarLinkPagamento("2", retorno), "OK");
    const std::string logado =
        Valor("SELECT json_retorno FROM zavro_mat.integracao_log ORDER BY id_integracao_log DESC LIMIT 1");
    EXPECT_LT(logado.size(), 32100u);
    EXPECT_THAT(logado, HasSubstr("bytes omitidos]"));
    EXPECT_THAT(logado, HasSubstr(R"("id":"lnk-g")"));
}

}  // namespace
}  // namespace testlinks
