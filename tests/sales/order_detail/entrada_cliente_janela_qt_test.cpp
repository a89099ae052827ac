// The customer entry in a window on Qt's offscreen platform: a new order's
// customer typed and tabbed away from fills the header (name, category,
// price table) on screen; a screenshot written into the build tree.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "platform/forms_qt/qt_user.hpp"
#include "tests/platform/forms_qt/qt_test_support.hpp"
#include "tests/sales/captura_janela.hpp"
#include "tests/sales/order_detail/detalhe_pedido_janela_fixture.hpp"
#include "tests/sales/order_detail/entrada_cliente_fixture.hpp"

namespace {

using pedidos::TF_DigitacaoPedidoDetalhe;

// Types a customer into the real edit widget of a new order and reads the result from the labels
// on screen, so the path from key press through the exit rules to the painted text is covered. The
// callback is registered first and runs while NovoRegistro has the window open; it stores what it
// sees in local variables, closes the screen, and the checks follow once the form is freed.
class EntradaClienteJanelaDb : public detalhepedido::JanelaDb {
protected:
    // qobject_cast gives null when the control's widget is not a label; the marker text then shows
    // up in a failed comparison of the category or price table instead of a null access.
    std::string TextoDe(const forms::TControl& c) {
        auto* rotulo = qobject_cast<QLabel*>(user.WidgetOf(c));
        return rotulo != nullptr ? rotulo->text().toStdString() : std::string("<sem rótulo>");
    }
};

TEST_F(EntradaClienteJanelaDb, ATypedCustomerFillsANewOrdersHeaderOnScreen) {
    Executa(detalhepedido::kClientes);
    Entra(detalhepedido::kVendedor);
    AbreNaJanela();
    std::string nome, categoria, tabela, codigo;
    // Starts as true, the opposite of what is expected, so the check fails if the callback never
    // runs.
    bool tabela_livre = true;
    qtteste::WhenShown(
        qtteste::ShownWindowOf(user, pedidos::F_DigitacaoPedidoDetalhe),
        [&](QWidget& janela) {
            TF_DigitacaoPedidoDetalhe& f = *pedidos::F_DigitacaoPedidoDetalhe;
            // A complete header would go on into the item editor's window.
            f.B_Adiciona->OnClick = [](forms::TObject*) {};
            QCoreApplication::processEvents();
            auto* cliente = qobject_cast<QLineEdit*>(user.WidgetOf(*f.DBEdit4));
            if (cliente != nullptr) {
                // The click gives the field the focus, the keys go through its normal input, and
                // Tab moves the focus away, which is what sets off the customer's exit.
                QTest::mouseClick(cliente, Qt::LeftButton);
                QTest::keyClicks(cliente, "9100");
                QTest::keyClick(cliente, Qt::Key_Tab);
                QCoreApplication::processEvents();
            }
            // The values are copied out while the form exists, as it is freed before they are
            // checked.
            codigo = f.MainTable->FieldByName("CODIGO_CLIENTE").AsString();
            nome = TextoDe(*f.DBTextCliente);
            categoria = TextoDe(*f.DBTextCategoria);
            tabela = TextoDe(*f.DBTextTabelaPreco);
            QWidget* campo_tabela = user.WidgetOf(*f.DBEdit5);
            tabela_livre = campo_tabela != nullptr && campo_tabela->isEnabled();
            testesvendas::Screenshot(janela, "janela-detalhe-pedido-cliente");
            // Cancel drops the unsaved order before B_Sair leaves the screen.
            f.MainTable->Cancel();
            f.B_Sair->Click();
        });
    pedidos::F_DigitacaoPedidoDetalhe = forms::Create<TF_DigitacaoPedidoDetalhe>(lista.get());
    pedidos::F_DigitacaoPedidoDetalhe->realiza_consulta = 1;
    pedidos::F_DigitacaoPedidoDetalhe->NovoRegistro(lista->MainTable);
    pedidos::F_DigitacaoPedidoDetalhe->Free();
    pedidos::F_DigitacaoPedidoDetalhe = nullptr;

    EXPECT_EQ(codigo, "300") << "the customer's own code, from the entity typed";
    EXPECT_FALSE(nome.empty());
    EXPECT_EQ(categoria, "VENDA");
    EXPECT_EQ(tabela, "TABELA");
    EXPECT_FALSE(tabela_livre) << "the customer's only price table is locked";
}

}  // namespace
