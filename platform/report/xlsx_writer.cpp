/*
 * Writes typed cells into a temporary workbook and moves it over the target once the library has
 * closed it without error. The current sheet, its column widths and the two date formats are state
 * shared by the calls, and a default sheet is added when cells, widths or a save come before any
 * sheet. The pipeline export sends its header and records through the same write() and finishes
 * with save(); an exception before that leaves the target as it was.
 */
#include "platform/report/xlsx_writer.hpp"

#include <map>

#include <unistd.h>
#include <xlsxwriter.h>

#include "platform/rtl/exceptions.hpp"

namespace report {

struct XlsxWorkbook::Impl {
    std::filesystem::path target;
    std::filesystem::path temp;
    lxw_workbook* workbook = nullptr;
    lxw_worksheet* sheet = nullptr;
    lxw_format* dateTimeFormat = nullptr;
    lxw_format* dateFormat = nullptr;
    std::map<int, double> widths;  // of the current sheet
    bool saved = false;
};

XlsxWorkbook::XlsxWorkbook(std::filesystem::path path) : impl_(std::make_unique<Impl>()) {
    impl_->target = std::move(path);
    impl_->temp = impl_->target;
    // The suffix keeps the file in the target's directory, so the final rename stays on one
    // filesystem, and the process id separates two processes writing the same target. With process
    // 812, "a.xlsx" is built as "a.xlsx.tmp812".
    impl_->temp += ".tmp" + std::to_string(::getpid());
    impl_->workbook = workbook_new(impl_->temp.c_str());
    if (impl_->workbook == nullptr) throw rtl::Exception("Não foi possível criar a planilha " + impl_->target.string());
    impl_->dateTimeFormat = workbook_add_format(impl_->workbook);
    format_set_num_format(impl_->dateTimeFormat, "dd/mm/yyyy hh:mm:ss");
    impl_->dateFormat = workbook_add_format(impl_->workbook);
    format_set_num_format(impl_->dateFormat, "dd/mm/yyyy");
}

XlsxWorkbook::~XlsxWorkbook() {
    if (!impl_->saved && impl_->workbook != nullptr) {
        // Closing is how the library frees a workbook, and it also writes the temporary file, so
        // the removal has to come afterwards. The error_code overload keeps remove() from throwing
        // out of the destructor.
        workbook_close(impl_->workbook);
        std::error_code ignored;
        std::filesystem::remove(impl_->temp, ignored);
    }
}

void XlsxWorkbook::addSheet(const std::string& name) {
    // Must come before the name check, because save() leaves the workbook pointer null.
    if (impl_->saved) throw rtl::Exception("A planilha já foi gravada");
    if (workbook_validate_sheet_name(impl_->workbook, name.c_str()) != LXW_NO_ERROR)
        throw rtl::Exception("Nome de planilha inválido: " + name);
    impl_->sheet = workbook_add_worksheet(impl_->workbook, name.c_str());
    if (impl_->sheet == nullptr) throw rtl::Exception("Nome de planilha inválido: " + name);
    // Widths belong to one sheet; keeping them would make widenColumn skip columns that are still
    // at the default width here.
    impl_->widths.clear();
}

void XlsxWorkbook::write(int row, int column, const CellValue& value) {
    if (impl_->sheet == nullptr) addSheet("Planilha1");
    // Checked before the casts to unsigned types, where -1 would turn into a large index.
    if (row < 0 || column < 0 || row >= LXW_ROW_MAX || column >= LXW_COL_MAX)
        throw rtl::Exception("Célula fora da planilha");
    auto r = static_cast<lxw_row_t>(row);
    auto c = static_cast<lxw_col_t>(column);
    lxw_error error = LXW_NO_ERROR;
    if (const auto* text = std::get_if<std::string>(&value)) {
        // Empty text leaves the cell blank, as monostate does by matching none of the branches.
        if (!text->empty()) error = worksheet_write_string(impl_->sheet, r, c, text->c_str(), nullptr);
    } else if (const auto* number = std::get_if<double>(&value)) {
        error = worksheet_write_number(impl_->sheet, r, c, *number, nullptr);
    } else if (const auto* integer = std::get_if<std::int64_t>(&value)) {
        error = worksheet_write_number(impl_->sheet, r, c, static_cast<double>(*integer), nullptr);
    } else if (const auto* when = std::get_if<DateTimeCell>(&value)) {
        rtl::DateTimeParts p = rtl::ToParts(when->value);
        // Milliseconds travel as a fraction of the seconds: 5 s and 250 ms become 5.25.
        lxw_datetime dt{p.year, p.month, p.day, p.hour, p.minute, p.second + p.millisecond / 1000.0};
        error = worksheet_write_datetime(impl_->sheet, r, c, &dt,
                                         when->dateOnly ? impl_->dateFormat : impl_->dateTimeFormat);
    }
    if (error != LXW_NO_ERROR) throw rtl::Exception(std::string("Falha ao escrever na planilha: ") + lxw_strerror(error));
}

void XlsxWorkbook::widenColumn(int column, double characters) {
    if (impl_->sheet == nullptr) addSheet("Planilha1");
    if (column < 0 || column >= LXW_COL_MAX) throw rtl::Exception("Coluna fora da planilha");
    // a column nobody widened has the spreadsheet's default width
    double& width = impl_->widths.try_emplace(column, LXW_DEF_COL_WIDTH).first->second;
    // The map holds the widest request so far: after 20, a request for 12 returns here and the
    // column stays at 20.
    if (characters <= width) return;
    width = characters;
    const auto c = static_cast<lxw_col_t>(column);
    const lxw_error error = worksheet_set_column(impl_->sheet, c, c, width, nullptr);
    if (error != LXW_NO_ERROR) throw rtl::Exception(std::string("Falha ao escrever na planilha: ") + lxw_strerror(error));
}

void XlsxWorkbook::save() {
    if (impl_->saved) return;
    if (impl_->sheet == nullptr) addSheet("Planilha1");
    // Set before closing because workbook_close frees the workbook even when it reports an error;
    // the destructor must not close it a second time.
    impl_->saved = true;
    lxw_error error = workbook_close(impl_->workbook);
    impl_->workbook = nullptr;
    if (error != LXW_NO_ERROR) {
        std::error_code ignored;
        std::filesystem::remove(impl_->temp, ignored);
        throw rtl::Exception("Não foi possível gravar a planilha " + impl_->target.string() + ": " + lxw_strerror(error));
    }
    std::error_code renameError;
    // Replaces an existing target in one step, so a reader sees either the old file or the
    // finished one.
    std::filesystem::rename(impl_->temp, impl_->target, renameError);
    if (renameError) {
        std::error_code ignored;
        std::filesystem::remove(impl_->temp, ignored);
        throw rtl::Exception("Não foi possível gravar a planilha " + impl_->target.string() + ": " +
                             renameError.message());
    }
}

namespace {

CellValue typedCell(FieldKind kind, const FieldValue& field) {
    // Tested before the kind, so a null number or date becomes a blank cell and not a zero.
    if (field.value.is_clear()) return std::monostate{};
    try {
        if (isFloatKind(kind)) return field.value.as_float();
        if (isIntegerKind(kind)) return field.value.as_int();
        if (kind == FieldKind::Date || kind == FieldKind::DateTime)
            return DateTimeCell{field.value.as_datetime(), kind == FieldKind::Date};
    } catch (const rtl::EConvertError&) {
        // A value the field's type cannot hold goes out as the text shown.
    }
    return field.text;
}

}  // namespace

void writePipelineToXlsx(DataPipeline& pipeline, const std::filesystem::path& path, const std::string& sheetName) {
    XlsxWorkbook book(path);
    book.addSheet(sheetName);
    // Read once, so the header and the records use the same column index for a field.
    std::vector<FieldInfo> fields = pipeline.fields();
    for (std::size_t c = 0; c < fields.size(); ++c) book.write(0, static_cast<int>(c), fields[c].label());
    int row = 1;
    for (pipeline.first(); !pipeline.eof(); pipeline.next(), ++row)
        for (std::size_t c = 0; c < fields.size(); ++c)
            book.write(row, static_cast<int>(c), typedCell(fields[c].kind, pipeline.field(fields[c].name)));
    book.save();
}

}  // namespace report
