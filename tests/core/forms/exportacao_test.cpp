// The print base form's exports read back with real readers: the typed
// spreadsheet (openpyxl), the spreadsheet typed by text, and the PDF file
// (pdftotext); the questions they ask and the messages they give.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/forms/exportacao_relatorio.hpp"
#include "platform/forms/testing/scripted_user.hpp"
#include "platform/rtl/datetime.hpp"
#include "platform/rtl/exceptions.hpp"
#include "relatorio_teste.hpp"

namespace {

using forms::testing::ScriptedUser;
using relatorioteste::CelulasDaPlanilha;
using relatorioteste::LargurasDaPlanilha;
using relatorioteste::LeArquivo;
using testing::HasSubstr;
using testing::Not;

// An order list: one field of every kind the export tells apart.
report::MemoryPipeline Pedidos() {
    // Each column is given as name, label and kind. ALTERADO has an empty label on purpose: the
    // header then falls back to the field name.
    report::MemoryPipeline p("Q_Registro", {{"CLIENTE", "Nome do Cliente", report::FieldKind::String},
                                             {"ITENS", "Itens", report::FieldKind::Integer},
                                             {"PESO", "Peso Líquido", report::FieldKind::Float},
                                             {"EMISSAO", "Emissão", report::FieldKind::Date},
                                             {"ALTERADO", "", report::FieldKind::DateTime},
                                             {"ATIVO", "Ativo", report::FieldKind::Boolean}});
    // Dates go in as date-time variants. The column kind, not the value, marks EMISSAO as a date
    // and ALTERADO as a date with time.
    p.addRow({"Açougue São João", 3, 1234.5, rtl::Variant::FromDateTime(rtl::EncodeDate(2026, 3, 5)),
              rtl::Variant::FromDateTime(rtl::EncodeDateTime(2026, 3, 5, 8, 15, 0, 0)), true});
    // Sets the display text for the row just added, so it has to come before the next addRow. The
    // typed export writes this text for the boolean, while the export by text writes the value
    // itself.
    p.setText("ATIVO", "Sim");
    // The edge-case row: a text that looks like a number, a zero that must still get a cell, and
    // three nulls that must get none.
    p.addRow({"00123", 0, rtl::Variant::Null(), rtl::Variant::Null(), rtl::Variant::Null(), false});
    p.setText("ATIVO", "Não");
    return p;
}

// Shared by the spreadsheet and PDF tests. The member order matters: planilha and abridor are
// built from pasta, so pasta has to be declared before both.
class ExportacaoTest : public ::testing::Test {
protected:
    ScriptedUser user;
    std::filesystem::path pasta = relatorioteste::PastaDoTeste();
    std::filesystem::path planilha = pasta / "pedidos.xlsx";
    // The opener records the file it was given.
    report::DocumentOpener abridor{
        relatorioteste::EscrevePrograma(pasta, "abridor",
                                        "printf '%s' \"$1\" > \"" + (pasta / "aberto.txt").string() + "\"")
            .string()};
};

TEST_F(ExportacaoTest, TypedSpreadsheetHasTheHeaderRowAndTypedCellsThenOffersToOpenIt) {
    auto dados = Pedidos();
    user.AnswerDialog(forms::mrYes);
    formularios::ExportaPlanilhaTipada(dados, planilha.string(), abridor);

    ASSERT_EQ(user.Dialogs().size(), 1u);
    EXPECT_EQ(user.Dialogs()[0].caption, ".:: Processo Concluído ::.");
    EXPECT_EQ(user.Dialogs()[0].text, "Exportação concluída! \nDeseja visualizar a planilha?");
    EXPECT_EQ(user.Dialogs()[0].buttons, forms::mbYesNo);
    EXPECT_EQ(LeArquivo(pasta / "aberto.txt"), std::filesystem::absolute(planilha).string());

    // In row 2 the zero is written as an integer, while columns 2 to 4 are missing because their
    // values are null. "00123" stays a string with its leading zeros, since the field kind decides
    // the cell type here.
    EXPECT_EQ(CelulasDaPlanilha(planilha),
              "sheets:Relatório\n"
              "Relatório!0,0:str:Nome do Cliente\n"
              "Relatório!0,1:str:Itens\n"
              "Relatório!0,2:str:Peso Líquido\n"
              "Relatório!0,3:str:Emissão\n"
              "Relatório!0,4:str:ALTERADO\n"
              "Relatório!0,5:str:Ativo\n"
              "Relatório!1,0:str:Açougue São João\n"
              "Relatório!1,1:int:3\n"
              "Relatório!1,2:float:1234.5\n"
              "Relatório!1,3:datetime:2026-03-05 00:00:00\n"
              "Relatório!1,4:datetime:2026-03-05 08:15:00\n"
              "Relatório!1,5:str:Sim\n"
              "Relatório!2,0:str:00123\n"
              "Relatório!2,1:int:0\n"
              "Relatório!2,5:str:Não\n");
}

TEST_F(ExportacaoTest, AnEmptyQueryWritesOnlyTheHeaderRowAndNoMeansNotOpened) {
    // With no rows added, the header can only come from the column definitions; the unlabelled
    // PESO shows its field name.
    report::MemoryPipeline vazio("Q_Registro", {{"CLIENTE", "Cliente", report::FieldKind::String},
                                                 {"PESO", "", report::FieldKind::Float}});
    user.AnswerDialog(forms::mrNo, "Deseja visualizar a planilha?");
    formularios::ExportaPlanilhaTipada(vazio, planilha.string(), abridor);
    EXPECT_EQ(CelulasDaPlanilha(planilha), "sheets:Relatório\nRelatório!0,0:str:Cliente\nRelatório!0,1:str:PESO\n");
    // The opener script creates this file whenever it runs, so its absence shows that No started
    // nothing.
    EXPECT_FALSE(std::filesystem::exists(pasta / "aberto.txt"));
}

struct CasoAbridor {
    const char* nome;
    const char* programa;  // body of the stand-in opener; nullptr: none on this machine
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// CasoAbridor. Failure output then shows the case name instead of the raw bytes of the struct.
void PrintTo(const CasoAbridor& c, std::ostream* os) { *os << c.nome; }

class SemProgramaParaAbrir : public ExportacaoTest, public ::testing::WithParamInterface<CasoAbridor> {};

TEST_P(SemProgramaParaAbrir, WarnsThatNoSpreadsheetProgramCouldBeStarted) {
    // The opener is called by full path inside the test folder, so an xdg-open installed on the
    // machine cannot affect the result. When programa is nullptr, nothing exists at that path.
    std::string comando = (pasta / "xdg-open").string();
    if (GetParam().programa) relatorioteste::EscrevePrograma(pasta, "xdg-open", GetParam().programa);
    auto dados = Pedidos();
    // Two answers are queued in the order the dialogs appear: Yes to opening the file, then OK to
    // the warning that the opening failed.
    user.AnswerDialog(forms::mrYes, "Deseja visualizar a planilha?");
    user.AnswerDialog(forms::mrOk);
    formularios::ExportaPlanilhaTipada(dados, planilha.string(), report::DocumentOpener(comando));
    ASSERT_EQ(user.Dialogs().size(), 2u);
    EXPECT_EQ(user.LastDialog().caption, ".:: Advertência ::.");
    EXPECT_EQ(user.LastDialog().kind, forms::mtWarning);
    EXPECT_EQ(user.LastDialog().text,
              "Não foi possível iniciar o Microsoft Excel ou o OpenOffice.\n"
              "Verifique se algum destes softwares estão instalado!");
    EXPECT_TRUE(std::filesystem::exists(planilha));  // the export itself stands
}

// The two cases fail at different points: one command does not exist, the other starts but exits
// with status 3. Both must end in the same warning.
INSTANTIATE_TEST_SUITE_P(Abridores, SemProgramaParaAbrir,
                         ::testing::Values(CasoAbridor{"NoOpener", nullptr},
                                           CasoAbridor{"NoProgramForTheFile",
                                                       "echo 'no method available for opening' >&2\nexit 3"}));

TEST_F(ExportacaoTest, AFileThatCannotBeWrittenSaysSoWithTheReason) {
    auto dados = Pedidos();
    // The folder is never created, so the file cannot be opened for writing. Its space and
    // accented letter also check that the path reaches the message unchanged.
    const auto destino = pasta / "não existe" / "pedidos.xlsx";
    user.AnswerDialog(forms::mrOk);
    formularios::ExportaPlanilhaTipada(dados, destino.string(), abridor);
    ASSERT_EQ(user.Dialogs().size(), 1u);  // no question about opening it
    EXPECT_EQ(user.LastDialog().kind, forms::mtInformation);
    EXPECT_THAT(user.LastDialog().text, HasSubstr("Erro ao Gerar Arquivo! Não foi possível gravar a planilha"));
    // Only the path and the colon are compared; the reason that follows is left open.
    EXPECT_THAT(user.LastDialog().text, HasSubstr(destino.string() + ": "));
    // A write failure must not be reported as a missing spreadsheet program.
    EXPECT_THAT(user.LastDialog().text, Not(HasSubstr("Office ou OpenOffice")));
    EXPECT_FALSE(std::filesystem::exists(destino)) << user.LastDialog().text;
}

TEST_F(ExportacaoTest, SpreadsheetByTextTypesEachValueByWhatItsTextReadsAs) {
    auto dados = Pedidos();
    user.AnswerDialog(forms::mrOk, "Relatório exportado com sucesso");
    // The last argument is the number of columns to write: 4 keeps CLIENTE to EMISSAO and drops
    // ALTERADO and ATIVO.
    formularios::ExportaPlanilhaPorTexto(dados, planilha.string(), 4);
    EXPECT_EQ(CelulasDaPlanilha(planilha),
              "sheets:Planilha1\n"
              "Planilha1!0,0:str:Nome do Cliente\n"
              "Planilha1!0,1:str:Itens\n"
              "Planilha1!0,2:str:Peso Líquido\n"
              "Planilha1!0,3:str:Emissão\n"
              "Planilha1!1,0:str:Açougue São João\n"
              "Planilha1!1,1:int:3\n"
              "Planilha1!1,2:float:1234.5\n"
              "Planilha1!1,3:datetime:2026-03-05 00:00:00\n"
              "Planilha1!2,0:int:123\n"  // text that reads as a number goes as one
              "Planilha1!2,1:int:0\n");
    EXPECT_EQ(user.LastDialog().kind, forms::mtInformation);
}

// Columns grow to the label plus 3 or the longest value plus 5 characters;
// a column whose texts all fit keeps the default width.
TEST_F(ExportacaoTest, SpreadsheetByTextWidensColumnsToTheirTexts) {
    auto dados = Pedidos();
    user.AnswerDialog(forms::mrOk, "Relatório exportado com sucesso");
    // Widths count characters, not UTF-8 bytes. "Açougue São João" has 16 characters but 19 bytes,
    // so counting bytes would give 24.71 for column A instead of 21.71.
    formularios::ExportaPlanilhaPorTexto(dados, planilha.string(), 4);
    // A: "Açougue São João" 16 + 5; B: "Itens" 5 + 3 stays under the default;
    // C: "Peso Líquido" 12 + 3; D: "05/03/2026" 10 + 5. The file format adds
    // 0.71 of cell padding to every width.
    EXPECT_EQ(LargurasDaPlanilha(planilha), "A:21.71\nC:15.71\nD:15.71\n");
}

TEST_F(ExportacaoTest, SpreadsheetByTextAsksBeforeOverwritingAndRefusesABadColumnCount) {
    // The temporary stream closes at the end of this statement, so the old content is on disk
    // before the export looks for the file.
    std::ofstream(planilha) << "anterior";
    auto dados = Pedidos();
    user.AnswerDialog(forms::mrNo, "O Arquivo informado já existe. \nDeseja sobrescrever o arquivo existente?");
    // A count of 0 stands for all the columns, as the check of column 5 at the end of the test
    // shows.
    formularios::ExportaPlanilhaPorTexto(dados, planilha.string(), 0);
    EXPECT_EQ(LeArquivo(planilha), "anterior");
    EXPECT_EQ(user.Dialogs().size(), 1u);  // no success message

    // Pedidos has six fields, so 7 is one too many. The refusal must leave the existing file as it
    // was, which the next line checks.
    EXPECT_THROW(formularios::ExportaPlanilhaPorTexto(dados, planilha.string(), 7), rtl::Exception);
    EXPECT_EQ(LeArquivo(planilha), "anterior");

    user.AnswerDialog(forms::mrYes, "Deseja sobrescrever");
    user.AnswerDialog(forms::mrOk, "Relatório exportado com sucesso");
    formularios::ExportaPlanilhaPorTexto(dados, planilha.string(), 0);
    // Column 5 is the last one, so it is there only if all six were written. It holds "True", not
    // the "Sim" given by setText.
    EXPECT_THAT(CelulasDaPlanilha(planilha), HasSubstr("Planilha1!1,5:str:True\n"));
}

// Adds a sample report that counts its generations, so a test can tell whether a refused export
// did any work.
class ExportaPdfTest : public ExportacaoTest {
protected:
    relatorioteste::RelatorioDeTresPaginas rel;
    std::filesystem::path pdf = pasta / "pedidos.pdf";
};

TEST_F(ExportaPdfTest, AnExistingFileAndTheAnswerNoWritesNothing) {
    std::ofstream(pdf) << "anterior";
    user.AnswerDialog(forms::mrNo, "Deseja sobrescrever o arquivo existente?");
    formularios::ExportaPdf(rel.relatorio, pdf.string());
    EXPECT_EQ(user.LastDialog().kind, forms::mtWarning);
    EXPECT_EQ(user.Dialogs().size(), 1u);  // no success message
    EXPECT_EQ(LeArquivo(pdf), "anterior");
    // Zero generations means the overwrite question is asked before the report is built, so a No
    // costs nothing.
    EXPECT_EQ(rel.geracoes, 0);
}

TEST_F(ExportaPdfTest, TheAnswerYesWritesAPdfWithTheReport) {
    std::ofstream(pdf) << "anterior";
    user.AnswerDialog(forms::mrYes, "Deseja sobrescrever o arquivo existente?");
    user.AnswerDialog(forms::mrOk, "Relatório exportado com sucesso");
    formularios::ExportaPdf(rel.relatorio, pdf.string());
    // The old content was plain text, so finding the report title through the PDF reader shows
    // that the file was really replaced.
    std::string texto = relatorioteste::TextoDoPdf(pdf);
    EXPECT_THAT(texto, HasSubstr("Relação de Pedidos"));
    EXPECT_THAT(texto, HasSubstr("99"));
}

TEST_F(ExportaPdfTest, ANewFileIsWrittenWithoutAQuestion) {
    user.AnswerDialog(forms::mrOk, "Relatório exportado com sucesso");
    formularios::ExportaPdf(rel.relatorio, pdf.string());
    // The success message is the only dialog, so no overwrite question was asked.
    EXPECT_EQ(user.Dialogs().size(), 1u);
    EXPECT_THAT(relatorioteste::TextoDoPdf(pdf), HasSubstr("Relação de Pedidos"));
}

// The comparison ignores case and needs the dot: "PEDIDOS.PDF" is kept as it is, while a file
// named just "pdf" still gets the extension. Another extension is not replaced, so "pedidos.xlsx"
// becomes "pedidos.xlsx.pdf".
TEST(CaminhoPdf, AddsTheExtensionOnlyWhenMissing) {
    struct {
        const char* entrada;
        const char* saida;
    } casos[] = {{"/tmp/pedidos", "/tmp/pedidos.pdf"},
                 {"/tmp/pedidos.pdf", "/tmp/pedidos.pdf"},
                 {"/tmp/PEDIDOS.PDF", "/tmp/PEDIDOS.PDF"},
                 {"/tmp/pedidos.xlsx", "/tmp/pedidos.xlsx.pdf"},
                 {"/tmp/pdf", "/tmp/pdf.pdf"}};
    for (const auto& c : casos) EXPECT_EQ(formularios::CaminhoPdf(c.entrada), c.saida) << c.entrada;
}

}  // namespace
