#pragma once
// Spreadsheet writing (xlsx, through libxlsxwriter) with typed cells.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <variant>

#include "platform/report/pipeline.hpp"
#include "platform/rtl/datetime.hpp"

namespace report {

struct DateTimeCell {
    rtl::TDateTime value = 0;
    bool dateOnly = false;  // shown as "dd/mm/yyyy" instead of with the time
};
// Empty (monostate) writes nothing: the cell stays blank.
using CellValue = std::variant<std::monostate, std::string, double, std::int64_t, DateTimeCell>;

// One workbook being written. Nothing reaches the target path until save()
// succeeds; a workbook destroyed unsaved leaves no file behind (and an
// existing file untouched).
class XlsxWorkbook {
public:
    explicit XlsxWorkbook(std::filesystem::path path);
    ~XlsxWorkbook();
    XlsxWorkbook(const XlsxWorkbook&) = delete;
    XlsxWorkbook& operator=(const XlsxWorkbook&) = delete;

    // Adds a sheet and makes it current. Names follow the spreadsheet rules
    // (1 to 31 characters, none of []:*?/\); others throw rtl::Exception.
    void addSheet(const std::string& name);
    // Row and column 0-based, on the current sheet.
    void write(int row, int column, const CellValue& value);
    // Widens a column of the current sheet to at least `characters` wide;
    // a column already wider keeps its width.
    void widenColumn(int column, double characters);
    // Throws rtl::Exception when the file cannot be written.
    void save();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// The print base form's export: row 0 holds every field's label in field
// order; from row 1 one row per record from the first: float fields as
// numbers, integer fields as integers, date and date-time fields as
// date-times, everything else as its display text. Null values stay blank.
void writePipelineToXlsx(DataPipeline& pipeline, const std::filesystem::path& path,
                         const std::string& sheetName = "Relatório");

}  // namespace report
