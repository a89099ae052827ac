// The print dialog in a window, driven with Qt's own test events over the
// company of impressao_pedidos_fixture.hpp: picking the dot-matrix printout
// moves the format to two a page, "Contínuo" is refused in a message box and
// set back, and the preview window shows the sheets. Screenshots of both
// windows go into the build tree.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QLabel>
#include <QMessageBox>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include "core/forms/u_preview.hpp"
#include "impressao_pedidos_fixture.hpp"
#include "platform/forms/blocks/scopes.hpp"
#include "platform/forms_qt/qt_user.hpp"
#include "tests/platform/forms_qt/qt_test_support.hpp"
#include "tests/sales/captura_janela.hpp"

namespace {

using impressaopedidos::ImpressaoPedidosDb;
using pedidos::TF_DigitacaoPedidoParametroRelatorio;
using qtteste::ClickButton;
using qtteste::ModalDialog;
using qtteste::WhenShown;

using testesvendas::Screenshot;

QRadioButton* Opcao(QWidget& janela, const char* texto) {
    for (QRadioButton* b : janela.findChildren<QRadioButton*>())
        if (b->text().remove('&') == QString::fromUtf8(texto)) return b;
    ADD_FAILURE() << "no radio button " << texto;
    return nullptr;
}

// A click on an option's circle: Qt takes a radio button's click only on its
// circle and its text, not on the rest of the row its layout gives it.
void Clica(QRadioButton* opcao) {
    ASSERT_NE(opcao, nullptr);
    QTest::mouseClick(opcao, Qt::LeftButton, {}, QPoint(opcao->height() / 2, opcao->height() / 2));
}

class JanelaImpressaoDb : public ImpressaoPedidosDb {};

TEST_F(JanelaImpressaoDb, TheDotMatrixChoiceInAWindowAndItsPreview) {
    forms_qt::QtUser user;
    forms::Application().CreateForm(pedidos::F_DigitacaoPedidoParametroRelatorio);
    forms::Owned<TF_DigitacaoPedidoParametroRelatorio> dialogo(pedidos::F_DigitacaoPedidoParametroRelatorio);
    EntregaPedidos(*dialogo, {201, 202});
    dialogo->Show();
    QWidget* janela = user.WindowOf(*dialogo);
    ASSERT_NE(janela, nullptr);
    EXPECT_EQ(janela->windowTitle(), QString::fromUtf8("Impressão de Pedidos"));

    Clica(Opcao(*janela, "Venda (Matricial)"));
    EXPECT_EQ(dialogo->RadioGroup1->ItemIndex(), 1);
    EXPECT_TRUE(Opcao(*janela, "Dois por Página")->isChecked());

    QString aviso;
    WhenShown(ModalDialog, [&](QWidget& caixa) {
        if (auto* m = qobject_cast<QMessageBox*>(&caixa)) aviso = m->text();
        EXPECT_TRUE(ClickButton(caixa, "OK"));
    });
    Clica(Opcao(*janela, "Contínuo"));
    EXPECT_EQ(aviso, QString::fromUtf8("Opção não permitida para \"Venda (Matricial)\""));
    EXPECT_EQ(dialogo->RadioGroup2->ItemIndex(), 2);
    user.Sync();
    EXPECT_TRUE(Opcao(*janela, "Dois por Página")->isChecked());
    EXPECT_FALSE(Opcao(*janela, "Contínuo")->isChecked());
    Screenshot(*janela, "janela-impressao-pedidos");

    QImage folha;
    WhenShown(
        [&]() -> QWidget* {
            for (forms::TForm* f : forms::Screen().VisibleForms())
                if (auto* p = dynamic_cast<formularios::TF_Preview*>(f)) return user.WindowOf(*p);
            return nullptr;
        },
        [&](QWidget& previa) {
            for (forms::TForm* f : forms::Screen().VisibleForms())
                if (auto* p = dynamic_cast<formularios::TF_Preview*>(f))
                    folha = qobject_cast<QLabel*>(user.WidgetOf(*p->ppViewer1))->pixmap().toImage();
            Screenshot(previa, "janela-impressao-pedidos-previa");
            QTest::keyClick(&previa, Qt::Key_Escape);
        });
    QTest::mouseClick(qobject_cast<QToolButton*>(user.WidgetOf(*dialogo->B_Visualiza)), Qt::LeftButton);
    EXPECT_FALSE(folha.isNull());
    EXPECT_GT(folha.width(), 300);
    EXPECT_EQ(Coluna("SELECT count(*) FROM zavro_ven.pedido WHERE impresso = 1"), std::vector<std::string>{"0"});
    dialogo.reset();
    pedidos::F_DigitacaoPedidoParametroRelatorio = nullptr;
}

}  // namespace
