/*
 * Flattens a table view into rows of typed cells for a spreadsheet and translates display masks
 * into spreadsheet number formats. Rows are pushed from top to bottom: band captions if there are
 * any, column captions, groups and records in the order the view expands them, then footer
 * summaries. A position in the list of visible columns serves as the column index for cells,
 * widths and merges alike. Values go out typed where possible and otherwise as the text the view
 * displays.
 */
#include "platform/grid/export_sheet.hpp"

#include <algorithm>
#include <cmath>

#include "platform/grid/table_view.hpp"
#include "platform/rtl/convert.hpp"
#include "platform/rtl/format.hpp"
#include "platform/rtl/utf8.hpp"

namespace grid {

namespace {

// Collects the parts of one mask section in a single pass and assembles them at the end. Literal
// characters belong to the prefix until the first digit place or point, then to the suffix, and
// are quoted so that the spreadsheet does not read them as format codes: Total:,0.00 gives
// "Total:"#,##0.00. An unclosed quote runs to the end of the section, and a section without digit
// places yields only its literals.
std::string number_section(std::string_view section) {
    std::string prefix, suffix, decimals;
    bool grouping = false, any_digit = false, int_zero = false, after_point = false;
    std::string* literal = &prefix;
    for (std::size_t i = 0; i < section.size(); ++i) {
        const char c = section[i];
        if (c == '"' || c == '\'') {
            const std::size_t end = section.find(c, i + 1);
            const std::size_t stop = end == std::string_view::npos ? section.size() : end;
            literal->append(section.substr(i + 1, stop - i - 1));
            i = stop;
            continue;
        }
        switch (c) {
        case '0':
        case '#':
            if (after_point) decimals += c;
            else if (c == '0') int_zero = true;
            any_digit = true;
            literal = &suffix;
            break;
        case ',': grouping = true; break;
        case '.':
            after_point = true;
            literal = &suffix;
            break;
        default: literal->push_back(c);
        }
    }
    auto quote = [](const std::string& text) {
        if (text.empty()) return std::string();
        std::string out = "\"";
        for (char ch : text) out += ch == '"' ? std::string("\"\"") : std::string(1, ch);
        return out + "\"";
    };
    std::string body;
    if (any_digit) {
        body = grouping ? "#,##" : "";
        // Without grouping the integer part is always a single 0, so #.## becomes 0.##. With
        // grouping it ends in 0 only if the mask had one there.
        body += int_zero || !grouping ? "0" : "#";
        if (!decimals.empty()) body += "." + decimals;
    }
    return quote(prefix) + body + quote(suffix);
}

// Lowers the case and turns n, the mask letter for minutes, into m, which spreadsheets tell from
// the month by the hour or second beside it: hh:nn becomes hh:mm.
std::string date_mask(std::string_view mask) {
    std::string out;
    bool after_hour = false;
    for (std::size_t i = 0; i < mask.size(); ++i) {
        const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(mask[i])));
        if (c == 'n') {
            out += 'm';
            continue;
        }
        if (c == 'h') after_hour = true;
        if (c == 'd' || c == 'y') after_hour = false;
        if (c == 'm' && after_hour) {  // minutes written as m after an hour
            out += 'm';
            continue;
        }
        out += c;
    }
    return out;
}

const char* const kDateFormat = "dd/mm/yyyy";
const char* const kDateTimeFormat = "dd/mm/yyyy hh:mm:ss";

ExportCell text_cell(std::string text, bool bold = false) {
    ExportCell cell;
    cell.kind = text.empty() ? ExportCell::Kind::Empty : ExportCell::Kind::Text;
    cell.text = std::move(text);
    cell.bold = bold;
    return cell;
}

