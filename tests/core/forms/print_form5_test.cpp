// The print base form as a descendant screen uses it: the guarded preview
// and print buttons, the preview it opens, its translated texts and its
// keys.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/forms/c_print_form5.hpp"
#include "core/forms/num_edit.hpp"
#include "core/forms/u_preview.hpp"
#include "platform/forms/application.hpp"
#include "platform/forms/testing/scripted_user.hpp"
#include "platform/rtl/exceptions.hpp"
#include "relatorio_teste.hpp"

namespace {

using formularios::TF_Preview;
using formularios::TF_Print_Form5;
using forms::testing::ScriptedUser;

// A print-parameter screen: two edits and its own preview and print
// handlers, which count their runs and let pending clicks through (as a
// preview window or a long print does).
class TelaImpressao : public TF_Print_Form5 {
    FORMS_CLASS(TelaImpressao, TF_Print_Form5)
public:
    explicit TelaImpressao(forms::TComponent* owner) : TF_Print_Form5(owner) {
        SetCaption("Parâmetros do Relatório");
        i18n::FormTranslations textos;
        // Starts from the base form's texts, so the buttons keep their translations and just the
        // caption is replaced. The three values stand in the order Portuguese, Spanish, English.
        textos.inherit(Traducoes()).property(
            "", "Caption", {"Parâmetros do Relatório", "Parámetros del Informe", "Report Parameters"});
        SubstituiTraducoes(std::move(textos));
        Edit1 = Cria("Edit1", 0);
        Edit2 = Cria("Edit2", 1);
        // textoAoSair changes when the focus leaves Edit1, not while typing. Roda copies it into
        // textoVisto as it starts, so a test can tell whether the exit handler ran before the
        // button's handler.
        Edit1->OnExit = [this](forms::TObject*) { textoAoSair = Edit1->Text(); };
        B_Visualiza->OnClick = [this](forms::TObject* sender) { Roda(visualizacoes, sender); };
        B_Imprime->OnClick = [this](forms::TObject* sender) { Roda(impressoes, sender); };
    }
    // With a report, the preview button previews it.
    report::Report* relatorio = nullptr;
    // Each edit gets the form as both owner and parent. The tab order passed in decides where
    // Return goes next, which LayoutAndKeys relies on.
    forms::TEdit* Cria(const char* nome, int ordem) {
        auto* e = new forms::TEdit(this);
        e->SetName(nome);
        e->SetParent(this);
        e->SetTabOrder(ordem);
        return e;
    }
    // Shared body of both button handlers. The counter comes by reference, so the caller picks
    // which button is counted, and it goes up before anything can throw: a failed run counts too.
    void Roda(int& contador, forms::TObject* sender) {
        ++contador;
        remetentes.push_back(sender);
        textoVisto = textoAoSair;
        // Compares addresses, not values, to find out which button is running. Comparing values
        // would mistake a print for a preview whenever both counts were equal.
        if (relatorio && &contador == &visualizacoes) Preview(sender, *relatorio);
        // Delivers the clicks queued by CliqueNaFila while this handler is still on the stack,
        // which is the moment the guard has to cover.
        forms::Application().ProcessMessages();
        // Cleared before the throw, so exactly one run fails and the next click completes
        // normally.
        if (falhar) {
            falhar = false;
            throw rtl::Exception("Falha ao imprimir");
        }
    }
    forms::TEdit* Edit1;
    forms::TEdit* Edit2;
    int visualizacoes = 0;
    int impressoes = 0;
    bool falhar = false;
    std::string textoAoSair, textoVisto;
    std::vector<forms::TObject*> remetentes;
};

class PrintForm5Test : public ::testing::Test {
protected:
    void SetUp() override {
        tela = forms::Create<TelaImpressao>(&forms::Application());
        tela->Show();
    }
    // Runs before the fixture's members are destroyed, so the form goes away while the library
    // data module still exists.
    void TearDown() override { tela->Free(); }

    // A click that reaches the button while a handler is still running.
    void CliqueNaFila(forms::TControl& botao) {
        // Post only queues the click; it runs when messages are next processed. The button is
        // captured by reference and has to outlive the queued call.
        forms::Application().Post([&botao] { forms::Application().Dispatch(&botao, [&botao] { botao.Click(); }); });
    }

