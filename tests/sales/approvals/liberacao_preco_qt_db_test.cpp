// The price-release list and its editor in real windows (Qt's offscreen
// platform): the list shown lists the company's releases in its grid, and a
// release opened from it shows its names and prices in the editor's
// widgets, its codes locked. Screenshots land in the build tree.
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <string>
#include <vector>

#include "platform/forms/blocks/scopes.hpp"
#include "platform/forms_qt/qt_text.hpp"
#include "platform/forms_qt/qt_user.hpp"
#include "sales/approvals/u_liberacao_preco.hpp"
#include "sales/approvals/u_liberacao_preco_detalhe.hpp"
#include "tests/platform/forms_qt/qt_test_support.hpp"
#include "tests/sales/approvals/liberacao_preco_fixture.hpp"

namespace {

using aprovacoes::TF_LiberacaoPreco;
using aprovacoes::TF_LiberacaoPrecoDetalhe;

// The test shows the list and its editor as real Qt windows, finds the widget behind a form
// control through QtUser and compares the text it displays. The editor is modal, so its checks are
// handed to WhenShown before it is opened, and a second WhenShown inside them answers the question
// raised on closing. Both callbacks leave their findings in local variables, which the test checks
// once the editor has returned. Screenshot creates its directory when needed and fails the test if
// the picture cannot be saved.
void Screenshot(QWidget& window, const char* name) {
    QDir().mkpath(DOVR_SCREENSHOT_DIR);
    QString path = QString(DOVR_SCREENSHOT_DIR) + "/" + name + ".png";
    EXPECT_TRUE(window.grab().save(path)) << path.toStdString();
}

// The rows of the window's first visible grid, cells joined by "|".
std::vector<std::string> Linhas(QWidget& janela) {
    std::vector<std::string> linhas;
    for (QAbstractItemView* grade : janela.findChildren<QAbstractItemView*>()) {
        QAbstractItemModel* modelo = grade->model();
        // Item views also include lists that are not on screen, such as the popup of a combo box.
        // Those are passed over, as is a view without a model.
        if (modelo == nullptr || !grade->isVisible()) continue;
        for (int r = 0; r < modelo->rowCount(); ++r) {
            std::string linha;
            // The separator goes before the second and later cells, so an empty cell still keeps
            // its place. The text is what the model displays, with formatted dates and decimals.
            for (int c = 0; c < modelo->columnCount(); ++c)
                linha += (c ? "|" : "") + forms_qt::S(modelo->index(r, c).data().toString());
            linhas.push_back(linha);
        }
        // Stops at the first visible grid even when it has no rows, so an empty list gives an
        // empty result and not the rows of another grid.
        break;
    }
    return linhas;
}

class LiberacaoPrecoJanelaDb : public liberacaopreco::LiberacaoPrecoDb {
protected:
    void TearDown() override {
        lista.reset();
        // Lets Qt handle the events left by closing the windows before the base class tears down
        // what they worked on.
        QCoreApplication::processEvents();
        LiberacaoPrecoDb::TearDown();
    }
    std::string Texto(const forms::TControl& control) {
        // A control without a widget, or with one of another kind, falls through both casts, as
        // qobject_cast gives null for null. The marker text returned then makes the comparison
        // fail legibly.
        QWidget* w = user.WidgetOf(control);
        if (auto* label = qobject_cast<QLabel*>(w)) return forms_qt::S(label->text());
        if (auto* edit = qobject_cast<QLineEdit*>(w)) return forms_qt::S(edit->text());
        return "<no text widget>";
    }

