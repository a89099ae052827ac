#pragma once
// The exports the print base form offers: a query to a spreadsheet (typed by
// the fields' types, or by what each value's text reads as), a report to a
// PDF file, and opening a written spreadsheet in the desktop's program.
//
// Spreadsheets are always xlsx files written by the report kit; opening one
// goes through the desktop opener, started with an argument vector.
#include <string>

#include "platform/report/pipeline.hpp"
#include "platform/report/report.hpp"
#include "platform/report/spreadsheet_opener.hpp"

namespace formularios {

inline constexpr const char* kRelatorioExportado = "Relatório exportado com sucesso";
inline constexpr const char* kProgramaAusente =
    "Erro ao Gerar Arquivo! Por favor verifique se esta instalado o programa: Office ou OpenOffice.";

// caminho with ".pdf" added, unless it already ends so (in any case).
std::string CaminhoPdf(const std::string& caminho);

// True when caminho does not exist yet, or the user agrees to overwrite it.
bool PodeSobrescrever(const std::string& caminho);

// Sheet "Relatório": row 0 the display names, then one row per record with
// typed cells. Asks whether to open the spreadsheet and opens it on Yes.
// Failures are told to the user, never thrown: a file that could not be
// written says so with the reason.
void ExportaPlanilhaTipada(report::DataPipeline& dados, const std::string& caminho,
                           const report::DocumentOpener& abridor);

// Asks before overwriting; the first `colunas` fields (0: all), a value as a
// number when its text reads as one, else as a date-time when it reads as a
// date, else as text; the header row comes with the first record. Errors
// propagate; a count outside 0..fields is refused before anything is written.
void ExportaPlanilhaPorTexto(report::DataPipeline& dados, const std::string& caminho, int colunas);

// Asks before overwriting, then prints the report to a PDF file at caminho.
// Errors propagate; an existing file stays as it was when writing fails.
void ExportaPdf(report::Report& relatorio, const std::string& caminho);

// Opens a written spreadsheet in the desktop's program; with no program for
// it, warns the user that none could be started.
void AbrePlanilha(const std::string& caminho, const report::DocumentOpener& abridor);

}  // namespace formularios
