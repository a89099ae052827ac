// The printer device and the document opener run their programs by argument
// vector; stand-in programs written by the tests record what they got.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>

#include "platform/report/engine.hpp"
#include "platform/report/printer_device.hpp"
#include "platform/report/spreadsheet_opener.hpp"
#include "platform/rtl/exceptions.hpp"
#include "report_fixtures.hpp"

namespace {

using testing::HasSubstr;

// A directory that is the whole PATH, holding only the stand-ins written
// into it.
class StandInPrograms : public testing::Test {
protected:
    std::filesystem::path dir;
    report::Report rep;

    void SetUp() override {
        dir = reporttest::outputDir(std::string("Programs_") +
                                    testing::UnitTest::GetInstance()->current_test_info()->name());
        ::setenv("PATH", dir.c_str(), 1);
        rep.name = "Pedidos de Venda";
        rep.detail.height = 10;
        auto& label = rep.detail.add<report::Label>("Texto");
        label.caption = "Impressão de Pedidos";
        label.width = 100, label.height = 6;
    }

    void writeProgram(const std::string& name, const std::string& body) {
        auto path = dir / name;
        std::ofstream(path) << "#!/bin/sh\n" << body << "\n";
        ::chmod(path.c_str(), 0755);
    }
};

TEST_F(StandInPrograms, PrintingWithoutASpoolerFailsWithAClearError) {
    report::PrinterDevice printer;
    report::Document doc = report::generate(rep);
    try {
        printer.print(doc);
        FAIL() << "printing without a spooler must fail";
    } catch (const rtl::Exception& e) {
        EXPECT_EQ(e.Message(),
                  "Nenhuma impressora disponível: o serviço de impressão (lp) não está instalado neste computador.");
    }
    // Sent straight to the printer, the report does not even run.
    int ran = 0;
    // Counts report runs. Zero after the failed print shows that the spooler is looked for before
    // the report is generated.
    rep.BeforePrint = [&](report::Report&) { ++ran; };
    EXPECT_THROW(printer.print(rep), rtl::Exception);
    EXPECT_EQ(ran, 0);
}

TEST_F(StandInPrograms, TheSpoolerGetsThePdfAndTheJobOptions) {
    // printf repeats its format for each argument, so args.txt holds one argument per line. The
    // empty loop leaves the final argument, the PDF's path, in last. The script copies that PDF
    // because the original is removed once printing ends.
    writeProgram("lp", "printf '%s\\n' \"$@\" > \"" + (dir / "args.txt").string() +
                           "\"\nfor last; do :; done\n/bin/cp \"$last\" \"" + (dir / "job.pdf").string() + "\"");
    report::Document doc = report::generate(rep);
    report::PrinterDevice printer;
    printer.print(doc, {"", "Expedição 2", 2, "1-3"});

    std::string args = reporttest::readFile(dir / "args.txt");
    // The printer name contains a space yet fills a single line, which shows it arrived as one
    // argument and was not split by a shell.
    EXPECT_THAT(args, HasSubstr("-d\nExpedição 2\n-n\n2\n-t\nPedidos de Venda\n-P\n1-3\n"));
    EXPECT_THAT(reporttest::pdfToText(dir / "job.pdf"), HasSubstr("Impressão de Pedidos"));
    // The spool file is gone afterwards.
    std::string spooled = args.substr(args.rfind('\n', args.size() - 2) + 1);
    // The search began at size - 2 to step over the closing newline and find the one before the
    // last line. For "a\n/p.pdf\n" (9 characters) it starts at 7, finds index 1 and yields
    // "/p.pdf\n"; this call drops the newline that is left.
    spooled.pop_back();
    EXPECT_FALSE(std::filesystem::exists(spooled)) << spooled;
}

TEST_F(StandInPrograms, ASpoolerRefusalIsReportedWithItsOwnWords) {
    // The words go to standard error and the exit status is 1. The expected message carries them
    // without echo's trailing newline.
    writeProgram("lp", "echo 'lp: Error - No default destination.' >&2\nexit 1");
    report::PrinterDevice printer;
    report::Document doc = report::generate(rep);
    try {
        printer.print(doc);
        FAIL() << "a refused job must fail";
    } catch (const rtl::Exception& e) {
        EXPECT_EQ(e.Message(), "A impressão falhou: lp: Error - No default destination.");
    }
}

TEST_F(StandInPrograms, InvalidJobsAreRefusedBeforeTheSpoolerRuns) {
    // The marker file appears only if lp is executed, so its absence proves that zero copies and a
    // malformed page range are both refused earlier.
    writeProgram("lp", "/usr/bin/touch \"" + (dir / "ran").string() + "\"");
    report::PrinterDevice printer;
    report::Document doc = report::generate(rep);
    EXPECT_THROW(printer.print(doc, {"", std::nullopt, 0, ""}), rtl::Exception);
    EXPECT_THROW(printer.print(doc, {"", std::nullopt, 1, "1;rm -rf /"}), rtl::Exception);
    EXPECT_FALSE(std::filesystem::exists(dir / "ran"));
}

TEST_F(StandInPrograms, TheOpenerRunsTheDesktopOpenerOrSaysThereIsNone) {
    // A shell would split this name at the space and the semicolon and expand $(x). The path
    // recorded below must match it character for character.
    auto sheet = dir / "planilha com espaço;$(x).xlsx";
    std::ofstream(sheet) << "x";
    report::DocumentOpener opener;
    EXPECT_EQ(opener.open(sheet), report::OpenResult::NoOpener);

    writeProgram("xdg-open", "printf '%s' \"$1\" > \"" + (dir / "opened.txt").string() + "\"");
    EXPECT_EQ(opener.open(sheet), report::OpenResult::Opened);
    EXPECT_EQ(reporttest::readFile(dir / "opened.txt"), std::filesystem::absolute(sheet).string());

    // Replaces the working opener. A non-zero exit gives Failed rather than an exception, and what
    // the program wrote to standard error stays available through lastOutput. Only the missing
    // document below makes open throw.
    writeProgram("xdg-open", "echo 'no method available for opening' >&2\nexit 3");
    EXPECT_EQ(opener.open(sheet), report::OpenResult::Failed);
    EXPECT_THAT(opener.lastOutput(), HasSubstr("no method available"));

    EXPECT_THROW(opener.open(dir / "ausente.xlsx"), rtl::Exception);
}

}  // namespace
