// The load list builder with loading order in a real window on the
// offscreen platform: an order Ctrl-clicked and added with ">", the close
// refused while the list holds it, the list emptied with "<<" and the window
// closed. A screenshot of the builder is written into the build tree.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTableView>
#include <QTest>

#include "montagem_romaneio_fixture.hpp"
#include "platform/forms_qt/qt_user.hpp"
#include "sales/orders/u_adiciona_pedido_romaneio_carregamento.hpp"
#include "tests/platform/forms_qt/qt_test_support.hpp"
#include "tests/sales/captura_janela.hpp"

namespace {

using pedidos::TF_AdicionaPedidoRomaneioCarregamento;
using testesvendas::Screenshot;

// Shows the builder in a Qt window and works it with mouse events. ShowModal blocks the test, so
// the steps run in the WhenShown callback and leave their findings in local variables, which are
// checked once the window has closed. The callback has to end with a close that the form accepts,
// or ShowModal does not return. TearDown frees the form through its global pointer.
class CarregamentoJanelaDb : public montagemromaneio::MontagemRomaneioDb {
protected:
    void TearDown() override {
        // Events still queued are delivered while the form exists, before it is freed.
        QCoreApplication::processEvents();
        if (pedidos::F_AdicionaPedidoRomaneioCarregamento) pedidos::F_AdicionaPedidoRomaneioCarregamento->Free();
        pedidos::F_AdicionaPedidoRomaneioCarregamento = nullptr;
        MontagemRomaneioDb::TearDown();
    }
};

// The widget of a grid may be the table itself or a container around it. The result is null when
// there is no widget or no table inside it, so callers test it first.
QTableView* TabelaDe(forms_qt::QtUser& user, forms::TDBGrid& grade) {
    QWidget* widget = user.WidgetOf(grade);
    if (auto* tabela = qobject_cast<QTableView*>(widget)) return tabela;
    return widget ? widget->findChild<QTableView*>() : nullptr;
}

TEST_F(CarregamentoJanelaDb, TheWindowStaysUntilTheListIsEmpty) {
    forms_qt::QtUser user;
    Cria();
    pedidos::F_AdicionaPedidoRomaneio->Free();
    pedidos::F_AdicionaPedidoRomaneio = nullptr;
    lista->Data->SetDate(rtl::EncodeDate(2026, 3, 1));
    pedidos::F_AdicionaPedidoRomaneioCarregamento =
        forms::Create<TF_AdicionaPedidoRomaneioCarregamento>(&forms::Application());
    TF_AdicionaPedidoRomaneioCarregamento& f = *pedidos::F_AdicionaPedidoRomaneioCarregamento;

    QString titulo;
    int linhas = -1;
    bool ficouAberta = false;
    std::string romaneio;
    qtteste::WhenShown([&]() -> QWidget* { return user.WindowOf(f); }, [&](QWidget& janela) {
        titulo = janela.windowTitle();
        QTableView* candidatos = TabelaDe(user, *f.DBGrid1);
        EXPECT_NE(candidatos, nullptr);
        // A failed check closes the window itself. Returning without that would leave ShowModal
        // waiting.
        if (!candidatos) return (void)janela.close();
        QAbstractItemModel& modelo = *candidatos->model();
        int linha = -1;
        // The order number may be shown with a thousands point, so 2.020 and 2020 both match once
        // the points are removed.
        for (int r = 0; r < modelo.rowCount(); ++r)
            if (modelo.index(r, 0).data().toString().remove('.') == "2020") linha = r;
        EXPECT_GE(linha, 0);
        if (linha < 0) return (void)janela.close();
        // visualRect gives viewport coordinates, so the click goes to the viewport and not to the
        // table widget.
        QTest::mouseClick(candidatos->viewport(), Qt::LeftButton, Qt::ControlModifier,
                          candidatos->visualRect(modelo.index(linha, 1)).center());
        QTest::mouseClick(qobject_cast<QPushButton*>(user.WidgetOf(*f.b_Adiciona)), Qt::LeftButton);
        user.Sync();
        romaneio = f.sequencial_romaneio;
        // If the table is not found, linhas stays at -1 and the check for one row fails.
        if (QTableView* lista = TabelaDe(user, *f.DBGrid2)) linhas = lista->model()->rowCount();
        Screenshot(janela, "janela-montagem-romaneio-carregamento");
        janela.close();
        user.Sync();
        // The first close is sent while the list holds the order. The window still being visible
        // is the proof of the refusal.
        ficouAberta = janela.isVisible();
        QTest::mouseClick(qobject_cast<QPushButton*>(user.WidgetOf(*f.b_Remove_Todos)), Qt::LeftButton);
        user.Sync();
        janela.close();
    });
    f.ShowModal();

    EXPECT_EQ(titulo, QString("-"));
    EXPECT_EQ(linhas, 1);
    EXPECT_TRUE(ficouAberta);
    ASSERT_FALSE(romaneio.empty());
    // Here the whole list could be emptied, so its row is deleted too.
    EXPECT_EQ(Valor("SELECT count(*) FROM zavro_ven.romaneio WHERE sequencial_romaneio = " + romaneio), "0");
    EXPECT_TRUE(erros.empty());
}

}  // namespace
