// The delivery and freight fields in a window on Qt's offscreen platform: the
// order's delivery place shows its labels, and choosing a modality that
// cannot be charged locks "Cobrar Frete do Cliente" and the freight value;
// a screenshot of the freight tab written into the build tree.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "platform/forms_qt/qt_user.hpp"
#include "tests/platform/forms_qt/qt_test_support.hpp"
#include "tests/sales/captura_janela.hpp"
#include "tests/sales/order_detail/detalhe_pedido_janela_fixture.hpp"

namespace {

using pedidos::TF_DigitacaoPedidoDetalhe;
using testesvendas::Screenshot;

// Checks the delivery and freight tabs through actual Qt widgets. SQL seeds order 501, the fixture
// lists it, and a callback handed to WhenShown works the window once it is open. The callback is
// registered before the form exists, so it reaches the form through the global pointer when it
// runs. It copies widget state into locals and leaves the screen; the expectations on those locals
// run after the form is freed.
class CamposEntregaJanelaDb : public detalhepedido::JanelaDb {};

TEST_F(CamposEntregaJanelaDb, ThePlaceShowsItsLabelsAndAnUnchargeableModalityLocksTheFreight) {
    // The order starts with modality 0, the charge ticked and a value of 50, so the later choice
    // of modality 1 has a state to undo.
    Executa(R"SQL(
INSERT INTO zavro_fis.modalidade_frete_nfe (codigo_modalidade_frete, descricao) VALUES
  (0, 'EMITENTE'), (1, 'DESTINATARIO'), (9, 'SEM FRETE');
INSERT INTO zavro_fin.local_entrega (sequencial_local_entrega, codigo_cliente, numero_matricula, endereco_local_entrega,
    bairro_local_entrega, cidade_local_entrega, cep_local_entrega, uf_local_entrega)
VALUES (41, 300, 1, 'RUA A', 'VILA NOVA', 'CAMPINAS', '13000000', 'SP');
UPDATE zavro_ven.parametros SET utiliza_frete_pedido = 1;
UPDATE zavro_rh.funcionario SET visualiza_frete_pedido = 1 WHERE username = 'DETALHE_GERENTE';
UPDATE zavro_ven.pedido SET sequencial_local_entrega = 41, codigo_modalidade_frete = 0, cobrar_frete_venda = 1,
       valor_frete = 50 WHERE sequencial_pedido = 501;
)SQL");
    Entra();
    AbreNaJanela();
    ASSERT_EQ(lista->MainTable.RecordCount(), 1);
    std::string cidade, modalidade;
    // Like the empty strings above, these flags start at the opposite of what is expected below: a
    // widget that is not found leaves its local as it is, and the test fails.
    bool cobrarAntes = false, cobrarHabilitado = true, cobrarMarcado = true, valorSoLeitura = false;
    qtteste::WhenShown(
        qtteste::ShownWindowOf(user, pedidos::F_DigitacaoPedidoDetalhe),
        [&](QWidget& janela) {
            TF_DigitacaoPedidoDetalhe& f = *pedidos::F_DigitacaoPedidoDetalhe;
            f.PageControl1->SetActivePage(f.Tab_LocalEntrega);
            QCoreApplication::processEvents();
            if (auto* rotulo = qobject_cast<QLabel*>(user.WidgetOf(*f.lb_cidade_local_entrega)))
                cidade = rotulo->text().toStdString();

            f.PageControl1->SetActivePage(f.TabFretes);
            QCoreApplication::processEvents();
            auto* cobrar = qobject_cast<QCheckBox*>(user.WidgetOf(*f.chkCobrarFrete));
            auto* combo = qobject_cast<QComboBox*>(user.WidgetOf(*f.dblkModalidadeFrete));
            auto* valor = qobject_cast<QLineEdit*>(user.WidgetOf(*f.edtValorFrete));
            // A plain if, not an ASSERT: a fatal assertion would return from the callback before
            // B_Sair is clicked.
            if (cobrar != nullptr && combo != nullptr && valor != nullptr) {
                // Read before the choice, to show that the loaded order had the box ticked. Qt
                // does not emit activated for a change made in code, so the signal is sent by
                // hand.
                cobrarAntes = cobrar->isChecked();
                // The user chooses "1 - DESTINATARIO" in the list.
                Q_EMIT combo->activated(combo->findText("1 - DESTINATARIO"));
                QCoreApplication::processEvents();
                // Emitting activated does not move the combo's own index, so this text shows that
                // the form took the choice and the display followed.
                modalidade = combo->currentText().toStdString();
                cobrarHabilitado = cobrar->isEnabled();
                cobrarMarcado = cobrar->isChecked();
                valorSoLeitura = valor->isReadOnly();
            }
            Screenshot(janela, "janela-detalhe-pedido-fretes");
            f.PageControl1->SetActivePage(f.Tab_Produto);
            f.MainTable->Cancel();  // leaves without the question
            f.B_Sair->Click();
        });
    // The global must be set before AlteraRegistro, since the callback dereferences it.
    pedidos::F_DigitacaoPedidoDetalhe = forms::Create<TF_DigitacaoPedidoDetalhe>(lista.get());
    pedidos::F_DigitacaoPedidoDetalhe->AlteraRegistro(lista->MainTable);
    pedidos::F_DigitacaoPedidoDetalhe->Free();
    pedidos::F_DigitacaoPedidoDetalhe = nullptr;

    EXPECT_EQ(cidade, "Cidade: CAMPINAS");
    EXPECT_TRUE(cobrarAntes);
    EXPECT_EQ(modalidade, "1 - DESTINATARIO");
    EXPECT_FALSE(cobrarHabilitado);
    EXPECT_FALSE(cobrarMarcado);
    EXPECT_TRUE(valorSoLeitura);
}

}  // namespace
