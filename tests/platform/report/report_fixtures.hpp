#pragma once
// Shared helpers of the report kit tests: pictures made on the fly, PDF text
// through poppler's pdftotext, files read back, and output paths in the
// build directory.
#include <filesystem>
#include <string>

namespace reporttest {

// A solid-colour baseline JPEG of w x h pixels, encoded with libjpeg.
std::string makeJpeg(int width, int height, unsigned char r, unsigned char g, unsigned char b);
// A solid-colour PNG, encoded with cairo.
std::string makePng(int width, int height, unsigned char r, unsigned char g, unsigned char b);

// Output of a command line (stdout), for the poppler tools.
std::string runCommand(const std::string& commandLine);
std::string pdfToText(const std::filesystem::path& pdf);

// The bytes of a file (empty when it cannot be read).
std::string readFile(const std::filesystem::path& path);

// A fresh directory under the test build directory for this test's files.
std::filesystem::path outputDir(const std::string& testName);

}  // namespace reporttest
