// The preview window as a user meets it: the report generated once per
// showing on the page box's first focus, the navigation buttons and the page
// box, the zoom list, the page box's keys and printing from the preview.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/forms/u_preview.hpp"
#include "platform/forms/application.hpp"
#include "platform/forms/testing/scripted_user.hpp"
#include "relatorio_teste.hpp"

namespace {

using formularios::TF_Preview;
using forms::testing::ScriptedUser;
using relatorioteste::RelatorioDeTresPaginas;
using testing::HasSubstr;

class PreviewTest : public ::testing::Test {
protected:
    ScriptedUser user;
    RelatorioDeTresPaginas rel;

    // Shows the report in a new preview window and runs script in it.
    void Mostra(const std::function<void(TF_Preview&)>& script) {
        forms::Application().CreateForm(formularios::F_Preview);
        TF_Preview* preview = formularios::F_Preview;
        preview->ppViewer1->SetBounds(0, 0, 1000, 700);
        preview->Impressora = report::PrinterDevice(impressora.string());
        user.OnModal<TF_Preview>([&](TF_Preview& f) {
            script(f);
            if (f.ModalResult() == forms::mrNone) user.PressKey(forms::VK_ESCAPE);
        });
        preview->Execute(rel.relatorio);
        preview->Free();
        formularios::F_Preview = nullptr;
    }

    static int Pagina(TF_Preview& f) { return f.ppViewer1->Modelo.currentPage(); }

