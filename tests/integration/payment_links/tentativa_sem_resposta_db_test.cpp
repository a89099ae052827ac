// A create whose answer never came may have made a link at the provider,
// which cannot find links by the order: the next close asks for nothing and
// says so, until the user releases the order for a new link on purpose. An
// answer that settles the outcome (a link, a refusal, a request that never
// left) leaves the next close free.
#include <gmock/gmock.h>

#include "integration/payment_links/link_pagamento.hpp"
#include "tests/integration/payment_links/links_fixture.hpp"

namespace testlinks {
namespace {

using links_pagamento::LinkPodeExistir;
using links_pagamento::TCieloCheckout;
using testing::HasSubstr;
using testing::StartsWith;
using testsupport::StandInReply;

class TentativaSemRespostaTest : public LinksDbTest {
protected:
    std::string Cria(std::chrono::milliseconds total = 3000ms) {
        std::string retorno;
        TCieloCheckout cliente(modulo_->Database1, Opcoes(total));
        return cliente.CriarLinkPagamento("1", retorno);
    }
    int PedidosDeCriacao() {
        int n = 0;
        for (const auto& r : provedor_.RequisicoesDeOperacao())
            if (r.method == "POST") ++n;
        return n;
    }
    int Registros() { return Conta("SELECT 1 FROM zavro_ven.tentativa_link_pagamento WHERE sequencial_pedido = 1"); }
};

TEST_F(TentativaSemRespostaTest, ProvedorQueRespondeDepoisDoTempoNaoGanhaUmSegundoLink) {
    Pedido(1);
    provedor_.AtrasoNaCriacao(2500ms);
    EXPECT_THAT(Cria(1000ms), HasSubstr("Erro ao executar"));
    ASSERT_EQ(provedor_.CriacoesDoPedido("1001"), 1) << "the provider made the link";
    EXPECT_EQ(CampoPedido(1, "COALESCE(id_link, '-')"), "-");
    EXPECT_EQ(Registros(), 1);

    // The clerk closes again, and again: nothing is asked, the user is told.
    for (int vez = 0; vez < 2; ++vez) {
        const std::string segunda = Cria(1000ms);
        EXPECT_TRUE(LinkPodeExistir(segunda)) << segunda;
        EXPECT_THAT(segunda, StartsWith("A Cielo não respondeu ao pedido de link de pagamento feito em "));
        EXPECT_THAT(segunda, HasSubstr("Verifique no portal da Cielo"));
    }
    EXPECT_EQ(PedidosDeCriacao(), 1);
    EXPECT_EQ(provedor_.CriacoesDoPedido("1001"), 1);
    EXPECT_EQ(LinhasHistorico(1), 0);

    // Released on purpose: the next close asks for a new link, once.
    provedor_.AtrasoNaCriacao(0ms);
    TCieloCheckout cliente = Cliente();
    EXPECT_EQ(cliente.LiberarNovoLinkPagamento("1"), "OK");
    EXPECT_EQ(Registros(), 0);
    EXPECT_EQ(Cria(), "OK");
    EXPECT_EQ(Cria(), "OK");
    EXPECT_EQ(provedor_.CriacoesDoPedido("1001"), 2);
    EXPECT_EQ(CampoPedido(1, "id_link"), provedor_.UltimoLink("1001"));
    EXPECT_EQ(Registros(), 0);
}

struct CasoResposta {
    const char* nome;
    StandInReply resposta;
    bool incerta;  // the next close must not ask again
};
void PrintTo(const CasoResposta& c, std::ostream* os) { *os << c.nome; }

class RespostaDaCriacaoTest : public TentativaSemRespostaTest, public testing::WithParamInterface<CasoResposta> {};

TEST_P(RespostaDaCriacaoTest, SoUmaRespostaQueDizOQueHouveLiberaOProximoFechamento) {
    const CasoResposta& caso = GetParam();
    Pedido(1);
    provedor_.Responde("POST", "api/paymentlinks", caso.resposta);
    EXPECT_NE(Cria(), "OK");
    EXPECT_EQ(Registros(), caso.incerta ? 1 : 0);
    const std::string segunda = Cria();
    EXPECT_EQ(LinkPodeExistir(segunda), caso.incerta) << segunda;
    EXPECT_EQ(PedidosDeCriacao(), caso.incerta ? 1 : 2);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, RespostaDaCriacaoTest,
    testing::Values(
        CasoResposta{"RecusaDoProvedor", StandInReply(400, R"({"message":"price invalido"})", "application/json"),
                     false},
        CasoResposta{"FalhaDoProvedor", StandInReply(500, R"({"message":"erro interno"})", "application/json"), true},
        CasoResposta{"IndisponivelNaFrente", StandInReply(503, "<html>Service Unavailable</html>", "text/html"),
                     true},
        CasoResposta{"LinkIlegivel", StandInReply(201, "<html>ok</html>", "text/html"), true},
        CasoResposta{"ConexaoCortada",
                     StandInReply(201, R"({"id":"lnk-x","shortUrl":"https://cielo.invalid/x"})", "application/json")
                         .DropConnection(),
                     true}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST_F(TentativaSemRespostaTest, PedidoQueNaoSaiuNaoPrendeOPedido) {
    Pedido(1);
    // Nobody listens at the configured address: the request never left.
    exec("UPDATE zavro_mat.integracao_api SET url = 'http://127.0.0.1:9/api/' WHERE id_integracao_api = 7");
    EXPECT_THAT(Cria(), HasSubstr("Erro ao executar"));
    EXPECT_EQ(Registros(), 0);
    exec("UPDATE zavro_mat.integracao_api SET url = " + testsupport::quote_literal(provedor_.Url()) +
         " WHERE id_integracao_api = 7");
    EXPECT_EQ(Cria(), "OK");
    EXPECT_EQ(provedor_.CriacoesDoPedido("1001"), 1);
}

}  // namespace
}  // namespace testlinks
