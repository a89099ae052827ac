// The xlsx export, written with libxlsxwriter.
#include <cstdio>
#include <map>
#include <memory>
#include <utility>

#include <xlsxwriter.h>

#include "platform/grid/export_sheet.hpp"
#include "platform/grid/table_view.hpp"
#include "platform/rtl/exceptions.hpp"

namespace grid {

namespace {

// Wrapped around the libxlsxwriter calls that return a code. A throw from here while the sheet is
// being filled unwinds through closer.
void check(lxw_error error, const std::string& path) {
    if (error != LXW_NO_ERROR)
        throw rtl::Exception("Erro ao gravar " + path + ": " + lxw_strerror(error));
}

}  // namespace

void export_to_xlsx(const TableView& view, const std::string& path) {
    const ExportSheet sheet = build_export_sheet(view);
    lxw_workbook* workbook = workbook_new(path.c_str());
    if (workbook == nullptr) throw rtl::Exception("Não foi possível criar o arquivo " + path);
    // workbook_close frees the workbook; after a failure the half-made file
    // it writes is removed, so no truncated export is left behind.
    struct Closer {
        lxw_workbook* workbook;
        const std::string& path;
        // Must be true before workbook_close is called by hand. That call frees the workbook even
        // when it reports an error, so a second one from the destructor would use freed memory.
        bool closed = false;
        ~Closer() {
            if (closed) return;
            workbook_close(workbook);
            std::remove(path.c_str());
        }
    } closer{workbook, path};

    lxw_worksheet* worksheet = workbook_add_worksheet(workbook, sheet.name.c_str());
    if (worksheet == nullptr) throw rtl::Exception("Não foi possível criar a planilha em " + path);

    // One format per pair of number format and boldness, shared by the cells that need it: a
    // thousand plain cells with "0.00" add one format to the workbook, not a thousand. The
    // workbook owns the formats, so the map frees nothing.
    std::map<std::pair<std::string, bool>, lxw_format*> formats;
    auto format_of = [&](const ExportCell& cell) -> lxw_format* {
        // A null format tells libxlsxwriter to use the default one.
        if (cell.number_format.empty() && !cell.bold) return nullptr;
        // The subscript inserts a null pointer for a new pair; because format is a reference, the
        // assignment below lands in the map.
        auto& format = formats[{cell.number_format, cell.bold}];
        if (format == nullptr) {
            format = workbook_add_format(workbook);
            if (!cell.number_format.empty()) format_set_num_format(format, cell.number_format.c_str());
            if (cell.bold) format_set_bold(format);
        }
        return format;
    };

    for (std::size_t c = 0; c < sheet.column_widths.size(); ++c)
        check(worksheet_set_column(worksheet, static_cast<lxw_col_t>(c), static_cast<lxw_col_t>(c),
                                   sheet.column_widths[c], nullptr),
              path);
    for (std::size_t r = 0; r < sheet.rows.size(); ++r) {
        const auto row = static_cast<lxw_row_t>(r);
        for (std::size_t c = 0; c < sheet.rows[r].size(); ++c) {
            const ExportCell& cell = sheet.rows[r][c];
            const auto col = static_cast<lxw_col_t>(c);
            switch (cell.kind) {
            case ExportCell::Kind::Empty: break;
            case ExportCell::Kind::Text:
                check(worksheet_write_string(worksheet, row, col, cell.text.c_str(), format_of(cell)), path);
                break;
            case ExportCell::Kind::Number:
            // A spreadsheet date is a plain number, shown as a date only through the cell's number
            // format.
            case ExportCell::Kind::DateTime:
                check(worksheet_write_number(worksheet, row, col, cell.number, format_of(cell)), path);
                break;
            case ExportCell::Kind::Boolean:
                check(worksheet_write_boolean(worksheet, row, col, cell.boolean ? 1 : 0, format_of(cell)), path);
                break;
            }
        }
    }
    // Merges come after the cells because worksheet_merge_range writes its string into the first
    // cell again, replacing what the loop put there; hence the same text and format are passed. It
    // refuses a range of one cell, so last_column must lie past first_column.
    for (const auto& merge : sheet.merges) {
        const ExportCell& first = sheet.rows[static_cast<std::size_t>(merge.row)][static_cast<std::size_t>(merge.first_column)];
        check(worksheet_merge_range(worksheet, static_cast<lxw_row_t>(merge.row),
                                    static_cast<lxw_col_t>(merge.first_column), static_cast<lxw_row_t>(merge.row),
                                    static_cast<lxw_col_t>(merge.last_column), first.text.c_str(), format_of(first)),
              path);
    }
    closer.closed = true;
    const lxw_error closed = workbook_close(workbook);
    // closer no longer acts at this point, so the removal is repeated here, before check throws.
    if (closed != LXW_NO_ERROR) std::remove(path.c_str());
    check(closed, path);
}

}  // namespace grid