// Rules out the cases in order: no value, a text chosen by the column, check box, date, number,
// and finally plain text. Dates and numbers keep their raw value with the format beside it, so the
// spreadsheet can still calculate with them.
ExportCell data_cell(const TableView& view, int record, const Column& column) {
    const rtl::Variant& v = view.value(record, column);
    const std::string shown = view.display_text(record, column);
    if (v.is_clear()) return text_cell(shown);
    // A text the code chose for the cell is what the user sees: export it as text.
    if (!column.properties.value_texts.empty() || column.OnGetDisplayText) return text_cell(shown);
    const int f = view.field_index(column.field_name);
    const FieldKind kind = f >= 0 ? view.fields()[static_cast<std::size_t>(f)].kind : FieldKind::Unknown;
    // The first mask found wins: the column's own, then that of its properties, then the field's.
    std::string mask = column.display_format;
    if (mask.empty()) mask = column.properties.display_format;
    if (mask.empty() && f >= 0) mask = view.fields()[static_cast<std::size_t>(f)].display_format;
    ExportCell cell;
    if (column.properties.kind == EditorKind::CheckBox) {
        cell.kind = ExportCell::Kind::Boolean;
        cell.boolean = compare_values(v, column.properties.value_checked) == 0;
        return cell;
    }
    if (v.type() == rtl::VarType::DateTime || is_temporal(kind)) {
        cell.kind = ExportCell::Kind::DateTime;
        cell.number = v.as_datetime();
        // Without a mask, a value with no fraction is midnight and shows only its date, while
        // 45000.5 also shows 12:00:00 unless the field is a pure date.
        if (!mask.empty()) cell.number_format = spreadsheet_number_format(mask, true);
        else if (kind == FieldKind::Date || cell.number == std::floor(cell.number)) cell.number_format = kDateFormat;
        else cell.number_format = kDateTimeFormat;
        return cell;
    }
    double number = 0;
    const bool numeric_value = rtl::VarIsNumeric(v);
    // A text value in a numeric field becomes a number if it parses, which also fills the
    // variable; if not, the cell falls through to the displayed text.
    if ((numeric_value || is_numeric(kind)) &&
        (numeric_value ? (number = v.as_float(), true) : rtl::TryStrToFloat(v.as_string(), number))) {
        cell.kind = ExportCell::Kind::Number;
        cell.number = number;
        if (!mask.empty()) cell.number_format = spreadsheet_number_format(mask, false);
        else if (column.properties.decimal_places > 0)
            cell.number_format = "#,##0." + std::string(static_cast<std::size_t>(column.properties.decimal_places), '0');
        return cell;
    }
    return text_cell(shown);
}

// The item is computed over the given records, a group's or the whole filtered set. A custom text
// handler or a non-numeric result makes it a text cell.
ExportCell summary_cell(const TableView& view, const SummaryItem& item, const std::vector<int>& records, bool bold) {
    const rtl::Variant value = view.summary_value(item, records);
    if (item.OnGetText || value.is_clear() || !rtl::VarIsNumeric(value))
        return text_cell(view.summary_text(item, value), bold);
    ExportCell cell;
    cell.kind = ExportCell::Kind::Number;
    cell.number = value.as_float();
    cell.number_format = item.format.empty() ? std::string() : spreadsheet_number_format(item.format, false);
    cell.bold = bold;
    return cell;
}

// Summary items laid out under their columns: one line per depth of items
// sharing a column.
std::vector<std::vector<ExportCell>> summary_lines(const TableView& view, const std::vector<SummaryItem>& items,
                                                   const std::vector<Column*>& columns, const std::vector<int>& records,
                                                   bool bold) {
    std::vector<std::vector<ExportCell>> lines;
    std::vector<int> used(columns.size(), 0);
    for (const auto& item : items) {
        auto at = std::find_if(columns.begin(), columns.end(),
                               [&](const Column* c) { return c->name == item.column_name; });
        if (at == columns.end()) continue;  // under a hidden column: not shown
        const auto col = static_cast<std::size_t>(at - columns.begin());
        const auto line = static_cast<std::size_t>(used[col]++);
        if (lines.size() <= line) lines.emplace_back(columns.size());
        lines[line][col] = summary_cell(view, item, records, bold);
    }
    return lines;
}

}  // namespace

