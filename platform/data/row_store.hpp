#pragma once
// The rows of an open dataset.
//
// Server rows stay as the server sent them (in the PGresult, or compactly
// for rows read one by one) and a value is converted only when it is read. A row changed or made here gets its own
// buffer of values (`cur`), and keeps the values last known to the server
// (`base`) for OLD_ parameters and for cancelling. Rows are kept in dataset
// order: a row inserted locally sits between server rows.
#include <libpq-fe.h>

#include <memory>
#include <vector>

#include "platform/data/compact_rows.hpp"
#include "platform/data/database.hpp"
#include "platform/data/field_type.hpp"
#include "platform/rtl/variant.hpp"

namespace data {

enum class UpdateStatus { Unmodified, Modified, Inserted, Deleted };

class RowStore {
public:
    using Values = std::vector<rtl::Variant>;
    using SharedValues = std::shared_ptr<Values>;

    struct Row {
        int src = -1;                  // row in the result, -1 for a row made here
        SharedValues cur;              // local values
        SharedValues base;             // values as last on the server
        UpdateStatus status = UpdateStatus::Unmodified;
    };

    // Takes the server's rows: every row of the result, or (rows read one by
    // one) the result's columns and the rows of `compact`, which grow.
    void Reset(PgResultPtr result, std::shared_ptr<const CompactRows> compact = nullptr);
    void Clear();
    PGresult* Result() const { return result_.get(); }
    int ColumnCount() const { return static_cast<int>(types_.size()); }
    FieldType ColumnType(int column) const { return types_[static_cast<size_t>(column)]; }

    int Count() const { return static_cast<int>(rows_.size()); }
    Row& At(int row) { return rows_[static_cast<size_t>(row)]; }
    const Row& At(int row) const { return rows_[static_cast<size_t>(row)]; }
    std::vector<Row>& Rows() { return rows_; }

    // Rows the result holds beyond those already taken (the result grows
    // while rows stream in): appended at the end; returns how many.
    int TakeNewServerRows();

    // The value of a column in a row now, and as last on the server.
    rtl::Variant Value(int row, int column) const { return value(At(row), column, false); }
    rtl::Variant BaseValue(int row, int column) const { return value(At(row), column, true); }
    Values RowValues(int row) const;
    bool IsNull(int row, int column) const;
    // The server's text of an untouched server row, else nullptr.
    const char* ServerText(int row, int column, int& length) const {
        const Row& r = At(row);
        if (r.cur || r.src < 0) return nullptr;
        if (compact_) return compact_->Text(r.src, column, length);
        length = PQgetlength(result_.get(), r.src, column);
        return PQgetvalue(result_.get(), r.src, column);
    }

    // A new empty row at `row` (later rows move one place down).
    void InsertBlank(int row);
    void Erase(int row);

private:
    rtl::Variant value(const Row& row, int column, bool base) const;

    PgResultPtr result_;
    std::shared_ptr<const CompactRows> compact_;  // the rows, when read one by one
    std::vector<FieldType> types_;
    std::vector<Row> rows_;
    int server_rows_ = 0;  // rows of the result taken so far
};

}  // namespace data
