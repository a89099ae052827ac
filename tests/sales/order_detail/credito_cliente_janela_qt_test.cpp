// The customer's situation in a window on Qt's offscreen platform: a branch
// with replicated credit shows the chain's figures in the format, the
// refresh note and its button; a screenshot written into the build tree.
#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>

#include "platform/forms_qt/qt_user.hpp"
#include "tests/platform/forms_qt/qt_test_support.hpp"
#include "tests/sales/captura_janela.hpp"
#include "tests/sales/order_detail/detalhe_pedido_janela_fixture.hpp"

namespace {

using pedidos::TF_DigitacaoPedidoDetalhe;
using testesvendas::Screenshot;

// Both helpers read the Qt widget that the user object holds for a control, not the control's own
// properties, so the test sees what the platform layer rendered.
class CreditoClienteJanelaDb : public detalhepedido::JanelaDb {
protected:
    std::string TextoDe(const forms::TControl& c) {
        auto* rotulo = qobject_cast<QLabel*>(user.WidgetOf(c));
        // A null widget fails the cast just as a widget of another class does; the marker text
        // then shows up in the failed comparison instead of a crash.
        return rotulo != nullptr ? rotulo->text().toStdString() : std::string("<sem rótulo>");
    }
    bool Visivel(const forms::TControl& c) {
        // isVisible() also depends on the parents being shown, so this answers correctly only
        // while the window is open. A control without a widget counts as hidden.
        QWidget* w = user.WidgetOf(c);
        return w != nullptr && w->isVisible();
    }
};

TEST_F(CreditoClienteJanelaDb, ABranchWithReplicatedCreditShowsTheChainsFiguresAndTheRefresh) {
    // Customer 300 has no per-order limit of its own and points through cgc_matriz to customer
    // 310, whose 4000 must appear. Its credit of 10000 less the open title of 12500 gives the
    // balance of -2500.
    Executa(R"SQL(
UPDATE zavro_ven.parametros SET utiliza_limite_credito_rpl = 1;
UPDATE zavro_fin.cliente SET limite_credito = 10000, limite_pedido = 0, cgc = '11111111000191',
       cgc_matriz = '11111111000100' WHERE codigo_cliente = 300;
INSERT INTO zavro_fin.cliente (codigo_cliente, razao_social, cgc, limite_pedido)
VALUES (310, 'MATRIZ', '11111111000100', 4000);
INSERT INTO zavro_fin.titulo_receber (sequencial_titulo_receber, codigo_cliente, valor) VALUES (1, 300, 12500);
)SQL");
    Entra();
    AbreNaJanela();
    ASSERT_EQ(lista->MainTable.RecordCount(), 1);
    std::string limiteRede, saldoRede, nota;
    // Both flags start at the opposite of what is expected, so a callback that did not run fails
    // the test.
    bool limiteProprio = true, atualiza = false;
    // Registered before the form is created below; the callback reads the global pointer only when
    // it runs.
    qtteste::WhenShown(
        qtteste::ShownWindowOf(user, pedidos::F_DigitacaoPedidoDetalhe),
        [&](QWidget& janela) {
            TF_DigitacaoPedidoDetalhe& f = *pedidos::F_DigitacaoPedidoDetalhe;
            QCoreApplication::processEvents();
            limiteRede = TextoDe(*f.dbLimitePedidoR);
            saldoRede = TextoDe(*f.dbSaldoR);
            limiteProprio = Visivel(*f.dbLimitePedidoC);
            atualiza = Visivel(*f.btnAtualizaLimiteCredito);
            nota = f.dbObsAtualizacaoLimiteCredito->Text();
            Screenshot(janela, "janela-detalhe-pedido-credito");
            // The values are copied out before this click, because the form is freed before the
            // expectations run.
            f.B_Sair->Click();
        });
    pedidos::F_DigitacaoPedidoDetalhe = forms::Create<TF_DigitacaoPedidoDetalhe>(lista.get());
    pedidos::F_DigitacaoPedidoDetalhe->AlteraRegistro(lista->MainTable);
    pedidos::F_DigitacaoPedidoDetalhe->Free();
    pedidos::F_DigitacaoPedidoDetalhe = nullptr;

    EXPECT_EQ(limiteRede, "4.000,00");
    EXPECT_EQ(saldoRede, "-2.500,00");
    EXPECT_FALSE(limiteProprio);
    EXPECT_TRUE(atualiza);
    // Only the beginning of the note is compared: rfind with position 0 matches at the start or
    // not at all.
    EXPECT_EQ(nota.rfind("LIMITE ATUALIZADO EM", 0), 0u) << nota;
}

}  // namespace
