/*
 * Runs a Python script on a spreadsheet and turns what it prints into a map of texts.
 * read_spreadsheet() writes the script to the temporary directory, runs it through a pipe, gathers
 * all output and then splits each line at its tab. The script chooses its library by the file
 * extension, but both branches print the same zero-based format, so a test can expect the same
 * texts from xlsx and xls. Output that doesn't fit the format ends as an exception.
 */
#pragma once
// Reads a spreadsheet back with a real reader (openpyxl for xlsx, xlrd for
// xls) and returns its cells as "type:value" texts by "row,column".
#include <array>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

namespace gridtest {

// openpyxl counts rows and columns from 1, hence the "- 1"; xlrd counts from 0 but gives merged
// ranges an exclusive end, hence "c1 - 1". bool is tested before int because a Python bool is also
// an int. Numbers pass through float, so 5 reads "number:5.0" from either format. xlrd fills
// merged_cells only when formatting_info is set.
inline const char* const kReaderScript = R"PY(
import sys, datetime
path = sys.argv[1]
out = []
def emit(r, c, kind, value):
    out.append("%d,%d\t%s:%s" % (r, c, kind, value))
if path.lower().endswith(".xlsx"):
    import openpyxl
    ws = openpyxl.load_workbook(path).worksheets[0]
    for row in ws.iter_rows():
        for cell in row:
            v = cell.value
            if v is None: continue
            if isinstance(v, bool): emit(cell.row - 1, cell.column - 1, "bool", int(v))
            elif isinstance(v, datetime.datetime): emit(cell.row - 1, cell.column - 1, "date", v.isoformat())
            elif isinstance(v, (int, float)): emit(cell.row - 1, cell.column - 1, "number", repr(float(v)))
            else: emit(cell.row - 1, cell.column - 1, "text", v)
    for merged in ws.merged_cells.ranges:
        out.append("merge\t%d,%d-%d" % (merged.min_row - 1, merged.min_col - 1, merged.max_col - 1))
else:
    import xlrd
    book = xlrd.open_workbook(path, formatting_info=True)
    sh = book.sheet_by_index(0)
    for r in range(sh.nrows):
        for c in range(sh.ncols):
            t = sh.cell_type(r, c); v = sh.cell_value(r, c)
            if t == xlrd.XL_CELL_EMPTY or t == xlrd.XL_CELL_BLANK: continue
            if t == xlrd.XL_CELL_DATE: emit(r, c, "date", datetime.datetime(*xlrd.xldate_as_tuple(v, book.datemode)).isoformat())
            elif t == xlrd.XL_CELL_NUMBER: emit(r, c, "number", repr(float(v)))
            elif t == xlrd.XL_CELL_BOOLEAN: emit(r, c, "bool", int(v))
            else: emit(r, c, "text", v)
    for (r0, r1, c0, c1) in sh.merged_cells:
        out.append("merge\t%d,%d-%d" % (r0, c0, c1 - 1))
sys.stdout.write("\n".join(out) + "\n")
)PY";

inline std::map<std::string, std::string> read_spreadsheet(const std::string& path) {
    // one script per process: test processes run side by side
    const std::string script = ::testing::TempDir() + "read_spreadsheet_" + std::to_string(::getpid()) + ".py";
    {
        // The inner block closes the stream, so the whole script is on disk before Python opens
        // it.
        std::ofstream out(script);
        out << kReaderScript;
    }
    // Error output joins the normal output, so a Python traceback ends up in the exception text
    // below.
    const std::string command = "/usr/bin/python3 " + script + " '" + path + "' 2>&1";
    // The deleter closes the pipe on every way out, including the exceptions thrown while parsing.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe) throw std::runtime_error("cannot run " + command);
    std::string output;
    std::array<char, 4096> buffer{};
    std::size_t n = 0;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe.get())) > 0) output.append(buffer.data(), n);
    std::map<std::string, std::string> cells;
    std::size_t start = 0;
    while (start < output.size()) {
        std::size_t end = output.find('\n', start);
        if (end == std::string::npos) end = output.size();
        const std::string line = output.substr(start, end - start);
        const auto tab = line.find('\t');
        // Every line the script prints for a cell or a merge has a tab, so a line without one
        // means that Python itself failed.
        if (tab == std::string::npos) throw std::runtime_error("reader failed: " + output);
        // The split is at the first tab, so later tabs stay in the value: "0,1", tab, "number:5.0"
        // is stored as "number:5.0" under "0,1".
        cells[line.substr(0, tab)] = line.substr(tab + 1);
        start = end + 1;
    }
    return cells;
}

}  // namespace gridtest
