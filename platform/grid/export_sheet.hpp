#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace grid {

class TableView;

// One cell of an exported sheet, typed as the spreadsheet should store it.
struct ExportCell {
    enum class Kind { Empty, Text, Number, DateTime, Boolean };
    Kind kind = Kind::Empty;
    std::string text;
    double number = 0;  // Number; DateTime as days since 1899-12-30
    bool boolean = false;
    std::string number_format;  // spreadsheet format ("#,##0.00", "dd/mm/yyyy")
    bool bold = false;
};

struct ExportMerge {
    int row = 0;
    int first_column = 0;
    int last_column = 0;
};

// A view flattened for export: band captions, column captions, every row
// the view's filter lets through with every group expanded, group and footer
// summaries.
struct ExportSheet {
    std::string name;
    std::vector<std::vector<ExportCell>> rows;
    std::vector<double> column_widths;  // in characters
    std::vector<ExportMerge> merges;
};

ExportSheet build_export_sheet(const TableView& view);

// A display mask of numbers (",0.00", "Total:,0") or dates ("dd/mm/yyyy
// hh:nn") as a spreadsheet number format.
std::string spreadsheet_number_format(std::string_view mask, bool temporal);

// Writes the view with all rows and groups expanded, values typed. Throw
// rtl::Exception naming the file when it cannot be written.
void export_to_xlsx(const TableView& view, const std::string& path);
void export_to_xls(const TableView& view, const std::string& path);

}  // namespace grid
