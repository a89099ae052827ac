#pragma once
// Shared pieces of the preview, print-form and export tests: a report of
// several pages, the library's data module (its language dispatcher), a
// scratch folder per test, stand-in programs, and the real readers of what
// was written (pdftotext for PDFs, openpyxl for spreadsheets).
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/host/datamodule_library.hpp"
#include "platform/report/process.hpp"
#include "platform/report/report.hpp"

namespace relatorioteste {

// 100 rows of 6.5 mm on A4 with 260 mm of body: three pages.
struct RelatorioDeTresPaginas {
    report::MemoryPipeline linhas{"Linhas", {{"N", "", report::FieldKind::Integer}}};
    report::Report relatorio;
    int geracoes = 0;

    RelatorioDeTresPaginas() {
        relatorio.name = "Relação de Pedidos";
        relatorio.margins = {10, 10, 10, 27};
        relatorio.pipeline = &linhas;
        relatorio.detail.height = 6.5;
        auto& n = relatorio.detail.add<report::DBText>("N");
        n.pipeline = &linhas, n.fieldName = "N", n.width = 20, n.height = 5;
        auto& titulo = relatorio.title.add<report::Label>("Titulo");
        titulo.caption = "Relação de Pedidos", titulo.width = 100, titulo.height = 6;
        relatorio.title.height = 8;
        for (int i = 0; i < 100; ++i) linhas.addRow({i});
        relatorio.BeforePrint = [this](report::Report&) { ++geracoes; };
    }
};

// The data module holds the dispatcher the translatable forms bind to.
class ComModuloDeDados {
public:
    ComModuloDeDados() { biblioteca::DataModule_Library = new biblioteca::TDataModule_Library(nullptr); }
    ~ComModuloDeDados() {
        biblioteca::DataModule_Library->Free();
        biblioteca::DataModule_Library = nullptr;
    }
    ComModuloDeDados(const ComModuloDeDados&) = delete;
    ComModuloDeDados& operator=(const ComModuloDeDados&) = delete;
};

// This process's scratch folder, removed when the process ends.
inline const std::filesystem::path& PastaDoProcesso() {
    static const struct Pasta {
        std::filesystem::path caminho =
            std::filesystem::temp_directory_path() / ("dovr_relatorio_" + std::to_string(::getpid()));
        ~Pasta() {
            std::error_code ignorado;
            std::filesystem::remove_all(caminho, ignorado);
        }
    } pasta;
    return pasta.caminho;
}

// A fresh, empty folder named after the running test.
inline std::filesystem::path PastaDoTeste() {
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    std::string nome = std::string(info->test_suite_name()) + "_" + info->name();
    for (char& c : nome)
        if (c == '/') c = '_';
    auto pasta = PastaDoProcesso() / nome;
    std::filesystem::remove_all(pasta);
    std::filesystem::create_directories(pasta);
    return pasta;
}

inline std::filesystem::path EscrevePrograma(const std::filesystem::path& pasta, const std::string& nome,
                                             const std::string& corpo) {
    auto caminho = pasta / nome;
    std::ofstream(caminho) << "#!/bin/sh\n" << corpo << "\n";
    ::chmod(caminho.c_str(), 0755);
    return caminho;
}

inline std::string LeArquivo(const std::filesystem::path& caminho) {
    std::ifstream in(caminho, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

inline std::string TextoDoPdf(const std::filesystem::path& pdf) {
    report::ProcessResult r = report::runProgram({"/usr/bin/pdftotext", "-layout", pdf.string(), "-"});
    EXPECT_EQ(r.exitCode, 0) << r.output;
    return r.output;
}

// Every sheet's name, then one line per non-empty cell:
// "<sheet>!<row>,<col>:<python type>:<value>" (row and column from 0).
inline std::string CelulasDaPlanilha(const std::filesystem::path& xlsx) {
    static const char* script = R"PY(
import sys, openpyxl
wb = openpyxl.load_workbook(sys.argv[1])
print("sheets:" + "|".join(wb.sheetnames))
for ws in wb.worksheets:
    for row in ws.iter_rows():
        for c in row:
            if c.value is not None:
                print("%s!%d,%d:%s:%s" % (ws.title, c.row - 1, c.column - 1, type(c.value).__name__, c.value))
)PY";
    report::ProcessResult r = report::runProgram({"/usr/bin/python3", "-c", script, xlsx.string()});
    EXPECT_EQ(r.exitCode, 0) << r.output;
    return r.output;
}

// "<column letter>:<width>" for every column given a width, in column order.
inline std::string LargurasDaPlanilha(const std::filesystem::path& xlsx) {
    static const char* script = R"PY(
import sys, openpyxl
ws = openpyxl.load_workbook(sys.argv[1]).active
for letter in sorted(ws.column_dimensions):
    d = ws.column_dimensions[letter]
    if d.customWidth:
        print("%s:%.2f" % (letter, d.width))
)PY";
    report::ProcessResult r = report::runProgram({"/usr/bin/python3", "-c", script, xlsx.string()});
    EXPECT_EQ(r.exitCode, 0) << r.output;
    return r.output;
}

}  // namespace relatorioteste
