// The load list builder in a real window, driven with Qt's own test events
// on the offscreen platform: two candidates Ctrl-clicked and added with ">",
// the load list showing them under its number, then the window closed and
// the question answered No, which takes the orders off and deletes the list.
// A screenshot of the builder is written into the build tree.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QGroupBox>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include "montagem_romaneio_fixture.hpp"
#include "platform/forms_qt/qt_user.hpp"
#include "tests/platform/forms_qt/qt_test_support.hpp"
#include "tests/sales/captura_janela.hpp"

namespace {

using montagemromaneio::MontagemRomaneioDb;
using testesvendas::Screenshot;

class MontagemRomaneioJanelaDb : public MontagemRomaneioDb {
protected:
    void TearDown() override {
        QCoreApplication::processEvents();
        MontagemRomaneioDb::TearDown();
    }
};

QTableView* TabelaDe(forms_qt::QtUser& user, forms::TDBGrid& grade) {
    QWidget* widget = user.WidgetOf(grade);
    if (auto* tabela = qobject_cast<QTableView*>(widget)) return tabela;
    return widget ? widget->findChild<QTableView*>() : nullptr;
}

// The row of the table whose first column shows this order number.
int LinhaDoPedido(const QAbstractItemModel& modelo, const QString& numero) {
    for (int r = 0; r < modelo.rowCount(); ++r)
        if (modelo.index(r, 0).data().toString().remove('.') == numero) return r;
    return -1;
}

TEST_F(MontagemRomaneioJanelaDb, OrdersAddedWithTheMouseAndTheListTakenOffOnClose) {
    forms_qt::QtUser user;
    pedidos::TF_AdicionaPedidoRomaneio& f = Cria();

    QString titulo, pergunta, legenda;
    int linhasRomaneio = -1;
    std::string romaneio;
    qtteste::WhenShown([&]() -> QWidget* { return user.WindowOf(f); }, [&](QWidget& janela) {
        titulo = janela.windowTitle();
        // A failed step closes the window, so the modal loop ends.
        QTableView* candidatos = TabelaDe(user, *f.DBGrid1);
        EXPECT_NE(candidatos, nullptr);
        if (!candidatos) return (void)janela.close();
        QAbstractItemModel& modelo = *candidatos->model();
        for (const char* numero : {"2010", "2030"}) {
            const int linha = LinhaDoPedido(modelo, numero);
            EXPECT_GE(linha, 0) << numero;
            if (linha < 0) return (void)janela.close();
            QTest::mouseClick(candidatos->viewport(), Qt::LeftButton, Qt::ControlModifier,
                              candidatos->visualRect(modelo.index(linha, 1)).center());
        }
        QTest::mouseClick(qobject_cast<QPushButton*>(user.WidgetOf(*f.b_Adiciona)), Qt::LeftButton);
        user.Sync();
        romaneio = f.sequencial_romaneio;
        if (QTableView* lista = TabelaDe(user, *f.DBGrid2)) linhasRomaneio = lista->model()->rowCount();
        if (auto* caixa = qobject_cast<QGroupBox*>(user.WidgetOf(*f.GroupBox2))) legenda = caixa->title();
        Screenshot(janela, "janela-montagem-romaneio");

        qtteste::WhenShown(qtteste::ModalDialog, [&](QWidget& caixa) {
            if (auto* box = qobject_cast<QMessageBox*>(&caixa)) pergunta = box->text();
            EXPECT_TRUE(qtteste::ClickButton(caixa, QString::fromUtf8("Não")));
        });
        janela.close();
    });
    f.ShowModal();

    EXPECT_EQ(titulo, QString::fromUtf8("Adiciona Pedido ao Romaneio"));
    EXPECT_EQ(linhasRomaneio, 2);
    ASSERT_FALSE(romaneio.empty());
    EXPECT_EQ(legenda, QString::fromUtf8(" Romaneio Número - ") + QString::fromStdString(romaneio));
    EXPECT_EQ(pergunta, QString::fromUtf8("Deseja enviar o romaneio gerado para expedição ?"));
    EXPECT_EQ(Valor("SELECT count(*) FROM zavro_ven.romaneio WHERE sequencial_romaneio = " + romaneio), "0");
    EXPECT_EQ(Valor("SELECT count(*) FROM zavro_ven.pedido WHERE sequencial_pedido IN (201, 203) "
                    "AND sequencial_romaneio IS NULL"),
              "2");
    EXPECT_TRUE(erros.empty());
}

}  // namespace
