#pragma once
// The printer: the document goes as PDF to the system's print spooler
// through `lp`. Without a spooler, or when it refuses the job, printing
// fails with a message that says so; it never reports a silent success.
#include <optional>
#include <string>

#include "platform/report/document.hpp"
#include "platform/report/report.hpp"

namespace report {

struct PrintJob {
    std::string title;                   // job name; the document's title when empty
    std::optional<std::string> printer;  // the spooler's default destination when empty
    int copies = 1;
    std::string pageRanges;              // "1-3,5"; every page when empty
};

class PrinterDevice {
public:
    // The spooler's submit command; tests point it at a stand-in.
    explicit PrinterDevice(std::string lpCommand = "lp") : lpCommand_(std::move(lpCommand)) {}

    // Throws rtl::Exception: no spooler on this machine, an invalid job,
    // or the spooler's own refusal (its message included).
    void print(const Document& document, const PrintJob& job = {}) const;
    // Straight to the printer, without a preview: the spooler is looked for
    // before the report runs, so a machine without one runs no report events.
    void print(Report& report, const PrintJob& job = {}) const;

private:
    void requireSpooler() const;
    std::string lpCommand_;
};

}  // namespace report
