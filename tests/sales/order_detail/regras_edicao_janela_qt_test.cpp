// The edit rules and the state title in a window on Qt's offscreen platform:
// a closed order opens locked, offering to reopen, under its coloured title.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include "platform/forms_qt/qt_user.hpp"
#include "tests/platform/forms_qt/qt_test_support.hpp"
#include "tests/sales/order_detail/detalhe_pedido_janela_fixture.hpp"

namespace {

using pedidos::TF_DigitacaoPedidoDetalhe;

// Opens a closed order's detail form with real Qt widgets and reads what the user would see. The
// orders are marked closed in the database before login, so the list and the detail both load that
// state. The checks sit in a callback tied to the detail window, which inspects the widgets behind
// the form's controls and then leaves through B_Sair.
class RegrasEdicaoJanelaDb : public detalhepedido::JanelaDb {};

TEST_F(RegrasEdicaoJanelaDb, AClosedOrderShowsLockedUnderItsColouredTitle) {
    Executa("UPDATE zavro_ven.pedido SET fechado = 1");
    Entra();
    AbreNaJanela();
    ASSERT_EQ(lista->MainTable.RecordCount(), 1);
    bool visto = false;
    // Registered before AlteraRegistro, because the form is freed as soon as that call returns and
    // its widgets can only be inspected while it runs.
    qtteste::WhenShown(
        qtteste::ShownWindowOf(user, pedidos::F_DigitacaoPedidoDetalhe),
        [&](QWidget&) {
            TF_DigitacaoPedidoDetalhe& f = *pedidos::F_DigitacaoPedidoDetalhe;
            QCoreApplication::processEvents();
            auto* titulo = qobject_cast<QLabel*>(user.WidgetOf(*f.txtSituacaoPedido));
            ASSERT_NE(titulo, nullptr);
            EXPECT_EQ(titulo->text(), "Incompleto");
            EXPECT_EQ(titulo->palette().color(QPalette::Window), QColor(Qt::red));
            EXPECT_EQ(titulo->palette().color(QPalette::WindowText), QColor(Qt::white));
            EXPECT_TRUE(titulo->autoFillBackground());
            auto* fechar = qobject_cast<QToolButton*>(user.WidgetOf(*f.B_FecharPedido));
            ASSERT_NE(fechar, nullptr);
            EXPECT_TRUE(fechar->text().contains("Reabrir"));
            EXPECT_TRUE(fechar->isEnabled());
            auto* tabela = qobject_cast<QLineEdit*>(user.WidgetOf(*f.DBEdit6));
            ASSERT_NE(tabela, nullptr);
            EXPECT_TRUE(tabela->isReadOnly());
            // A failed ASSERT above returns from the callback alone, so visto stays false and the
            // last check fails too.
            visto = true;
            f.B_Sair->Click();
        });
    pedidos::F_DigitacaoPedidoDetalhe = forms::Create<TF_DigitacaoPedidoDetalhe>(lista.get());
    pedidos::F_DigitacaoPedidoDetalhe->AlteraRegistro(lista->MainTable);
    pedidos::F_DigitacaoPedidoDetalhe->Free();
    pedidos::F_DigitacaoPedidoDetalhe = nullptr;
    EXPECT_TRUE(visto);
}

}  // namespace
