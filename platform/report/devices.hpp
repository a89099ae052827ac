#pragma once
// Output devices for laid-out documents.
#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/report/document.hpp"

namespace report {

// Every page into one PDF file. Texts keep their fonts (embedded, accents
// included); JPEG pictures are stored as JPEG data. The file is written
// beside the target and moved over it only when complete, so a failure
// leaves an existing file as it was. Throws rtl::Exception on failure.
void writePdf(const Document& document, const std::filesystem::path& path);
// The same PDF as bytes (the printer device sends these to the spooler).
std::string renderPdf(const Document& document);

// One page as a PNG image at the given resolution (96 = screen size, the
// preview's 100 %). pageIndex is 0-based; throws when out of range.
std::string renderPng(const Document& document, std::size_t pageIndex, double dpi = 96.0);
void writePng(const Document& document, std::size_t pageIndex, const std::filesystem::path& path, double dpi = 96.0);

// Writes bytes to path through a temporary file and a rename.
void writeFileAtomically(const std::filesystem::path& path, const std::string& bytes);

}  // namespace report
