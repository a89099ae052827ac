// The order detail's credit request: refused without a customer, else a
// request of origin "PD" for the order's customer filed through the
// request editor, whose list is released afterwards.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "detalhe_pedido_fixture.hpp"
#include "sales/approvals/u_solicita_alteracao_limite_credito.hpp"
#include "sales/approvals/u_solicita_alteracao_limite_credito_detalhe.hpp"

namespace {

using aprovacoes::F_Solicita_Alteracao_Limite_Credito;
using aprovacoes::TF_Solicita_Alteracao_Limite_Credito_Detalhe;
using detalhepedido::DetalhePedidoDb;
using forms::testing::ScriptedUser;
using pedidos::TF_DigitacaoPedidoDetalhe;
using ::testing::ElementsAre;

// Adds to the order detail fixture the settings under which the credit button can be used. They
// are written in SetUp, before a test logs in and opens the detail.
class SolicitaCreditoDb : public DetalhePedidoDb {
protected:
    void SetUp() override {
        DetalhePedidoDb::SetUp();
        // The button shows and answers for a user allowed to request credit.
        Executa("UPDATE zavro_ven.parametros SET ativar_controle_anali_credito = 1;"
                "INSERT INTO zavro_ven.permissao_analise_credito (codigo_empresa, usuario, solicitar_credito)"
                " VALUES (1, 'DETALHE_GERENTE', 1)");
    }
};

// The refusal is checked at three levels: the message and focus on screen, the forms that were
// opened, and the rows stored.
TEST_F(SolicitaCreditoDb, WithoutACustomerTheUserIsToldAndNoRequestIsMade) {
    Entra();
    {
        ScriptedUser user;
        Abre(user);
        AbreDetalhe(user, true, [&](TF_DigitacaoPedidoDetalhe& f) {
            // The answer is queued before the click, since the click does not return until its
            // dialog has been answered.
            user.AnswerDialog(forms::mrOk, "É Necessário Selecionar um Cliente Para Solicitar Crédito");
            user.Click(*f.B_SolicitaCredito);
            EXPECT_EQ(user.LastDialog().kind, forms::mtInformation);
            EXPECT_EQ(f.ActiveControl(), f.DBEdit4);
            EXPECT_EQ(F_Solicita_Alteracao_Limite_Credito, nullptr);
            // The last argument says whether leaving asks to save the header: it does here, and
            // does not in the next test, where filing a request leaves the order itself unchanged.
            SaiSemGravar(user, f, true);
        });
        // The detail is the only modal form the user met, so the request editor never opened, not
        // even briefly.
        EXPECT_EQ(user.ModalForms(), std::vector<std::string>{"TF_DigitacaoPedidoDetalhe"});
    }
    EXPECT_EQ(Valor("SELECT count(*) FROM zavro_fin.limite_solicitacao"), "0");
}

// The request is filed from inside the detail, while the order is left without saving; the row
// must exist all the same.
TEST_F(SolicitaCreditoDb, TheOrdersCustomerGetsARequestFromTheOrderOnceTheEditorSavesIt) {
    Entra();
    {
        ScriptedUser user;
        Abre(user);
        AbreDetalhe(user, false, [&](TF_DigitacaoPedidoDetalhe& f) {
            // Registered before the click because the editor is modal: this script runs while the
            // click on the credit button is still in progress, and its own click on B_Grava stores
            // the request.
            user.OnModal<TF_Solicita_Alteracao_Limite_Credito_Detalhe>(
                [&](TF_Solicita_Alteracao_Limite_Credito_Detalhe& editor) {
                    EXPECT_EQ(editor.DBT_RazaoSocial->Caption(), "CASA DE CARNES BOI GORDO LTDA");
                    user.Fill(*editor.DBE_LimiteSolicitado, "15000");
                    user.Fill(*editor.DBM_Motivo, "PEDIDO GRANDE");
                    user.Click(*editor.B_Grava);
                });
            user.Click(*f.B_SolicitaCredito);
            EXPECT_EQ(F_Solicita_Alteracao_Limite_Credito, nullptr) << "the list is released";
            SaiSemGravar(user, f, false);
        });
    }
    // ElementsAre with one string demands exactly one row. concat_ws skips nulls, so a column left
    // empty would shorten the text and fail the match. Customer and origin were not typed in the
    // editor and so must come from the order.
    EXPECT_THAT(Coluna("SELECT concat_ws('|', codigo_cliente, origem, situacao, usuario, valor_solicitado, motivo)"
                       " FROM zavro_fin.limite_solicitacao"),
                ElementsAre("300|PD|P|DETALHE_GERENTE|15000|PEDIDO GRANDE"));
}

}  // namespace