    // Declared first so that it is built before SetUp creates the form, which takes its translated
    // texts through the library data module.
    relatorioteste::ComModuloDeDados modulo;
    ScriptedUser user;
    TelaImpressao* tela = nullptr;
};

// Both queued clicks are waiting when the real click enters Roda, and its ProcessMessages lets
// them in. A guard kept per button would stop the print click but let the preview one through,
// giving visualizacoes 1 instead of 0.
TEST_F(PrintForm5Test, ASecondClickWhileTheFirstRunsIsIgnoredOnEitherButton) {
    CliqueNaFila(*tela->B_Imprime);  // the second click of a double click
    CliqueNaFila(*tela->B_Visualiza);
    user.Click(*tela->B_Imprime);
    EXPECT_EQ(tela->impressoes, 1);
    EXPECT_EQ(tela->visualizacoes, 0);
    EXPECT_THAT(tela->remetentes, testing::ElementsAre(tela->B_Imprime));
    EXPECT_TRUE(user.Dialogs().empty());  // ignored without a message

    // Once it has returned, the next click runs again.
    user.DoubleClick(*tela->B_Visualiza);
    user.Click(*tela->B_Imprime);
    // The double click adds one preview, not two, and the print count goes from 1 to 2, so the
    // guard was released after each handler returned.
    EXPECT_EQ(tela->visualizacoes, 1);
    EXPECT_EQ(tela->impressoes, 2);
}

// The first click counts 1 and throws, and the error dialog is answered. The second has to reach
// the handler for the count to become 2; a guard left set would keep it at 1.
TEST_F(PrintForm5Test, TheGuardIsReleasedWhenTheHandlerFails) {
    tela->falhar = true;
    user.AnswerDialog(forms::mrOk, "Falha ao imprimir");
    user.Click(*tela->B_Imprime);
    user.Click(*tela->B_Imprime);
    EXPECT_EQ(tela->impressoes, 2);
}

TEST_F(PrintForm5Test, TheTypedTextReachesItsControlBeforeTheHandlerRuns) {
    user.Type(*tela->Edit1, "Lote 12");
    user.Click(*tela->B_Visualiza);  // a toolbar button takes no focus itself
    EXPECT_EQ(tela->textoVisto, "Lote 12");
}

// 0 lies below MinValue 1, so the box refuses to give up its value: one beep, the focus stays, and
// the handler is not reached. With 2, inside 1 to 10, the same click prints.
TEST_F(PrintForm5Test, AValueThatCannotLeaveItsBoxStopsThePrintSilently) {
    auto* vias = new formularios::TNumEdit(tela);
    vias->SetName("edVias");
    vias->SetParent(tela);
    vias->SetDecimals(0);
    vias->MinValue = 1;
    vias->MaxValue = 10;
    user.Type(*vias, "0");
    user.Click(*tela->B_Imprime);
    EXPECT_EQ(tela->impressoes, 0);
    EXPECT_TRUE(vias->Focused());
    EXPECT_EQ(user.Beeps(), 1);
    user.Type(*vias, "2");
    user.Click(*tela->B_Imprime);
    EXPECT_EQ(tela->impressoes, 1);
}

// If the second call wrapped the guarded handler in another guard, the inner one could find the
// form already busy and drop the click, leaving the count at 0.
TEST_F(PrintForm5Test, CreatingTwiceDoesNotGuardTheGuard) {
    tela->FormCreate(tela);  // a descendant calling the inherited handler again
    user.Click(*tela->B_Imprime);
    EXPECT_EQ(tela->impressoes, 1);
}

TEST_F(PrintForm5Test, LayoutAndKeys) {
    EXPECT_FALSE(tela->B_Exportar->Visible());
    EXPECT_FALSE(tela->B_Envia->Visible());
    EXPECT_EQ(tela->B_Visualiza->Hint, "Exibir o relatório em vídeo");
    EXPECT_EQ(tela->BorderStyle, forms::bsSingle);
    user.Focus(*tela->Edit1);
    user.PressKey(forms::VK_RETURN);
    EXPECT_TRUE(tela->Edit2->Focused());
    user.Click(*tela->B_Sair);
    EXPECT_FALSE(tela->Visible());
}

// tituloTela is the caption the descendant sets for itself, titulo the one the base form shows;
// the remaining texts are shared by both.
struct CasoIdioma {
    i18n::Language idioma;
    const char* tituloTela;
    const char* titulo;
    const char* visualiza;
    const char* dicaImprime;
};

class PrintForm5Idioma : public PrintForm5Test, public ::testing::WithParamInterface<CasoIdioma> {};

// tela exists before the language changes and outra is created after it. Expecting the same
// language in both covers the update of open forms as well as the texts a new form starts with.
TEST_P(PrintForm5Idioma, TextsFollowTheLibraryLanguage) {
    biblioteca::DataModule_Library->siLangDispatcher_Main.set_active_language(GetParam().idioma);
    auto* outra = forms::Create<TF_Print_Form5>(&forms::Application());
    EXPECT_EQ(tela->Caption(), GetParam().tituloTela);  // the descendant's own caption
    EXPECT_EQ(outra->Caption(), GetParam().titulo);
    for (TF_Print_Form5* f : {static_cast<TF_Print_Form5*>(tela), outra}) {
        EXPECT_EQ(f->B_Visualiza->Caption(), GetParam().visualiza);
        EXPECT_EQ(f->B_Imprime->Hint, GetParam().dicaImprime);
    }
    outra->Free();
}

INSTANTIATE_TEST_SUITE_P(Idiomas, PrintForm5Idioma,
                         ::testing::Values(CasoIdioma{i18n::Language::Spanish, "Parámetros del Informe", "Reporte",
                                                      "&Ver", "Imprimir el informe"},
                                           CasoIdioma{i18n::Language::English, "Report Parameters", "Report", "&View",
                                                      "Print the report"},
                                           CasoIdioma{i18n::Language::Portuguese, "Parâmetros do Relatório",
                                                      "Relatorio", "&Visualiza", "Imprimir o relatório"}));

// A plain TEST, because the fixture would create the data module. The assertion stops the test if
// one is still around, since the Portuguese texts would then prove nothing.
TEST(PrintForm5SemModulo, WithoutTheLibraryDataModuleTheFormKeepsItsPortugueseTexts) {
    ASSERT_EQ(biblioteca::DataModule_Library, nullptr);
    auto* f = forms::Create<TF_Print_Form5>(&forms::Application());
    EXPECT_EQ(f->siLang_F_Print_Form5, nullptr);
    EXPECT_EQ(f->Caption(), "Relatorio");
    EXPECT_EQ(f->B_Visualiza->Caption(), "&Visualiza");
    f->Free();
}

TEST_F(PrintForm5Test, PreviewShowsTheReportIgnoresClicksMeanwhileAndFreesTheWindow) {
    relatorioteste::RelatorioDeTresPaginas rel;
    tela->relatorio = &rel.relatorio;
    // A weak reference turns false once the window is freed, so it can be checked afterwards
    // without touching a dead object.
    forms::WeakRef<TF_Preview> janela;
    user.OnModal<TF_Preview>([&](TF_Preview& f) {
        janela = &f;
        EXPECT_EQ(f.L_Status->Caption(), "Página 1 de 3");
        // The second click of a double click arrives while the preview is up;
        // a second preview would be an unscripted modal form.
        CliqueNaFila(*tela->B_Visualiza);
        user.PressKey(forms::VK_ESCAPE);
    });
    // The script above runs inside this click, nested in Roda. The queued click is therefore
    // handled before the guard is released, and both the preview and the report generation stay at
    // 1.
    user.Click(*tela->B_Visualiza);
    EXPECT_EQ(tela->visualizacoes, 1);
    EXPECT_EQ(rel.geracoes, 1);
    EXPECT_EQ(formularios::F_Preview, nullptr);
    EXPECT_FALSE(janela);
}

TEST_F(PrintForm5Test, APreviewThatFailsIsFreedAsWell) {
    relatorioteste::RelatorioDeTresPaginas rel;
    forms::WeakRef<TF_Preview> janela;
    user.OnModal<TF_Preview>([&](TF_Preview& f) {
        janela = &f;
        throw rtl::Exception("janela interrompida");
    });
    // Calls Preview directly instead of clicking the button, so the exception comes back to the
    // test rather than ending in the error dialog. The window and the global pointer must be
    // cleaned up on this path too.
    EXPECT_THROW(tela->Preview(tela, rel.relatorio), std::exception);
    EXPECT_EQ(formularios::F_Preview, nullptr);
    EXPECT_FALSE(janela);
    user.TakeFailures();
}

}  // namespace
