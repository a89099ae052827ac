// The export dialog opened by the print base form: its layout, the path
// chooser, the empty-path message and the PDF export with the path as typed.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/forms/c_print_form5.hpp"
#include "core/forms/u_relatorio_exportar.hpp"
#include "platform/forms/application.hpp"
#include "platform/forms/testing/scripted_user.hpp"
#include "relatorio_teste.hpp"

namespace {

using formularios::TF_Print_Form5;
using formularios::TF_RelatorioExportar;
using forms::testing::ScriptedUser;
using testing::HasSubstr;

class RelatorioExportarTest : public ::testing::Test {
protected:
    // The print form is created but not shown; the tests call its export method directly.
    void SetUp() override { tela = forms::Create<TF_Print_Form5>(&forms::Application()); }
    void TearDown() override { tela->Free(); }

    // Opens the dialog through the print form and runs script in it; the
    // dialog is closed with "&Sair" afterwards.
    void Exporta(const std::function<void(TF_RelatorioExportar&)>& script) {
        // The script has to be registered before exportar_relatorio is called, because that call
        // opens the dialog modally and returns after it is closed.
        user.OnModal<TF_RelatorioExportar>([&](TF_RelatorioExportar& f) {
            dialogo = &f;
            // Taken while the dialog is open, since the dialog may no longer be reached through f
            // once Exporta returns.
            interno = f.F_Print_Form5;
            script(f);
            // A script that already closed the dialog has left a modal result, and then no further
            // click is sent.
            if (f.ModalResult() == forms::mrNone) user.Click(*f.B_Sair);
        });
        tela->exportar_relatorio(nullptr, &rel.relatorio, 0);
    }

    relatorioteste::ComModuloDeDados modulo;
    ScriptedUser user;
    TF_Print_Form5* tela = nullptr;
    relatorioteste::RelatorioDeTresPaginas rel;
    std::filesystem::path pasta = relatorioteste::PastaDoTeste();
    // Both weak references outlive the dialog, so a test can check after Exporta that the dialog
    // and its print form are gone.
    forms::WeakRef<TF_RelatorioExportar> dialogo;
    forms::WeakRef<TF_Print_Form5> interno;
};

TEST_F(RelatorioExportarTest, LayoutAndTheDialogGoesAwayWithItsPrintForm) {
    Exporta([&](TF_RelatorioExportar& f) {
        EXPECT_EQ(f.Caption(), "Exportar");
        EXPECT_EQ(f.cxComboFormaExportar->Text(), "Excel");
        EXPECT_THAT(f.cxComboFormaExportar->Items(), testing::ElementsAre("Excel", "PDF"));
        EXPECT_EQ(f.B_Localiza->Caption(), "&Salvar");
        EXPECT_EQ(f.B_Localiza->Hint, "Salvar");
        EXPECT_FALSE(f.b_detalhe->Visible());
        EXPECT_FALSE(f.b_imprime->Visible());
        EXPECT_FALSE(f.b_grafico->Visible());
        EXPECT_EQ(f.ppRelatorio, &rel.relatorio);
        EXPECT_EQ(formularios::F_RelatorioExportar, &f);
    });
    EXPECT_FALSE(dialogo);
    // The print form held by the dialog is a separate object from tela: it is already gone here,
    // while tela is freed later in TearDown.
    EXPECT_FALSE(interno);
    EXPECT_EQ(formularios::F_RelatorioExportar, nullptr);
}

// Three spaces count as an empty path. The message appears before any work is done, so the report
// is generated 0 times and the dialog stays open with the focus on the path.
TEST_F(RelatorioExportarTest, AnEmptyPathIsToldAndTheFocusGoesToIt) {
    Exporta([&](TF_RelatorioExportar& f) {
        user.AnswerDialog(forms::mrOk);
        user.Pick(*f.cxComboFormaExportar, "PDF");
        user.Type(*f.caminho, "   ");
        user.Click(*f.B_Localiza);
        ASSERT_EQ(user.Dialogs().size(), 1u);
        EXPECT_EQ(user.LastDialog().text, "Não foi informado o caminho para salvar o arquivo. Por favor, verifique!");
        EXPECT_EQ(user.LastDialog().kind, forms::mtInformation);
        EXPECT_TRUE(f.caminho->Focused());
    });
    EXPECT_EQ(rel.geracoes, 0);
}

TEST_F(RelatorioExportarTest, TheFileButtonPutsTheChosenNameIntoThePath) {
    Exporta([&](TF_RelatorioExportar& f) {
        user.AnswerFile((pasta / "saldo.xlsx").string());
        user.Click(*f.b_arquivo);
        EXPECT_EQ(f.caminho->Text(), (pasta / "saldo.xlsx").string());
        EXPECT_EQ(user.FileDialogs().at(0).request.kind, forms::FileDialogKind::Save);
        // The format is still the initial "Excel", and the save dialog is asked for the matching
        // extension.
        EXPECT_EQ(user.FileDialogs().at(0).request.default_ext, "xlsx");
        user.AnswerFile(std::nullopt);  // cancelled: the path stays
        user.Click(*f.b_arquivo);
        EXPECT_EQ(f.caminho->Text(), (pasta / "saldo.xlsx").string());
    });
}

// The extension is in capitals, so the check for an existing ".pdf" has to ignore case; otherwise
// the export would go to "Relação.PDF.pdf" and leave the old file untouched.
TEST_F(RelatorioExportarTest, PdfToAPathEndingInPdfOverwritesThatFileWithoutASecondExtension) {
    const auto pdf = pasta / "Relação.PDF";
    // The temporary stream closes at the end of this statement, so the file is complete on disk
    // before the export looks for it.
    std::ofstream(pdf) << "anterior";
    Exporta([&](TF_RelatorioExportar& f) {
        user.Pick(*f.cxComboFormaExportar, "PDF");
        user.Type(*f.caminho, pdf.string());
        // The answers are lined up before the click because both dialogs open during it: first the
        // overwrite question, then the success message.
        user.AnswerDialog(forms::mrYes, "O Arquivo informado já existe.");
        user.AnswerDialog(forms::mrOk, "Relatório exportado com sucesso");
        user.Click(*f.B_Localiza);
    });
    EXPECT_THAT(relatorioteste::TextoDoPdf(pdf), HasSubstr("Relação de Pedidos"));
    EXPECT_FALSE(std::filesystem::exists(pasta / "Relação.PDF.pdf"));
}

// "saldo" becomes "saldo.pdf". No such file exists beforehand, so only the success message is
// answered and no overwrite question is expected.
TEST_F(RelatorioExportarTest, PdfToAPathWithoutExtensionGetsOne) {
    Exporta([&](TF_RelatorioExportar& f) {
        user.Pick(*f.cxComboFormaExportar, "PDF");
        user.Type(*f.caminho, (pasta / "saldo").string());
        user.AnswerDialog(forms::mrOk, "Relatório exportado com sucesso");
        user.Click(*f.B_Localiza);
    });
    EXPECT_THAT(relatorioteste::TextoDoPdf(pasta / "saldo.pdf"), HasSubstr("99"));
}

}  // namespace
