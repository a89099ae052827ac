// The batch price sheet and its default products dialog in real windows
// (Qt's offscreen platform), opened from the shown release list's button:
// the header resolved from the client shows its names, the grid its default
// products with their prices, the dialog its products. Screenshots land in
// the build tree.
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QTableView>
#include <string>
#include <vector>

#include "platform/forms/blocks/scopes.hpp"
#include "platform/forms_qt/qt_text.hpp"
#include "platform/forms_qt/qt_user.hpp"
#include "platform/rtl/datetime.hpp"
#include "sales/approvals/u_liberacao_preco.hpp"
#include "sales/approvals/u_liberacao_preco_produto.hpp"
#include "sales/approvals/u_liberacao_preco_produto_padrao.hpp"
#include "tests/platform/forms_qt/qt_test_support.hpp"
#include "tests/sales/approvals/liberacao_preco_fixture.hpp"

namespace {

using aprovacoes::TF_LiberacaoPreco;
using aprovacoes::TF_LiberacaoPrecoProduto;
using aprovacoes::TF_LiberacaoPrecoProdutoPadrao;

// Opens the price sheet from the release list, and the defaults dialog from the sheet, then checks
// what their Qt widgets show. The steps are nested callbacks: each is registered with WhenShown
// before the click that opens its window, and each closes its window so that the click can return.
// Values are set on the form objects and read back from labels and grid models, so the path from
// form to widget is tested too. Two flags record that the callbacks ran, since their checks would
// otherwise be skipped unnoticed.
void Screenshot(QWidget& window, const char* name) {
    QDir().mkpath(DOVR_SCREENSHOT_DIR);
    QString path = QString(DOVR_SCREENSHOT_DIR) + "/" + name + ".png";
    EXPECT_TRUE(window.grab().save(path)) << path.toStdString();
}

// The rows of a grid's model, cells joined by "|".
std::vector<std::string> Linhas(QWidget* grade) {
    std::vector<std::string> linhas;
    // findChild searches below a widget and not the widget itself, so the cast that follows covers
    // a grid that is the table view. A missing view or model gives one marker row, which makes the
    // failed check readable.
    auto* tabela = grade == nullptr ? nullptr : grade->findChild<QTableView*>();
    if (tabela == nullptr) tabela = qobject_cast<QTableView*>(grade);
    if (tabela == nullptr || tabela->model() == nullptr) return {"<no table>"};
    const QAbstractItemModel& modelo = *tabela->model();
    for (int r = 0; r < modelo.rowCount(); ++r) {
        std::string linha;
        // Cells are taken as displayed and in column order. An expected "101|PICANHA" therefore
        // needs code and description in neighbouring columns, and prices carry a decimal comma.
        for (int c = 0; c < modelo.columnCount(); ++c)
            linha += (c ? "|" : "") + forms_qt::S(modelo.data(modelo.index(r, c), Qt::DisplayRole).toString());
        linhas.push_back(linha);
    }
    return linhas;
}

// Part of a row is enough to match, so checks need not know the other columns.
bool Contem(const std::vector<std::string>& linhas, const std::string& texto) {
    for (const std::string& l : linhas)
        if (l.find(texto) != std::string::npos) return true;
    return false;
}

class PlanilhaJanelaDb : public liberacaopreco::LiberacaoPrecoDb {
protected:
    // The list goes first and pending Qt events are handled while the session is still open. Only
    // then does the base class close the session.
    void TearDown() override {
        lista.reset();
        QCoreApplication::processEvents();
        LiberacaoPrecoDb::TearDown();
    }
    std::string Texto(const forms::TControl& control) {
        // The text comes from the widget Qt shows, not from the form's control.
        if (auto* label = qobject_cast<QLabel*>(user.WidgetOf(control))) return forms_qt::S(label->text());
        return "<no label>";
    }

