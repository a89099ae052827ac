// The order list in a real window, driven with Qt's own test events on the
// offscreen platform: the period picked with the keyboard, the search run
// from the toolbar, orders picked with the mouse, the change button
// following the picked order, a print mark ticked in the grid. Screenshots
// of the list as found and scrolled to its print marks are written into the
// build tree.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include "platform/forms_qt/qt_text.hpp"
#include "platform/forms_qt/qt_user.hpp"
#include "tela_acoes_fixture.hpp"

namespace {

using telaacoes::TelaAcoesDb;

// The model column whose header is caption (-1 when none).
int ColunaDoModelo(const QAbstractItemModel& modelo, const QString& caption) {
    for (int c = 0; c < modelo.columnCount(); ++c)
        if (modelo.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString() == caption) return c;
    return -1;
}

TEST_F(TelaAcoesDb, TheOrderListInAWindow) {
    Entra(telaacoes::kTudo);
    forms_qt::QtUser user;
    lista.Cria();
    lista->DataHoraServidor = [] { return rtl::EncodeDate(2026, 3, 31) + 0.5; };
    lista->Show();
    user.Sync();
    QWidget* janela = user.WindowOf(*lista);
    ASSERT_NE(janela, nullptr);

    // "Este Mês" picked from the open list, then Localiza.
    auto* periodo = qobject_cast<QComboBox*>(user.WidgetOf(*lista->ComboPeriodo));
    ASSERT_NE(periodo, nullptr);
    QTest::mouseClick(periodo, Qt::LeftButton);
    QAbstractItemView* periodos = periodo->view();
    ASSERT_TRUE(periodos->isVisible());
    const int este_mes = periodo->findText(QString::fromUtf8("Este Mês"));
    ASSERT_GT(este_mes, 0);
    for (int i = 0; i < este_mes; ++i) QTest::keyClick(periodos, Qt::Key_Down);
    QTest::keyClick(periodos, Qt::Key_Return);
    EXPECT_EQ(lista->ComboPeriodo->Text(), "Este Mês");
    QTest::mouseClick(qobject_cast<QToolButton*>(user.WidgetOf(*lista->B_Localiza)), Qt::LeftButton);
    user.Sync();
    ASSERT_EQ(lista->view_Pedido->record_count(), static_cast<int>(telaacoes::kMarco.size()));

    auto* tabela = user.WidgetOf(*lista->grd_Pedido)->findChild<QTableView*>();
    ASSERT_NE(tabela, nullptr);
    QDir().mkpath(DOVR_SCREENSHOT_DIR);
    EXPECT_TRUE(janela->grab().save(QString(DOVR_SCREENSHOT_DIR) + "/janela-lista-pedidos.png"));
    QAbstractItemModel& modelo = *tabela->model();
    ASSERT_EQ(modelo.rowCount(), static_cast<int>(telaacoes::kMarco.size()));
    const int numero = ColunaDoModelo(modelo, QString::fromUtf8("Nº Pedido"));
    const int imprime = ColunaDoModelo(modelo, "Imprime");
    ASSERT_GE(numero, 0);
    ASSERT_GE(imprime, 0);
    const auto clica = [&](int pedido, int coluna) {
        const QRect celula = tabela->visualRect(modelo.index(Linha(pedido), coluna));
        QTest::mouseClick(tabela->viewport(), Qt::LeftButton, {}, celula.center());
        user.Sync();
    };
    auto* altera = qobject_cast<QToolButton*>(user.WidgetOf(*lista->B_Altera));

    // The contract order: "Altera" greyed out in the window.
    clica(120, numero);
    EXPECT_EQ(Atual(), 120);
    EXPECT_FALSE(altera->isEnabled());
    // Another order: enabled again; its box ticked.
    clica(126, numero);
    EXPECT_EQ(Atual(), 126);
    EXPECT_TRUE(altera->isEnabled());
    clica(126, imprime);
    EXPECT_EQ(modelo.index(Linha(126), imprime).data(Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_TRUE(lista->marcas.Marcado(126));
    EXPECT_EQ(modelo.index(Linha(126), numero).data().toString(), "1260");

    tabela->scrollTo(modelo.index(Linha(126), imprime));
    QDir().mkpath(DOVR_SCREENSHOT_DIR);
    const QString caminho = QString(DOVR_SCREENSHOT_DIR) + "/lista-pedidos.png";
    EXPECT_TRUE(janela->grab().save(caminho)) << caminho.toStdString();
    lista.reset();
}

// A search in the window shows its first page at once, says that orders are
// still coming, and takes the rest between the person's acts (the timer
// runs in the window's event loop); the footer's sums come with the last
// order. A column click before then sorts every order, not the first page.
TEST_F(TelaAcoesDb, TheRestOfTheOrdersArrivesWhileTheWindowRuns) {
    Entra(telaacoes::kTudo);
    forms_qt::QtUser user;
    lista.Cria();
    lista->DataHoraServidor = [] { return rtl::EncodeDate(2026, 3, 31) + 0.5; };
    lista->LinhasPorLote = 4;
    lista->Show();
    user.Sync();
    lista->ComboPeriodo->SetItemIndex(lista->ComboPeriodo->IndexOf("Este Mês"));
    auto* localiza = qobject_cast<QToolButton*>(user.WidgetOf(*lista->B_Localiza));
    auto* tabela = user.WidgetOf(*lista->grd_Pedido)->findChild<QTableView*>();
    ASSERT_NE(tabela, nullptr);
    QWidget* sinal = user.WidgetOf(*lista->lbCargaPedidos);
    ASSERT_NE(sinal, nullptr);
    const int todos = static_cast<int>(telaacoes::kMarco.size());
    // Until the timer has taken the last order and put the sign away.
    const auto espera = [&] {
        for (int i = 0; i < 500 && (lista->ListaIncompleta() || lista->tmCargaPedidos->Enabled.get()); ++i)
            QTest::qWait(10);
    };

    QTest::mouseClick(localiza, Qt::LeftButton);
    EXPECT_EQ(lista->MainTable.RecordCount(), 4) << "the first page, before the loop ran again";
    EXPECT_TRUE(sinal->isVisible());
    EXPECT_EQ(lista->view_Pedido->footer_text(4), "...");
    espera();
    user.Sync();
    EXPECT_FALSE(lista->ListaIncompleta());
    EXPECT_FALSE(sinal->isVisible());
    EXPECT_EQ(tabela->model()->rowCount(), todos);
    EXPECT_EQ(lista->view_Pedido->footer_text(4), std::to_string(todos) + " Pedidos");

    QTest::mouseClick(localiza, Qt::LeftButton);
    ASSERT_EQ(lista->MainTable.RecordCount(), 4);
    const int numero = ColunaDoModelo(*tabela->model(), QString::fromUtf8("Nº Pedido"));
    ASSERT_GE(numero, 0);
    QHeaderView* cabecalho = tabela->horizontalHeader();
    QTest::mouseClick(cabecalho->viewport(), Qt::LeftButton, {},
                      QPoint(cabecalho->sectionViewportPosition(numero) + 5, cabecalho->height() / 2));
    EXPECT_EQ(lista->MainTable.RecordCount(), todos) << "the sort waited for every order";
    espera();
    user.Sync();
    EXPECT_FALSE(sinal->isVisible());
    ASSERT_EQ(tabela->model()->rowCount(), todos);
    std::vector<int> numeros;
    for (int linha = 0; linha < todos; ++linha)
        numeros.push_back(tabela->model()->index(linha, numero).data().toString().toInt());
    EXPECT_TRUE(std::is_sorted(numeros.begin(), numeros.end())) << numeros.front() << ".." << numeros.back();
    lista.reset();
}

}  // namespace
