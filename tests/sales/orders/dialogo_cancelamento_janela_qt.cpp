// The order cancel dialog in a window, driven with Qt's own test events over
// the test cluster: confirming without a reason shows the warning box and
// keeps the window; choosing a reason with the keyboard and confirming
// cancels the order and closes it. The test writes a screenshot of the
// window into the build tree.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QComboBox>
#include <QMessageBox>
#include <QTest>
#include <QToolButton>

#include "dialogos_fixture.hpp"
#include "integration/payment_links/testing/link_pagamento_simulado.hpp"
#include "platform/forms_qt/qt_user.hpp"
#include "sales/orders/u_digitacao_pedido_cancelamento.hpp"
#include "tests/platform/forms_qt/qt_test_support.hpp"
#include "tests/sales/captura_janela.hpp"

namespace {

using links_pagamento::testing::LinkPagamentoSimuladoInstalado;
using links_pagamento::testing::RoteiroLinkPagamento;
using pedidos::TF_DigitacaoPedidoCancelamento;
using ::testing::ElementsAre;

// The scenario gives one order a payment link as well as reasons to choose from, so a single
// confirmation reaches both the simulated payment service and the order table. The script is
// registered before ShowModal and runs while that call blocks. What it sees is stored in locals
// and checked once the dialog has closed. The calls to the payment service are then read from
// roteiro, and the order's final state from the cluster.
constexpr const char* kCenario = R"SQL(
INSERT INTO zavro_fis.empresa (codigo_empresa, razao_social) VALUES (1, 'FRIGORIFICO SERRA AZUL');
INSERT INTO zavro_rh.funcionario (username, cancelar_pedido) VALUES ('CANCELA_JANELA', 1);
INSERT INTO zavro_ven.motivo_cancelamento (sequencial_motivo_cancelamento, descricao) VALUES
  (1, 'MOVIMENTACAO ENTRE EMPRESAS'), (2, 'CLIENTE DESISTIU'), (3, 'PRECO ALTO');
INSERT INTO zavro_fin.especie_cobranca (id_especie_cobranca, descricao, tipo, tipo_integracao_api) VALUES
  (2, 'CARTAO CHECKOUT', 'CT', 1);
INSERT INTO zavro_ven.pedido (sequencial_pedido, numero_pedido, codigo_empresa, situacao, fechado,
                              id_especie_cobranca, id_link, order_number_link)
VALUES (604, 604, 1, 'E', 1, 2, 'L604', 'ON-604');
)SQL";

using testesvendas::Screenshot;

class CancelamentoJanelaDb : public dialogospedido::DialogosDb {
protected:
    // The scenario goes in before the session opens, so the user's row with cancelar_pedido = 1 is
    // already there when CANCELA_JANELA enters.
    void SetUp() override {
        Executa(kCenario);
        Entra("CANCELA_JANELA");
    }
    void TearDown() override {
        // Pending Qt events are delivered while the session is still open, because the base
        // TearDown closes it.
        QCoreApplication::processEvents();
        DialogosDb::TearDown();
    }
};

TEST_F(CancelamentoJanelaDb, AReasonChosenWithTheKeyboardCancelsTheOrderAndNoReasonIsWarned) {
    RoteiroLinkPagamento roteiro;
    // Works on roteiro by reference, so it is declared after it and destroyed before it.
    LinkPagamentoSimuladoInstalado instalado(roteiro);
    forms_qt::QtUser user;
    forms::Owned<TF_DigitacaoPedidoCancelamento> dialogo = forms::CreateOwned<TF_DigitacaoPedidoCancelamento>(nullptr);
    dialogo->pedido = 604;

    QString titulo, aviso;
    QStringList motivos;
    bool ficouAberta = false;
    const auto botao = [&](forms::TControl& b) { return qobject_cast<QToolButton*>(user.WidgetOf(b)); };
    // Registered ahead of ShowModal, which returns only when the dialog closes. The window is
    // looked up through a function because it is not shown yet at this point.
    qtteste::WhenShown([&]() -> QWidget* { return user.WindowOf(*dialogo); }, [&](QWidget& janela) {
        titulo = janela.windowTitle();
        auto* combo = qobject_cast<QComboBox*>(user.WidgetOf(*dialogo->cmbMotivo));
        ASSERT_NE(combo, nullptr);
        for (int i = 0; i < combo->count(); ++i) motivos << combo->itemText(i);

        // Confirming on the blank reason: the warning box, and the window stays.
        qtteste::WhenShown(qtteste::ModalDialog, [&](QWidget& caixa) {
            if (auto* box = qobject_cast<QMessageBox*>(&caixa)) aviso = box->text();
            EXPECT_TRUE(qtteste::ClickButton(caixa, "OK"));
        });
        // The click comes back only after the warning box is dismissed, so the box's handler has
        // to be registered first, and isVisible below tells the state after the warning.
        QTest::mouseClick(botao(*dialogo->btnConfirmar), Qt::LeftButton);
        ficouAberta = janela.isVisible();

        // One step down goes from the blank entry at index 0 to index 1, which is the reason with
        // key 2. The order must end up with that key, not with the index.
        QTest::keyClick(combo, Qt::Key_Down);
        EXPECT_EQ(combo->currentText(), QString("CLIENTE DESISTIU"));
        // Taken before the second confirmation, because that click closes the window.
        Screenshot(janela, "janela-cancelamento-pedido");
        QTest::mouseClick(botao(*dialogo->btnConfirmar), Qt::LeftButton);
    });
    dialogo->ShowModal();

    EXPECT_EQ(titulo, QString::fromUtf8("Motivo Cancelamento Pedido"));
    // Reason 1, MOVIMENTACAO ENTRE EMPRESAS, is in the table but must not be offered.
    EXPECT_EQ(motivos, (QStringList{" ", "CLIENTE DESISTIU", "PRECO ALTO"}));
    EXPECT_EQ(aviso, QString::fromUtf8("É Necessário Informar o Motivo de Cancelamento!"));
    EXPECT_TRUE(ficouAberta);
    // The match is exact and ordered: the transaction is cancelled before the link is deleted, and
    // the first confirmation, without a reason, adds no call.
    EXPECT_THAT(roteiro.Operacoes(), ElementsAre("CancelarTransacao", "ExcluirLinkPagamento"));
    EXPECT_EQ(Valor("SELECT concat_ws('|', situacao, sequencial_motivo_cancelamento) FROM zavro_ven.pedido"
                    " WHERE sequencial_pedido = 604"),
              "C|2");
    EXPECT_TRUE(erros.empty());
}

}  // namespace