    forms_qt::QtUser user;
    // Declared after user, so it is destroyed before it should it still be set.
    forms::Owned<TF_LiberacaoPreco> lista;
};

TEST_F(PlanilhaJanelaDb, TheSheetShowsTheResolvedHeaderAndItsProductsAndTheDefaultsDialogItsOwn) {
    Executa("INSERT INTO zavro_ven.liberacao_preco_produto (id_liberacao_preco_produto, sequencial_produto) "
            "VALUES (1, 1), (2, 2)");
    Entra();
    lista = forms::CreateOwned<TF_LiberacaoPreco>(nullptr);
    lista->Show();
    QCoreApplication::processEvents();

    bool planilhaVista = false;
    bool dialogoVisto = false;
    qtteste::WhenShown(
        [this]() -> QWidget* {
            // The pointer alone is not enough: the form may exist before it is visible, and until
            // then there is no window to hand over.
            auto* f = aprovacoes::F_LiberacaoPrecoProduto;
            return f && f->Visible() ? user.WindowOf(*f) : nullptr;
        },
        [&](QWidget& janela) {
            TF_LiberacaoPrecoProduto& f = *aprovacoes::F_LiberacaoPrecoProduto;
            planilhaVista = true;
            EXPECT_EQ(forms_qt::S(janela.windowTitle()), "Planilha de Liberação");
            f.AdrockDateTimeEdit1->SetDate(rtl::EncodeDate(2026, 3, 6));
            f.AdrockDateTimeEdit2->SetDate(rtl::EncodeDate(2026, 3, 6));
            // 9100 is the entity code of client 300, not the client number. Both dates are set to
            // the 6th first, the day release 900 covers.
            f.NumEdit2->SetText("9100");
            f.Cliente.Check();
            // The widgets have to catch up with the form before their labels and grid are read.
            user.Sync();
            QCoreApplication::processEvents();
            EXPECT_EQ(Texto(*f.Label5), "BOI GORDO");
            // Only the client was entered. Representative, table and payment term follow from its
            // records: representative 7, its preferred table 1 and the main condition 1 of its
            // situation.
            EXPECT_EQ(Texto(*f.Label2), "SETE");
            EXPECT_EQ(Texto(*f.Label6), "TABELA CA");
            EXPECT_EQ(Texto(*f.Label9), "A VISTA");
            const std::vector<std::string> linhas = Linhas(user.WidgetOf(*f.cxGrid3));
            EXPECT_TRUE(Contem(linhas, "101|PICANHA")) << linhas.front();
            EXPECT_TRUE(Contem(linhas, "102|ALCATRA"));
            EXPECT_TRUE(Contem(linhas, "95,00")) << "release 900's price";
            Screenshot(janela, "janela-planilha-liberacao");

            // Registered before b_produtos is clicked. The callback closes the dialog through its
            // own button, after which the sheet's exit button can be clicked.
            qtteste::WhenShown(
                [this]() -> QWidget* {
                    auto* d = aprovacoes::F_LiberacaoPrecoProdutoPadrao;
                    return d && d->Visible() ? user.WindowOf(*d) : nullptr;
                },
                [&](QWidget& dialogo) {
                    TF_LiberacaoPrecoProdutoPadrao& d = *aprovacoes::F_LiberacaoPrecoProdutoPadrao;
                    dialogoVisto = true;
                    EXPECT_EQ(forms_qt::S(dialogo.windowTitle()), "Produtos Padrão");
                    const std::vector<std::string> padroes = Linhas(user.WidgetOf(*d.DBGrid1));
                    EXPECT_TRUE(Contem(padroes, "101|PICANHA"));
                    EXPECT_TRUE(Contem(padroes, "102|ALCATRA"));
                    Screenshot(dialogo, "janela-produtos-padrao");
                    d.B_Sair->Click();
                });
            f.b_produtos->Click();
            f.B_Sair->Click();
        });
    lista->SpeedButton1->Click();
    // Checked after the click has returned, when both windows have been opened and closed.
    EXPECT_TRUE(planilhaVista);
    EXPECT_TRUE(dialogoVisto);
    EXPECT_EQ(aprovacoes::F_LiberacaoPrecoProduto, nullptr) << "released when it closed";
}

}  // namespace
