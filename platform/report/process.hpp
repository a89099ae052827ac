#pragma once
// Running a helper program (print spooler, desktop opener) by argument
// vector: no shell ever sees the file names.
#include <optional>
#include <string>
#include <vector>

namespace report {

// The program's full path when it is an executable on PATH (or a path
// itself, containing '/'); nothing otherwise.
std::optional<std::string> findProgram(const std::string& name);

struct ProcessResult {
    int exitCode = -1;  // -1: killed by a signal
    std::string output;  // stdout and stderr together
};

// Runs argv[0] (looked up on PATH) with the rest as arguments and waits for
// it. Throws rtl::Exception when it cannot be started.
ProcessResult runProgram(const std::vector<std::string>& argv);

}  // namespace report
