#pragma once
// The rows of a statement read one by one (single-row mode), held compactly:
// each row one block of the text the server sent, preceded by where each
// value ends, in large chunks. A value costs its text and two bytes (four in
// a row longer than 32 kB), where a PGresult spends sixteen more on each.
// Rows are only added; a value is read as the server's text and its length.
#include <libpq-fe.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace data {

class CompactRows {
public:
    explicit CompactRows(int columns) : columns_(columns) {}

    int Count() const { return static_cast<int>(rows_.size()); }
    int Columns() const { return columns_; }
    // Adds row 0 of `row` (a result of single-row mode).
    void Append(const PGresult* row);

    bool IsNull(int row, int column) const { return cell(row, column).null; }
    // The server's text of a value and its length; "" and 0 for a null.
    const char* Text(int row, int column, int& length) const {
        const Cell c = cell(row, column);
        length = c.length;
        return c.text;
    }

private:
    struct Cell {
        const char* text;
        int length;
        bool null;
    };
    Cell cell(int row, int column) const;
    char* room(std::size_t bytes);

    int columns_;
    std::vector<const char*> rows_;  // each row's block
    std::vector<bool> wide_;         // the row's ends are four bytes each
    std::vector<std::unique_ptr<char[]>> chunks_;
    std::size_t used_ = 0;           // bytes taken in the last chunk
    std::size_t chunk_size_ = 0;
};

}  // namespace data
