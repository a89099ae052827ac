// A built library shows its screens in windows as the stand-in host runs it
// with --janelas: the host's QApplication, the library loaded with dlopen and
// its own window driver chosen by DOVR_UI_DRIVER=janelas. Closing a window
// goes through the screen; unloading the library leaves no widget of its
// behind. The lookup dialog the library made while it loaded offers its
// operators and starts at the one the screen asked for.
#include <gmock/gmock.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QPointer>
#include <QTest>
#include <QWidget>

#include "tests/deliverables/biblioteca_carregada.hpp"
#include "tests/platform/forms_qt/qt_test_support.hpp"

namespace teste_bibliotecas {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;

// The library's visible windows (the host shows none of its own here).
std::vector<QWidget*> Janelas() {
    std::vector<QWidget*> visiveis;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible()) visiveis.push_back(w);
    return visiveis;
}

class JanelasDaBibliotecaTest : public BibliotecaTest {
protected:
    void SetUp() override {
        BibliotecaTest::SetUp();
        setenv("DOVR_UI_DRIVER", "janelas", 1);
    }
};

TEST_F(JanelasDaBibliotecaTest, ATelaNaoModalFicaNumaJanelaQueSeFechaPelaTela) {
    Biblioteca biblioteca(kDovrantis);
    biblioteca.DBSync(Conexao());
    biblioteca.Rotina<FnFormulario>("Ex_F_DigitacaoPedido")(nullptr, false);
    EXPECT_THAT(Diario(), Contains("usuário em janelas"));
    std::vector<QWidget*> abertas = Janelas();
    ASSERT_EQ(abertas.size(), 1u) << "the order screen is on screen after the call returned";
    QPointer<QWidget> janela = abertas.front();
    janela->close();  // the title bar's close button: the screen's own Close
    EXPECT_TRUE(Janelas().empty());
    biblioteca.LibExit();
    biblioteca.Descarrega();
    // The driver went with the library and took its widgets along.
    EXPECT_TRUE(janela.isNull());
    QCoreApplication::processEvents();
}

TEST_F(JanelasDaBibliotecaTest, UmaTelaModalRodaAteAPessoaFecharAJanela) {
    Biblioteca biblioteca(kDovrantis2);
    biblioteca.DBSync(Conexao());
    QString titulo;
    qtteste::WhenShown(
        []() -> QWidget* {
            auto abertas = Janelas();
            return abertas.empty() ? nullptr : abertas.front();
        },
        [&](QWidget& janela) {
            titulo = janela.windowTitle();
            EXPECT_EQ(janela.windowModality(), Qt::ApplicationModal);
            janela.close();
        });
    biblioteca.Rotina<FnFormulario>("Ex_F_ConsultaEstoqueVendas")(nullptr, true);
    EXPECT_FALSE(titulo.isEmpty());
    EXPECT_TRUE(Janelas().empty());
    EXPECT_THAT(Diario("Dovrantis_2"), Contains(HasSubstr("TF_ConsultaEstoqueVendas liberado")));
    biblioteca.LibExit();
}


TEST_F(JanelasDaBibliotecaTest, APesquisaDaListaAbreComOsOperadoresEOEscolhidoPelaTela) {
    Biblioteca biblioteca(kDovrantis);
    biblioteca.DBSync(Conexao());
    biblioteca.Rotina<FnFormulario>("Ex_F_DigitacaoPedido")(nullptr, false);
    ASSERT_EQ(Janelas().size(), 1u);
    QWidget* lista = Janelas().front();
    // Search by customer: its lookup button shows.
    auto* campo = lista->findChild<QComboBox*>("ComboCampo");
    ASSERT_NE(campo, nullptr);
    QTest::mouseClick(campo, Qt::LeftButton);
    const int cliente = campo->findText("Cliente");
    ASSERT_GT(cliente, 0);
    for (int i = campo->currentIndex(); i < cliente; ++i) QTest::keyClick(campo->view(), Qt::Key_Down);
    QTest::keyClick(campo->view(), Qt::Key_Return);
    QWidget* botao = lista->findChild<QWidget*>("btnPesquisaCliente");
    ASSERT_TRUE(botao && botao->isVisible());

    std::string operadores;
    std::string escolhido;
    qtteste::WhenShown(
        [lista]() -> QWidget* {
            for (QWidget* w : Janelas())
                if (w != lista && w->findChild<QComboBox*>("ComboBox2")) return w;
            return nullptr;
        },
        [&](QWidget& pesquisa) {
            auto* operador = pesquisa.findChild<QComboBox*>("ComboBox2");
            for (int i = 0; i < operador->count(); ++i) operadores += operador->itemText(i).toStdString() + " ";
            escolhido = operador->currentText().toStdString();
            QTest::keyClick(&pesquisa, Qt::Key_Escape);
        });
    QTest::mouseClick(botao, Qt::LeftButton, {}, QPoint(4, 4));
    EXPECT_EQ(operadores, "Iniciado Finalizado Contendo = < <= > >= <> ");
    EXPECT_EQ(escolhido, "Iniciado") << "the list's lookups start at the first operator";
    lista->close();
    biblioteca.LibExit();
    biblioteca.Descarrega();
    QCoreApplication::processEvents();
}

}  // namespace
}  // namespace teste_bibliotecas