    std::filesystem::path pasta = relatorioteste::PastaDoTeste();
    std::filesystem::path impressora = pasta / "lp-ausente";
};

TEST_F(PreviewTest, GeneratesOnOpeningOncePerShowingAndAnewOnANewWindow) {
    Mostra([&](TF_Preview& f) {
        EXPECT_EQ(f.Caption(), "Visualização");
        EXPECT_TRUE(f.NumEdit1->Focused());
        EXPECT_TRUE(f.Executed);
        EXPECT_EQ(rel.geracoes, 1);
        EXPECT_EQ(f.NumEdit1->Text(), "1");
        EXPECT_EQ(f.L_Status->Caption(), "Página 1 de 3");
        EXPECT_EQ(f.AdrockComboBox1->Text(), "Largura da Página");
        // Focus leaving and coming back, zooming, paging: never again.
        user.Focus(*f.AdrockComboBox1);
        user.Focus(*f.NumEdit1);
        user.Pick(*f.AdrockComboBox1, "50%");
        user.Click(*f.SpeedButton6);
        EXPECT_EQ(rel.geracoes, 1);
        EXPECT_EQ(f.ppViewer1->Modelo.generationCount(), 1);
    });
    EXPECT_EQ(rel.geracoes, 1);
    rel.linhas.addRow({100});
    Mostra([&](TF_Preview& f) {
        EXPECT_EQ(rel.geracoes, 2);
        EXPECT_EQ(f.ppViewer1->Modelo.document().pages[2].findAll("N").size(), 23u);
    });
}

TEST_F(PreviewTest, NavigationButtonsAndThePageBox) {
    Mostra([&](TF_Preview& f) {
        user.Click(*f.SpeedButton5);
        EXPECT_EQ(f.NumEdit1->Text(), "2");
        user.Click(*f.SpeedButton6);
        EXPECT_EQ(f.NumEdit1->Text(), "3");
        EXPECT_EQ(f.L_Status->Caption(), "Página 3 de 3");
        user.Click(*f.SpeedButton5);  // already the last page
        EXPECT_EQ(Pagina(f), 3);
        user.Click(*f.SpeedButton4);
        EXPECT_EQ(Pagina(f), 2);
        user.Click(*f.SpeedButton3);
        EXPECT_EQ(f.NumEdit1->Text(), "1");

        user.Type(*f.NumEdit1, "3");
        user.PressKey(forms::VK_RETURN);
        EXPECT_EQ(Pagina(f), 3);
        user.Type(*f.NumEdit1, "2");
        user.Leave();
        EXPECT_EQ(Pagina(f), 2);
        user.Type(*f.NumEdit1, "99");
        user.PressKey(forms::VK_RETURN);
        EXPECT_EQ(Pagina(f), 3);
        EXPECT_EQ(f.NumEdit1->Text(), "3");  // the box shows the page reached
    });
}

TEST_F(PreviewTest, ZoomListSetsTheZoomAndGivesTheFocusBackToThePageBox) {
    Mostra([&](TF_Preview& f) {
        report::PreviewModel& m = f.ppViewer1->Modelo;
        EXPECT_EQ(f.AdrockComboBox1->Items().size(), 9u);
        EXPECT_EQ(m.zoomMode(), report::ZoomMode::PageWidth);
        EXPECT_NEAR(m.effectivePercent(), (1000 - 60) / (210 / 25.4 * 96) * 100, 0.01);
        user.Pick(*f.AdrockComboBox1, "Página Inteira");
        EXPECT_EQ(m.zoomMode(), report::ZoomMode::WholePage);
        EXPECT_TRUE(f.NumEdit1->Focused());
        user.Pick(*f.AdrockComboBox1, "Tamanho Normal");
        EXPECT_DOUBLE_EQ(m.effectivePercent(), 100);
        user.Pick(*f.AdrockComboBox1, "150%");
        EXPECT_DOUBLE_EQ(m.effectivePercent(), 150);
        user.Pick(*f.AdrockComboBox1, "10%");
        EXPECT_DOUBLE_EQ(m.effectivePercent(), 10);
        EXPECT_TRUE(f.NumEdit1->Focused());
        // Ctrl+Z goes to the list, Ctrl+G back to the page box.
        user.PressKey('Z', {forms::ssCtrl});
        EXPECT_TRUE(f.AdrockComboBox1->Focused());
        user.PressKey('G', {forms::ssCtrl});
        EXPECT_TRUE(f.NumEdit1->Focused());
    });
}

TEST_F(PreviewTest, PageBoxKeysScrollAndTurnPagesAtTheEdges) {
    Mostra([&](TF_Preview& f) {
        report::PreviewModel& m = f.ppViewer1->Modelo;
        const double fundo = m.maxScrollY();
        ASSERT_GT(fundo, 200);  // a page at page width is taller than the window

        user.PressKey(*f.NumEdit1, forms::VK_HOME, {forms::ssCtrl});  // first page: stays
        EXPECT_EQ(Pagina(f), 1);
        user.PressKey(forms::VK_NEXT);
        EXPECT_EQ(Pagina(f), 1);
        EXPECT_DOUBLE_EQ(m.scrollY(), 10 * report::PreviewModel::kScrollStep);
        user.PressKey(forms::VK_HOME);  // Home alone only scrolls
        EXPECT_EQ(Pagina(f), 1);
        EXPECT_DOUBLE_EQ(m.scrollY(), 0);
        user.PressKey(forms::VK_DOWN);
        EXPECT_DOUBLE_EQ(m.scrollY(), report::PreviewModel::kScrollStep);
        user.PressKey(forms::VK_UP);
        user.PressKey(forms::VK_PRIOR);  // top of the first page: nothing before it
        EXPECT_EQ(Pagina(f), 1);
        EXPECT_DOUBLE_EQ(m.scrollY(), 0);

        user.PressKey(forms::VK_END);
        EXPECT_DOUBLE_EQ(m.scrollY(), fundo);
        user.PressKey(forms::VK_NEXT);  // at the bottom: next page, its top
        EXPECT_EQ(Pagina(f), 2);
        EXPECT_EQ(f.NumEdit1->Text(), "2");
        EXPECT_DOUBLE_EQ(m.scrollY(), 0);
        user.PressKey(forms::VK_PRIOR);  // at the top: previous page, its bottom
        EXPECT_EQ(Pagina(f), 1);
        EXPECT_DOUBLE_EQ(m.scrollY(), fundo);

        user.PressKey(forms::VK_END, {forms::ssCtrl});
        EXPECT_EQ(Pagina(f), 3);
        user.PressKey(forms::VK_END);
        user.PressKey(forms::VK_NEXT);  // last page at its bottom: nothing further
        EXPECT_EQ(Pagina(f), 3);
        EXPECT_DOUBLE_EQ(m.scrollY(), fundo);

        // Sideways only when the page is wider than the window.
        user.PressKey(forms::VK_RIGHT);
        EXPECT_DOUBLE_EQ(f.ppViewer1->ScrollX(), 0);
        user.Pick(*f.AdrockComboBox1, "150%");
        user.PressKey(forms::VK_RIGHT);
        EXPECT_DOUBLE_EQ(f.ppViewer1->ScrollX(), report::PreviewModel::kScrollStep);
        user.PressKey(forms::VK_LEFT);
        EXPECT_DOUBLE_EQ(f.ppViewer1->ScrollX(), 0);
    });
}

TEST_F(PreviewTest, PrintsThroughThePrintDialogAndClosesWithEsc) {
    impressora = relatorioteste::EscrevePrograma(
        pasta, "lp", "for last; do :; done\n/bin/cp \"$last\" \"" + (pasta / "job.pdf").string() + "\"");
    Mostra([&](TF_Preview& f) {
        user.AnswerPrintDialog(false);
        user.Click(*f.B_Imprime);
        EXPECT_FALSE(std::filesystem::exists(pasta / "job.pdf"));
        user.AnswerPrintDialog(true);
        user.PressKey('P', {forms::ssCtrl});
        EXPECT_TRUE(f.NumEdit1->Focused());
        user.PressKey(forms::VK_ESCAPE);
        EXPECT_EQ(f.ModalResult(), forms::mrCancel);
    });
    std::string texto = relatorioteste::TextoDoPdf(pasta / "job.pdf");
    EXPECT_THAT(texto, HasSubstr("Relação de Pedidos"));
    EXPECT_THAT(texto, HasSubstr("99"));
    EXPECT_EQ(rel.geracoes, 1);  // printed from the pages on screen
}

TEST_F(PreviewTest, APrinterFailureReachesTheErrorDialogAndThePreviewStaysOpen) {
    Mostra([&](TF_Preview& f) {
        user.AnswerPrintDialog(true);
        user.AnswerDialog(forms::mrOk, "Nenhuma impressora");
        user.Click(*f.B_Imprime);
        EXPECT_TRUE(f.Visible());
        user.Click(*f.B_Sair);
        EXPECT_EQ(f.ModalResult(), forms::mrCancel);
    });
}

}  // namespace
