#pragma once
// Opening a written spreadsheet (or any document) in the desktop's program
// for it, through the desktop opener `xdg-open`.
#include <filesystem>
#include <string>

namespace report {

enum class OpenResult {
    Opened,
    NoOpener,  // no desktop opener here: tell the user no program is available
    Failed,    // the opener ran but found no program for the file
};

class DocumentOpener {
public:
    explicit DocumentOpener(std::string command = "xdg-open") : command_(std::move(command)) {}
    // The file must exist; a missing file throws rtl::Exception.
    OpenResult open(const std::filesystem::path& file) const;
    // The opener's own words when it failed.
    const std::string& lastOutput() const { return lastOutput_; }

private:
    std::string command_;
    mutable std::string lastOutput_;
};

}  // namespace report
