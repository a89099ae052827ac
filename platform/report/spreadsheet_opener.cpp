#include "platform/report/spreadsheet_opener.hpp"

#include "platform/report/process.hpp"
#include "platform/rtl/exceptions.hpp"

namespace report {

OpenResult DocumentOpener::open(const std::filesystem::path& file) const {
    lastOutput_.clear();
    if (!std::filesystem::is_regular_file(file)) throw rtl::Exception("Arquivo não encontrado: " + file.string());
    if (!findProgram(command_)) return OpenResult::NoOpener;
    // An absolute path cannot be mistaken for an option or a URL.
    ProcessResult result = runProgram({command_, std::filesystem::absolute(file).string()});
    lastOutput_ = result.output;
    return result.exitCode == 0 ? OpenResult::Opened : OpenResult::Failed;
}

}  // namespace report