// Converts each section between unquoted semicolons by itself, so ,0.00;-,0.00 becomes
// #,##0.00;"-"#,##0.00. The loop goes one step past the end to convert the last section.
std::string spreadsheet_number_format(std::string_view mask, bool temporal) {
    if (temporal) return date_mask(mask);
    std::string out;
    std::size_t start = 0;
    bool in_quote = false;
    char quote = 0;
    for (std::size_t i = 0; i <= mask.size(); ++i) {
        if (i < mask.size() && (mask[i] == '"' || mask[i] == '\'')) {
            if (!in_quote) {
                in_quote = true;
                quote = mask[i];
            } else if (mask[i] == quote) {
                in_quote = false;
            }
        }
        if (i == mask.size() || (mask[i] == ';' && !in_quote)) {
            // Testing start as well keeps the separator after an empty first section, so ;0 stays
            // ;0 and each section keeps its position.
            if (!out.empty() || start > 0) out += ';';
            out += number_section(mask.substr(start, i - start));
            start = i + 1;
        }
    }
    return out;
}

ExportSheet build_export_sheet(const TableView& view) {
    ExportSheet sheet;
    // Sheet names hold at most 31 characters and no [ ] : * ? / or backslash.
    sheet.name = view.name().empty() ? std::string("Plan1") : rtl::utf8::left(view.name(), 31);
    for (char& c : sheet.name)
        if (std::string_view("[]:*?/\\").find(c) != std::string_view::npos) c = '_';
    const auto columns = view.visible_columns();
    for (const Column* c : columns) sheet.column_widths.push_back(std::max(4.0, c->width / 7.0));

    if (view.banded() && view.band_count() > 0) {
        std::vector<ExportCell> bands(columns.size());
        // Each run of neighbouring columns in one band gets its caption in the leftmost cell,
        // merged over the run if it is longer than one. The merge can name row 0 because the band
        // row is pushed first.
        std::size_t i = 0;
        while (i < columns.size()) {
            const int band = columns[i]->band_index;
            std::size_t j = i;
            while (j + 1 < columns.size() && columns[j + 1]->band_index == band) ++j;
            bands[i] = text_cell(view.band(band).caption, true);
            if (j > i) sheet.merges.push_back({0, static_cast<int>(i), static_cast<int>(j)});
            i = j + 1;
        }
        sheet.rows.push_back(std::move(bands));
    }
    std::vector<ExportCell> header;
    for (const Column* c : columns) header.push_back(text_cell(c->caption, true));
    sheet.rows.push_back(std::move(header));

    for (const ViewRow& row : view.expanded_rows()) {
        if (row.is_group()) {
            // The caption shares its row with the first line of group summaries, and further lines
            // follow below. Two spaces per level show the nesting, so level 2 is indented by four.
            std::vector<ExportCell> line(columns.size());
            const std::string caption = view.group_row_text(row);
            auto lines = summary_lines(view, view.group_summaries, columns, row.records, false);
            if (!lines.empty()) line = lines.front();
            if (!line.empty()) line[0] = text_cell(std::string(static_cast<std::size_t>(row.level) * 2, ' ') + caption, true);
            sheet.rows.push_back(std::move(line));
            for (std::size_t k = 1; k < lines.size(); ++k) sheet.rows.push_back(std::move(lines[k]));
            continue;
        }
        std::vector<ExportCell> line;
        for (const Column* c : columns) line.push_back(data_cell(view, row.record_index, *c));
        sheet.rows.push_back(std::move(line));
    }
    // Footers are computed from the filtered records, not from the rows pushed above.
    for (auto& line : summary_lines(view, view.footer_summaries, columns, view.filtered_records(), true))
        sheet.rows.push_back(std::move(line));
    return sheet;
}

}  // namespace grid
