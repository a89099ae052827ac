/*
 * Prints by rendering the document to PDF, writing it to a temporary file and running the
 * spooler's command on it. The command is looked for first, then the job's values are checked, so
 * a refused job writes no file. runProgram waits for the command to end; the spool file must exist
 * until then, and its guard removes it on success and failure alike.
 */
#include "platform/report/printer_device.hpp"

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>

#include "platform/report/devices.hpp"
#include "platform/report/engine.hpp"
#include "platform/report/process.hpp"
#include "platform/rtl/exceptions.hpp"

namespace report {

namespace {

bool validPageRanges(const std::string& ranges) {
    if (ranges.empty()) return true;
    // "1-3,5" passes; "-3" and "1;2" do not. The check looks at characters, not at whether the
    // pages exist.
    if (ranges.front() == ',' || ranges.front() == '-') return false;
    for (char c : ranges)
        if (!(c >= '0' && c <= '9') && c != ',' && c != '-') return false;
    return true;
}

// Removes the spool file however the job ends.
struct TempFile {
    std::filesystem::path path;
    ~TempFile() {
        // The error-code form reports failure without throwing, which matters when the destructor
        // runs during an exception.
        std::error_code ignored;
        std::filesystem::remove(path, ignored);
    }
};

std::filesystem::path writeSpoolFile(const std::string& pdf) {
    std::string name = (std::filesystem::absolute(std::filesystem::temp_directory_path()) / "relatorio-XXXXXX.pdf").string();
    // The 4 is the length of ".pdf"; the six X before it are replaced in place, so name then holds
    // the real path.
    int fd = ::mkstemps(name.data(), 4);
    if (fd < 0) throw rtl::Exception("Não foi possível criar o arquivo temporário de impressão");
    std::size_t written = 0;
    while (written < pdf.size()) {
        // write may take fewer bytes than offered, so the loop goes on from where it stopped.
        ssize_t n = ::write(fd, pdf.data() + written, pdf.size() - written);
        if (n <= 0) {
            ::close(fd);
            ::unlink(name.c_str());
            throw rtl::Exception("Não foi possível gravar o arquivo temporário de impressão");
        }
        written += static_cast<std::size_t>(n);
    }
    ::close(fd);
    return name;
}

}  // namespace

void PrinterDevice::requireSpooler() const {
    if (!findProgram(lpCommand_))
        throw rtl::Exception("Nenhuma impressora disponível: o serviço de impressão (" + lpCommand_ +
                             ") não está instalado neste computador.");
}

void PrinterDevice::print(Report& report, const PrintJob& job) const {
    requireSpooler();
    print(generate(report), job);
}

void PrinterDevice::print(const Document& document, const PrintJob& job) const {
    requireSpooler();
    if (job.copies < 1 || job.copies > 999) throw rtl::Exception("Número de cópias inválido");
    if (!validPageRanges(job.pageRanges)) throw rtl::Exception("Intervalo de páginas inválido: " + job.pageRanges);

    std::string pdf = renderPdf(document);
    TempFile spool{writeSpoolFile(pdf)};

    std::vector<std::string> argv{lpCommand_};
    // Option and value are separate arguments and no shell splits them, so a title with spaces
    // stays whole.
    if (job.printer) argv.insert(argv.end(), {"-d", *job.printer});
    argv.insert(argv.end(), {"-n", std::to_string(job.copies)});
    std::string title = job.title.empty() ? document.title : job.title;
    if (!title.empty()) argv.insert(argv.end(), {"-t", title});
    if (!job.pageRanges.empty()) argv.insert(argv.end(), {"-P", job.pageRanges});
    argv.push_back(spool.path.string());

    ProcessResult result = runProgram(argv);
    // A command ended by a signal comes back as -1 and also counts as a failure.
    if (result.exitCode != 0) {
        std::string reason = result.output;
        while (!reason.empty() && (reason.back() == '\n' || reason.back() == '\r')) reason.pop_back();
        throw rtl::Exception("A impressão falhou: " + (reason.empty() ? "o serviço de impressão recusou o trabalho" : reason));
    }
}

}  // namespace report
