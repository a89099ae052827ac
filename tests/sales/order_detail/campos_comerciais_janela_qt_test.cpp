// The price table typed in a window on Qt's offscreen platform: a table
// neither the customer's nor the representative's is refused with its
// message box and the focus stays in the field; the representative's fills
// the description.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>

#include "platform/forms_qt/qt_text.hpp"
#include "platform/forms_qt/qt_user.hpp"
#include "tests/platform/forms_qt/qt_test_support.hpp"
#include "tests/sales/captura_janela.hpp"
#include "tests/sales/order_detail/detalhe_pedido_janela_fixture.hpp"

namespace {

using pedidos::TF_DigitacaoPedidoDetalhe;
using testesvendas::Screenshot;

class CamposComerciaisJanelaDb : public detalhepedido::JanelaDb {};

// Replaces the edit's text as typed (through the kit's typing entry) and
// tabs away in the window.
void DigitaESai(forms::TDBEdit& campo, QLineEdit& edit, const QString& texto) {
    // The Tab key press is what moves the focus off the field, so the text must already be in
    // place by then.
    campo.SetFocus();
    campo.UserType(forms_qt::S(texto));
    QTest::keyClick(&edit, Qt::Key_Tab);
}

TEST_F(CamposComerciaisJanelaDb, ARefusedPriceTableKeepsTheFocusAndTheRepresentativesFillsTheDescription) {
    // Table 2 is linked to representative 7 and table 3 gets no link here, so typing 3 exercises
    // the refusal and typing 2 the acceptance.
    Executa(R"SQL(
INSERT INTO zavro_ven.tabela_preco (sequencial_tabela_preco, numero_tabela, descricao, tipo_preco, codigo_empresa)
VALUES (2, 2, 'TABELA DO REPRESENTANTE', 'UN', 1), (3, 3, 'TABELA DE NINGUEM', 'UN', 1);
INSERT INTO zavro_ven.tabela_preco_representante (codigo_representante, sequencial_tabela_preco) VALUES (7, 2);
)SQL");
    Entra();
    AbreNaJanela();
    ASSERT_EQ(lista->MainTable.RecordCount(), 1);
    // These results outlive the form, which is freed before the checks. Their starting values fail
    // the expectations at the end, so a callback that never runs cannot pass unnoticed.
    QString aviso;
    bool foco_na_tabela = false;
    std::string descricao;
    // Registered before the form exists; the callback reads the global pointer only when it runs,
    // after the assignment further down.
    qtteste::WhenShown(
        qtteste::ShownWindowOf(user, pedidos::F_DigitacaoPedidoDetalhe),
        [&](QWidget& janela) {
            TF_DigitacaoPedidoDetalhe& f = *pedidos::F_DigitacaoPedidoDetalhe;
            auto* tabela = qobject_cast<QLineEdit*>(user.WidgetOf(*f.DBEdit5));
            ASSERT_NE(tabela, nullptr);
            // Armed before the typing because the message box is modal and has to be answered
            // while the Tab is still being handled. The text is copied before OK closes the box.
            qtteste::WhenShown(qtteste::ModalDialog, [&](QWidget& caixa) {
                if (auto* box = qobject_cast<QMessageBox*>(&caixa)) aviso = box->text();
                qtteste::ClickButton(caixa, "OK");
            });
            DigitaESai(*f.DBEdit5, *tabela, "3");
            QCoreApplication::processEvents();
            // Read before the second entry, since DigitaESai sets the focus itself and would hide
            // a lost one.
            foco_na_tabela = f.DBEdit5->Focused();
            DigitaESai(*f.DBEdit5, *tabela, "2");
            QCoreApplication::processEvents();
            descricao = f.MainTable->FieldByName("DESCRICAO_TABELA_PRECO").AsString();
            Screenshot(janela, "janela-detalhe-pedido-tabela-preco");
            // Cancel drops the pending edit, so the description is read before it; Edit then
            // reopens the record before the exit button is clicked.
            f.MainTable->Cancel();
            f.MainTable->Edit();
            f.B_Sair->Click();
        });
    pedidos::F_DigitacaoPedidoDetalhe = forms::Create<TF_DigitacaoPedidoDetalhe>(lista.get());
    pedidos::F_DigitacaoPedidoDetalhe->AlteraRegistro(lista->MainTable);
    pedidos::F_DigitacaoPedidoDetalhe->Free();
    pedidos::F_DigitacaoPedidoDetalhe = nullptr;
    EXPECT_EQ(forms_qt::S(aviso), "Essa Tabela de Preço não pertence ao Cliente ou ao Representante!");
    EXPECT_TRUE(foco_na_tabela);
    EXPECT_EQ(descricao, "TABELA DO REPRESENTANTE");
}

}  // namespace
