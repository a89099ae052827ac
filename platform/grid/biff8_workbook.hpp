#pragma once

#include <string>

#include "platform/grid/export_sheet.hpp"

namespace grid {

// The "Workbook" stream of an xls file (BIFF8) holding one sheet: shared
// strings, number formats, fonts and cell formats, then the typed cells.
// Throws rtl::Exception when the sheet passes the format's 65536 rows or
// 256 columns.
std::string build_biff8_workbook(const ExportSheet& sheet);

}  // namespace grid
