// A built library shows its screens in windows as the stand-in host runs it
// with --janelas: the host's QApplication, the library loaded with dlopen and
// its own window driver chosen by DOVR_UI_DRIVER=janelas. Closing a window
// goes through the screen; unloading the library leaves no widget of its
// behind.
#include <gmock/gmock.h>

#include <QApplication>
#include <QPointer>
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

}  // namespace
}  // namespace teste_bibliotecas
