// The xls export: a BIFF8 workbook inside an OLE2 compound file.
#include <fstream>

#include "platform/grid/biff8_workbook.hpp"
#include "platform/grid/compound_file.hpp"
#include "platform/grid/export_sheet.hpp"
#include "platform/rtl/exceptions.hpp"

namespace grid {

// The whole workbook is built in memory before path is opened, so an exception while building
// leaves an existing file there untouched.
void export_to_xls(const TableView& view, const std::string& path) {
    const std::string file = build_compound_file(u"Workbook", build_biff8_workbook(build_export_sheet(view)));
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) throw rtl::Exception("Não foi possível criar o arquivo " + path);
    out.write(file.data(), static_cast<std::streamsize>(file.size()));
    // close flushes the buffered bytes; a write error that shows only then still reaches the test
    // below.
    out.close();
    if (!out) throw rtl::Exception("Erro ao gravar " + path);
}

}  // namespace grid
