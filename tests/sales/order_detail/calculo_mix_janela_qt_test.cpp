// The mix recalculation in a window on Qt's offscreen platform: the
// window's "Calcular" prices the order's items at the minimum of their total.
#include <gtest/gtest.h>

#include <QTest>

#include "platform/forms_qt/qt_user.hpp"
#include "tests/platform/forms_qt/qt_test_support.hpp"
#include "tests/sales/order_detail/calculo_mix_fixture.hpp"
#include "tests/sales/order_detail/detalhe_pedido_janela_fixture.hpp"

namespace {

using pedidos::TF_DigitacaoPedidoDetalhe;

// Prepares order 501 so that its recalculation asks nothing: the predicted quantity of 8 equals
// the items' 4 + 3 + 1. The base set-up runs first because kMix and the update work on the order
// it provides.
class CalculoMixJanelaDb : public detalhepedido::JanelaDb {
protected:
    void SetUp() override {
        JanelaDb::SetUp();
        Executa(detalhepedido::kMix);
        Executa("UPDATE zavro_ven.pedido SET quantidade_prevista = 8 WHERE sequencial_pedido = 501");
    }
};

TEST_F(CalculoMixJanelaDb, TheWindowsCalcularPricesTheItems) {
    Entra();
    AbreNaJanela();
    ASSERT_EQ(lista->MainTable.RecordCount(), 1);
    bool visivel = false;
    // Registered before the window exists; the callback reads the global pointer only when it
    // runs, by which time the form has been created. Its last click leaves the window, so the code
    // below can free it.
    qtteste::WhenShown(
        qtteste::ShownWindowOf(user, pedidos::F_DigitacaoPedidoDetalhe),
        [&](QWidget&) {
            TF_DigitacaoPedidoDetalhe& f = *pedidos::F_DigitacaoPedidoDetalhe;
            // Lets pending show and layout events finish before the button is looked up and
            // clicked.
            QCoreApplication::processEvents();
            QWidget* botao = user.WidgetOf(*f.btnCalcular);
            ASSERT_NE(botao, nullptr);
            visivel = botao->isVisible() && botao->isEnabled();
            QTest::mouseClick(botao, Qt::LeftButton);
            user.Sync();
            f.B_Sair->Click();
        });
    pedidos::F_DigitacaoPedidoDetalhe = forms::Create<TF_DigitacaoPedidoDetalhe>(lista.get());
    pedidos::F_DigitacaoPedidoDetalhe->AlteraRegistro(lista->MainTable);
    pedidos::F_DigitacaoPedidoDetalhe->Free();
    pedidos::F_DigitacaoPedidoDetalhe = nullptr;
    EXPECT_TRUE(visivel) << "a mix order with items offers the recalculation";
    // The items started at 60, 25 and 11. A total of 8 is above the first range of 5, so the table
    // gives 50 - 3 and 20 - 2; the product it does not list keeps 11.
    EXPECT_EQ(Valor("SELECT string_agg(valor_unitario::float8::text, '/' ORDER BY sequencial_item_pedido) "
                    "FROM zavro_ven.item_pedido WHERE sequencial_pedido = 501"),
              "47/18/11");
}

}  // namespace
