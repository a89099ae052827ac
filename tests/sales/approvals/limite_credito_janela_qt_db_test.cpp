// The credit-limit requests in real windows (Qt's offscreen platform): the
// list opened with the day's requests, the approved one picked with the mouse
// and opened with the toolbar's "Altera", the editor read in its widgets
// (client, its chain column, its balance) and closed with Esc. Screenshots
// of both windows are written into the build tree.
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QDir>
#include <QLabel>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <string>

#include "platform/forms/blocks/scopes.hpp"
#include "platform/forms_qt/qt_text.hpp"
#include "platform/forms_qt/qt_user.hpp"
#include "platform/rtl/datetime.hpp"
#include "platform/rtl/format.hpp"
#include "sales/approvals/u_solicita_alteracao_limite_credito.hpp"
#include "sales/approvals/u_solicita_alteracao_limite_credito_detalhe.hpp"
#include "tests/platform/forms_qt/qt_test_support.hpp"
#include "tests/sales/approvals/limite_credito_fixture.hpp"

namespace {

using aprovacoes::TF_Solicita_Alteracao_Limite_Credito;
using aprovacoes::TF_Solicita_Alteracao_Limite_Credito_Detalhe;

// A picture that cannot be saved fails the test but does not stop it.
void Screenshot(QWidget& window, const char* name) {
    // QPixmap's save does not create folders, so the path is made first; an existing folder is
    // fine.
    QDir().mkpath(DOVR_SCREENSHOT_DIR);
    QString path = QString(DOVR_SCREENSHOT_DIR) + "/" + name + ".png";
    EXPECT_TRUE(window.grab().save(path)) << path.toStdString();
}

// The first model column whose header is caption (-1 when none).
int ColunaDoModelo(const QAbstractItemModel& modelo, const QString& caption) {
    // The caption must match exactly, accents included.
    for (int c = 0; c < modelo.columnCount(); ++c)
        if (modelo.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString() == caption) return c;
    return -1;
}

// Anything that is not a QLabel, a null pointer included, gives "(no label)", so a wrong widget
// shows up as a failed comparison instead of a crash.
std::string Texto(QWidget* widget) {
    auto* label = qobject_cast<QLabel*>(widget);
    return label ? forms_qt::S(label->text()) : std::string("(no label)");
}

// Adds the simulated user and the list form to the scenario. The form has to be gone before the
// base TearDown frees the module and closes the session, so it is released first and the Qt events
// still waiting are handled while both exist.
class LimiteCreditoJanelaDb : public limitecredito::LimiteCreditoDb {
protected:
    void TearDown() override {
        lista.reset();
        QCoreApplication::processEvents();
        LimiteCreditoDb::TearDown();
    }
    forms_qt::QtUser user;
    forms::Owned<TF_Solicita_Alteracao_Limite_Credito> lista;
};

TEST_F(LimiteCreditoJanelaDb, TheListShowsTheDaysRequestsAndOpensTheEditorOnThePickedOne) {
    // The list opens on the current day, so the requests are dated today and differ in their time.
    const std::string hoje = rtl::FormatDateTime("yyyy-mm-dd", rtl::Date());
    Solicitacao(1, 20, hoje + " 09:15:00", "P", "PD", "1500");
    // Request 2 belongs to store 11, the client with a head office and a worked-out balance, so
    // the editor has both to show.
    Solicitacao(2, 11, hoje + " 10:40:00", "A", "MA", "25000");
    lista = forms::CreateOwned<TF_Solicita_Alteracao_Limite_Credito>(&forms::Application());
    aprovacoes::F_Solicita_Alteracao_Limite_Credito = lista.get();
    lista->Show();
    user.Sync();
    QWidget* janela = user.WindowOf(*lista);
    ASSERT_NE(janela, nullptr);
    EXPECT_EQ(forms_qt::S(janela->windowTitle()), "Solicitação de Limite de Crédito");
    ASSERT_TRUE(lista->Visible()) << "the user may request credit";

    // The grid's widget wraps the real table, so the QTableView is searched for among its
    // descendants.
    auto* tabela = user.WidgetOf(*lista->gridManutencaoCredito)->findChild<QTableView*>();
    ASSERT_NE(tabela, nullptr);
    QAbstractItemModel& modelo = *tabela->model();
    ASSERT_EQ(modelo.rowCount(), 2);
    // Columns are found by caption, so the test does not depend on their order; the assertions
    // below stop it before a -1 is used as an index.
    const int origem = ColunaDoModelo(modelo, "Origem");
    const int valor = ColunaDoModelo(modelo, "Valor");
    const int situacao = ColunaDoModelo(modelo, QString::fromUtf8("Situação"));
    ASSERT_GE(origem, 0);
    ASSERT_GE(valor, 0);
    ASSERT_GE(situacao, 0);
    // Row 0 is request 1: origin PD reads "Pedido Desktop" and 1500 reads "1.500,00". Row 1 is
    // request 2, whose status A reads "Aprovada".
    EXPECT_EQ(forms_qt::S(modelo.index(0, origem).data().toString()), "Pedido Desktop");
    EXPECT_EQ(forms_qt::S(modelo.index(0, valor).data().toString()), "1.500,00");
    EXPECT_EQ(forms_qt::S(modelo.index(1, situacao).data().toString()), "Aprovada");

    // the approved request, picked with the mouse, opened read only
    const QRect celula = tabela->visualRect(modelo.index(1, origem));
    // visualRect answers in viewport coordinates, so the click goes to the viewport and not to the
    // table itself.
    QTest::mouseClick(tabela->viewport(), Qt::LeftButton, {}, celula.center());
    user.Sync();
    // The click must move the dataset as well as the highlight, because the editor is then
    // expected to show this request's client.
    ASSERT_EQ(lista->MainTable.FieldByName("ID_LIMITE_SOLICITACAO").AsInteger(), 2);
    // A role with no brush gives a default QBrush, whose colour is black, so a cell without the
    // expected colouring fails the checks below.
    const auto cor = [&](int linha, Qt::ItemDataRole papel) {
        return modelo.index(linha, situacao).data(papel).value<QBrush>().color();
    };
    EXPECT_EQ(cor(0, Qt::ForegroundRole), QColor(Qt::red)) << "a pending request is drawn in red";
    EXPECT_EQ(cor(1, Qt::ForegroundRole), QColor(Qt::white));
    EXPECT_EQ(cor(1, Qt::BackgroundRole), QColor(10, 36, 106)) << "the picked request";
    Screenshot(*janela, "janela-solicitacoes-limite-credito");

    std::string titulo, cliente, saldo, rede;
    // Both flags start at the opposite of what is expected, and the strings start empty, so the
    // checks at the end fail if the editor is never shown.
    bool gravaHabilitado = true, redeVisivel = false;
    // Prepared before the click that opens the editor. The first function gives null until the
    // editor exists and is visible; the second copies what the widgets show into the locals and
    // closes the window with Esc, so the checks can run afterwards.
    qtteste::WhenShown(
        [&]() -> QWidget* {
            auto* editor = aprovacoes::F_Solicita_Alteracao_Limite_Credito_Detalhe;
            return editor && editor->Visible() ? user.WindowOf(*editor) : nullptr;
        },
        [&](QWidget& editor) {
            TF_Solicita_Alteracao_Limite_Credito_Detalhe& f = *aprovacoes::F_Solicita_Alteracao_Limite_Credito_Detalhe;
            titulo = forms_qt::S(editor.windowTitle());
            cliente = Texto(user.WidgetOf(*f.DBT_RazaoSocial));
            // 20000 limit - 3000 open receivable - 2500 open order = 14500.
            saldo = Texto(user.WidgetOf(*f.dbSaldoC));
            // 8000 is the order limit of head office 10; store 11's own is 0, so reading the wrong
            // client would show.
            rede = Texto(user.WidgetOf(*f.dbLimitePedidoR));
            redeVisivel = user.WidgetOf(*f.dbLimitePedidoR)->isVisible();
            gravaHabilitado = user.WidgetOf(*f.B_Grava)->isEnabled();
            Screenshot(editor, "janela-solicitacao-limite-credito-detalhe");
            QTest::keyClick(&editor, Qt::Key_Escape);
        });
    QTest::mouseClick(qobject_cast<QToolButton*>(user.WidgetOf(*lista->B_Altera)), Qt::LeftButton);
    user.Sync();

    EXPECT_EQ(titulo, "Detalhes Solicitação de Limite de Crédito");
    EXPECT_EQ(cliente, "BOA COMPRA CENTRO LTDA");
    EXPECT_EQ(saldo, "14.500,00");
    EXPECT_TRUE(redeVisivel) << "a chain member shows its head office's limit";
    EXPECT_EQ(rede, "8.000,00");
    EXPECT_FALSE(gravaHabilitado) << "an approved request is read only";
    // Closing with Esc hides the editor but does not destroy it: the global pointer is still used
    // here.
    EXPECT_FALSE(aprovacoes::F_Solicita_Alteracao_Limite_Credito_Detalhe->Visible());
}

}  // namespace
