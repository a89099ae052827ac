// The cancel dialog's four calls (payments of the link, its order number,
// void, delete) run inside the caller's transaction: rolled back, they leave
// the order's link columns and history as they were, while the log keeps the
// calls; committed, they leave the link voided and deleted.
#include <gmock/gmock.h>

#include "tests/integration/payment_links/links_fixture.hpp"

namespace testlinks {
namespace {

using links_pagamento::TCieloCheckout;
using ::testing::ElementsAre;

class CancelamentoTest : public LinksDbTest {
protected:
    void SetUp() override {
        LinksDbTest::SetUp();
        Pedido(1);
        provedor_.RegistraLink("lnk-1", "1001", 123456);
        provedor_.Pagamento("lnk-1", "ON-1", "Authorized", 123456);
        ComLink(1, "lnk-1", "", "P");
        Historico(1, "A", 1234.56, "LOCALTIMESTAMP(0) + interval '10 days'");
    }
    // The dialog's link step as it drives the client: a new client for each
    // operation, the order number taken from the payments' answer.
    void PassoDoLink() {
        std::string retorno;
        std::string orderNumber;
        {
            TCieloCheckout cliente = Cliente();
            if (cliente.ConsultarPagamentoIDLink("1", retorno) == "OK")
                orderNumber = cliente.getCamposJsonString(retorno, "orderNumber");
        }
        EXPECT_EQ(orderNumber, "ON-1");
        {
            TCieloCheckout cliente = Cliente();
            EXPECT_EQ(cliente.CancelarTransacao("1", retorno), "OK");
        }
        TCieloCheckout cliente = Cliente();
        EXPECT_EQ(cliente.ExcluirLinkPagamento("1", retorno), "OK");
    }
    std::string ColunasDoLink() {
        return CampoPedido(1,
                           "COALESCE(id_link, '-') || '|' || COALESCE(url_link, '-') || '|' ||"
                           " COALESCE(order_number_link, '-') || '|' || situacao || '|' || cartao_situacao");
    }
    std::vector<std::string> Log() {
        return column(
            "SELECT identificador || ' ' || r.nome_recurso FROM zavro_mat.integracao_log l"
            " JOIN zavro_mat.integracao_recurso r USING (id_integracao_recurso) ORDER BY id_integracao_log");
    }
};

TEST_F(CancelamentoTest, CancelamentoDesfeitoDeixaOLinkComoEstavaEOLogGuardaAsChamadas) {
    // A token refreshed during the cancel is kept too.
    exec("UPDATE zavro_mat.integracao_api SET validade_token = NULL");
    const std::string antes = ColunasDoLink();
    modulo_->Database1.StartTransaction();
    PassoDoLink();
    EXPECT_EQ(ColunasDoLink(), antes) << "nothing is visible outside the caller's transaction";
    modulo_->Database1.Rollback();

    EXPECT_EQ(ColunasDoLink(), antes);
    EXPECT_EQ(LinhasHistorico(1), 1);
    EXPECT_THAT(Log(), ElementsAre("CONSULTA ConsultarPagamentoIDLink", "ALTERAÇÃO CancelarTransacao",
                                   "EXCLUSÃO ExcluirLinkPagamento"));
    EXPECT_EQ(Valor("SELECT token FROM zavro_mat.integracao_api"), provedor_.TokenAtual());
    const auto enviadas = provedor_.RequisicoesDeOperacao();
    ASSERT_EQ(enviadas.size(), 3u);
    EXPECT_EQ(enviadas[1].target, "/api/orders/ON-1/void");
}

TEST_F(CancelamentoTest, CancelamentoConfirmadoDeixaOPagamentoAnuladoEOLinkExcluido) {
    modulo_->Database1.StartTransaction();
    PassoDoLink();
    modulo_->Database1.Commit();
    EXPECT_EQ(ColunasDoLink(), "-|-|ON-1|A|C");
    EXPECT_EQ(column("SELECT operacao || '/' || status FROM zavro_ven.historico_transacao_cartao"
                     " ORDER BY id_historico_transacao_cartao"),
              (std::vector<std::string>{"A/1", "P/7", "C/5", "C/5"}));
    // Run again, the step finds nothing left to do at the provider.
    std::string retorno;
    TCieloCheckout cliente = Cliente();
    EXPECT_EQ(cliente.CancelarTransacao("1", retorno), "A Transação já está cancelado no sistema Cielo, Verifique.");
    EXPECT_EQ(cliente.ExcluirLinkPagamento("1", retorno), "ID Link Checkout Cielo não localizado, Verifique.");
    EXPECT_EQ(provedor_.RequisicoesDeOperacao().size(), 3u);
}

}  // namespace
}  // namespace testlinks