    // Declared before the list, so it is destroyed after it.
    forms_qt::QtUser user;
    forms::Owned<TF_LiberacaoPreco> lista;
};

TEST_F(LiberacaoPrecoJanelaDb, TheListShowsTheReleasesAndOpensOneInTheEditor) {
    // A release of no order item, stored with nothing the editor would fill.
    Executa("INSERT INTO zavro_ven.liberacao_preco (id_liberacao_preco, codigo_empresa, codigo_cliente, "
            "codigo_representante, sequencial_tabela_preco, sequencial_condicao_pagamento, sequencial_produto, "
            "preco_anterior, preco_liberado, data_vencimento, comissao, altera_comissao, preco_custo_liberado, "
            "altera_preco_custo, venda_liberada, rede, usuario) VALUES (901, 1, 300, 7, 1, 2, 2, 50, 48.5, "
            "'2026-03-09', 0, 0, 0, 0, 0, 0, 'LIBERA_GERENTE')");
    Entra();
    lista = forms::CreateOwned<TF_LiberacaoPreco>(nullptr);
    lista->Show();
    QWidget* janelaLista = user.WindowOf(*lista);
    ASSERT_NE(janelaLista, nullptr);
    // The window's first events have to be handled before its title, rows and picture are read.
    QCoreApplication::processEvents();
    EXPECT_EQ(janelaLista->windowTitle(), "Liberação de Preço");
    // Release 901 of 9 March comes before the fixture's release of 6 March, so it is also the
    // current record when the editor is opened below.
    EXPECT_EQ(Linhas(*janelaLista),
              (std::vector<std::string>{"09/03/2026|BOI GORDO|ALCATRA|50,0000|48,5000|SETE",
                                        "06/03/2026|BOI GORDO|PICANHA|100,0000|95,0000|SETE"}));
    Screenshot(*janelaLista, "janela-liberacao-preco");

    // Without this flag the test would pass with none of the editor's checks run, had the window
    // never appeared.
    bool visto = false;
    std::string pergunta;
    qtteste::WhenShown(
        [this]() -> QWidget* {
            // The editor may not exist or may still be hidden while this is asked. Null means not
            // shown yet.
            TF_LiberacaoPrecoDetalhe* f = lista->F_LiberacaoPrecoDetalhe;
            return f && f->Visible() ? user.WindowOf(*f) : nullptr;
        },
        [&](QWidget& janela) {
            TF_LiberacaoPrecoDetalhe& f = *lista->F_LiberacaoPrecoDetalhe;
            visto = true;
            EXPECT_EQ(janela.windowTitle(), "Detalhes da Liberação de Preço");
            EXPECT_EQ(Texto(*f.DBText1), "BOI GORDO");
            EXPECT_EQ(Texto(*f.DBText3), "SETE");
            EXPECT_EQ(Texto(*f.DBText2), "ALCATRA");
            EXPECT_EQ(Texto(*f.DBText6), "28 DIAS");
            EXPECT_EQ(Texto(*f.DBText4), "50,0000");
            EXPECT_EQ(Texto(*f.DBEdit4), "48,5000");
            EXPECT_TRUE(f.DBEdit1->ReadOnly) << "a stored release keeps its client";
            EXPECT_TRUE(f.Panel1->Enabled()) << "not a release of an order item";
            Screenshot(janela, "janela-liberacao-preco-detalhe");
            // Leaving the representative's code proposes the client's table
            // and main condition again, which the editor then offers to save.
            qtteste::WhenShown(qtteste::ModalDialog, [&](QWidget& caixa) {
                // The text is kept for the check after the editor returns. The button is clicked
                // for whatever dialog appears, since an unanswered one would block the test.
                if (auto* box = qobject_cast<QMessageBox*>(&caixa))
                    pergunta = forms_qt::S(box->text());
                EXPECT_TRUE(qtteste::ClickButton(caixa, "Não"));
            });
            f.B_Sair->Click();
        });
    // The handler is shared by several buttons and goes by its sender: passed the change button,
    // it opens the current release instead of starting a new one.
    lista->B_NovoClick(lista->B_Altera);
    EXPECT_TRUE(visto);
    EXPECT_EQ(pergunta, "Dados alterados. Deseja gravar o registro?");
    // The editor is hidden when closed, not destroyed, so the list's pointer to it can still be
    // used.
    EXPECT_FALSE(lista->F_LiberacaoPrecoDetalhe->Visible());
    // Answering no must discard the condition proposed on leaving the representative, so the
    // stored 2 remains.
    EXPECT_EQ(Valor("SELECT sequencial_condicao_pagamento FROM zavro_ven.liberacao_preco "
                    "WHERE id_liberacao_preco = 901"),
              "2");
}

}  // namespace
