// The double the screens' tests install in place of the link client.
#include "integration/payment_links/testing/link_pagamento_simulado.hpp"

#include <gmock/gmock.h>

#include "integration/payment_links/cielo_checkout.hpp"
#include "platform/rtl/exceptions.hpp"

namespace links_pagamento::testing {
namespace {

using ::testing::ElementsAre;

TEST(LinkPagamentoSimulado, InstaladoAtendeComORoteiroEDepoisVoltaOClienteReal) {
    RoteiroLinkPagamento roteiro;
    std::vector<std::string> efeitos;
    // A scripted reply holds the result, the text left in retorno, an exception message and an
    // effect. A non-empty message makes the call throw; the effect is called with the order's key.
    roteiro.Responde("ConsultarPagamentoIDLink", {"OK", R"({"orders":[{"orderNumber":"ON-5"}]})", "", {}});
    roteiro.Responde("CancelarTransacao", {"recusado", "", "", [&](const std::string& p) { efeitos.push_back(p); }});
    roteiro.Responde("ExcluirLinkPagamento", {"", "", "falha de rede", {}});
    {
        // The double is in force while this object lives. The inner block ends it, so the factory
        // call at the end of the test must give a real TCieloCheckout again.
        LinkPagamentoSimuladoInstalado instalado(roteiro);
        std::string retorno;
        EXPECT_EQ(CriaLinkPagamento()->ConsultarPagamentoIDLink("5", retorno), "OK");
        EXPECT_EQ(CriaLinkPagamento()->getCamposJsonString(retorno, "orderNumber"), "ON-5");
        EXPECT_EQ(CriaLinkPagamento()->CancelarTransacao("5", retorno), "recusado");
        EXPECT_THROW(CriaLinkPagamento()->ExcluirLinkPagamento("5", retorno), rtl::Exception);
        // No reply was scripted for this operation, and the double answers "OK" by default.
        EXPECT_EQ(CriaLinkPagamento()->CriarLinkPagamento("6", retorno), "OK");
    }
    EXPECT_THAT(roteiro.Operacoes(), ElementsAre("ConsultarPagamentoIDLink", "getCamposJsonString", "CancelarTransacao",
                                                 "ExcluirLinkPagamento", "CriarLinkPagamento"));
    // Each of the five factory calls in the block made its own instance, yet all record into the
    // one script, which is therefore declared outside the block.
    EXPECT_EQ(roteiro.Instancias(), 5);
    EXPECT_THAT(efeitos, ElementsAre("5"));
    EXPECT_NE(dynamic_cast<TCieloCheckout*>(CriaLinkPagamento().get()), nullptr);
}

}  // namespace
}  // namespace links_pagamento::testing
