/*
 * Writes query data to spreadsheets and reports to PDF, and tells the user how it went. The typed
 * export leaves the cells to the report library and then offers to open the file; the text export
 * builds the sheet itself, guessing each cell's type from its text. The text and PDF exports ask
 * before replacing an existing file.
 */
#include "core/forms/exportacao_relatorio.hpp"

#include <cmath>
#include <filesystem>

#include "platform/forms/application.hpp"
#include "platform/forms/dialogs.hpp"
#include "platform/report/devices.hpp"
#include "platform/report/engine.hpp"
#include "platform/report/xlsx_writer.hpp"
#include "platform/rtl/convert.hpp"
#include "platform/rtl/exceptions.hpp"
#include "platform/rtl/strutils.hpp"
#include "platform/rtl/utf8.hpp"
#include "platform/rtl/variant.hpp"

namespace formularios {

namespace {

void Informa(const std::string& texto) { forms::MessageDlg(texto, forms::mtInformation, {forms::mbOK}); }

// A number is tried first, then a date, and the rest stays text. The flag marks a value without a
// time of day: 45000.0 gives true, 45000.5 gives false.
report::CellValue CelulaPeloTexto(const std::string& texto) {
    double numero = 0;
    if (rtl::TryStrToFloat(texto, numero)) return numero;
    rtl::TDateTime quando = 0;
    if (rtl::TryStrToDateTime(texto, quando)) return report::DateTimeCell{quando, std::floor(quando) == quando};
    return texto;
}

}  // namespace

// "vendas" becomes "vendas.pdf", while "vendas.pdf" is returned unchanged.
std::string CaminhoPdf(const std::string& caminho) {
    if (rtl::EndsText(".pdf", caminho)) return caminho;
    return caminho + ".pdf";
}

// An answer other than Yes counts as a refusal.
bool PodeSobrescrever(const std::string& caminho) {
    if (!std::filesystem::exists(caminho)) return true;
    return forms::MessageDlg("O Arquivo informado já existe. \nDeseja sobrescrever o arquivo existente?",
                             forms::mtWarning, forms::mbYesNo) == forms::mrYes;
}

void ExportaPlanilhaTipada(report::DataPipeline& dados, const std::string& caminho,
                           const report::DocumentOpener& abridor) {
    try {
        report::writePipelineToXlsx(dados, caminho, "Relatório");
    } catch (const std::exception& e) {
        // The file is what failed here, not a missing spreadsheet program.
        Informa(std::string("Erro ao Gerar Arquivo! ") + e.what());
        return;
    }
    if (forms::Application().MessageBox("Exportação concluída! \nDeseja visualizar a planilha?",
                                        ".:: Processo Concluído ::.", forms::MB_YESNO | forms::MB_ICONQUESTION) !=
        forms::IDYES)
        return;
    // EUserDriverError has its own catch ahead of the general one, so it reaches the caller
    // instead of being shown as a missing program.
    try {
        AbrePlanilha(caminho, abridor);
    } catch (const forms::EUserDriverError&) {
        throw;
    } catch (const std::exception&) {
        Informa(kProgramaAusente);
    }
}

void ExportaPlanilhaPorTexto(report::DataPipeline& dados, const std::string& caminho, int colunas) {
    const std::vector<report::FieldInfo> campos = dados.fields();
    // Checked before the overwrite question, so a wrong count never bothers the user or touches
    // the file.
    if (colunas < 0 || colunas > static_cast<int>(campos.size()))
        throw rtl::Exception("Número de colunas inválido para a exportação: " + std::to_string(colunas) +
                             " (a consulta tem " + std::to_string(campos.size()) + ")");
    if (!PodeSobrescrever(caminho)) return;
    // With 12 fields, 0 gives 12 columns and 5 gives the first five.
    const int total = colunas == 0 ? static_cast<int>(campos.size()) : colunas;
    {
        // The block ends before the final message, so the wait cursor is gone by the time it
        // shows.
        forms::TCursorSaver espera(forms::crSQLWait);
        report::XlsxWorkbook planilha(caminho);
        planilha.addSheet("Planilha1");
        int linha = 1;
        for (dados.first(); !dados.eof(); dados.next(), ++linha) {
            for (int c = 0; c < total; ++c) {
                const report::FieldInfo& campo = campos[static_cast<std::size_t>(c)];
                // Headings go to row 0 together with the first record, so a query without rows
                // gets none.
                if (linha == 1) {
                    planilha.write(0, c, campo.label());
                    planilha.widenColumn(c, static_cast<double>(rtl::utf8::length(campo.label()) + 3));
                }
                report::FieldValue valor = dados.field(campo.name);
                // A null leaves its cell unwritten.
                if (valor.value.is_clear()) continue;
                const std::string texto = rtl::VarToStr(valor.value);
                planilha.widenColumn(c, static_cast<double>(rtl::utf8::length(texto) + 5));
                planilha.write(linha, c, CelulaPeloTexto(texto));
            }
        }
        planilha.save();
    }
    Informa(kRelatorioExportado);
}

// Asks first, so a refusal does not cost a report run.
void ExportaPdf(report::Report& relatorio, const std::string& caminho) {
    if (!PodeSobrescrever(caminho)) return;
    report::writePdf(report::generate(relatorio), caminho);
    Informa(kRelatorioExportado);
}

// Only a result other than Opened shows the warning; an exception from the opener goes on to the
// caller.
void AbrePlanilha(const std::string& caminho, const report::DocumentOpener& abridor) {
    if (abridor.open(caminho) == report::OpenResult::Opened) return;
    forms::Application().MessageBox(
        "Não foi possível iniciar o Microsoft Excel ou o OpenOffice.\n"
        "Verifique se algum destes softwares estão instalado!",
        ".:: Advertência ::.", forms::MB_OK | forms::MB_ICONWARNING);
}

}  // namespace formularios
