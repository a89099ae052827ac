#include "platform/data/row_store.hpp"

#include "platform/data/pg_values.hpp"

namespace data {

void RowStore::Reset(PgResultPtr result) {
    result_ = std::move(result);
    rows_.clear();
    server_rows_ = 0;
    const int ncols = PQnfields(result_.get());
    types_.resize(static_cast<size_t>(ncols));
    for (int c = 0; c < ncols; ++c) types_[static_cast<size_t>(c)] = FieldTypeForOid(PQftype(result_.get(), c));
    TakeNewServerRows();
}

void RowStore::Clear() {
    rows_.clear();
    result_.reset();
    types_.clear();
    server_rows_ = 0;
}

int RowStore::TakeNewServerRows() {
    const int now = result_ ? PQntuples(result_.get()) : 0;
    const int added = now - server_rows_;
    if (added <= 0) return 0;
    rows_.reserve(rows_.size() + static_cast<size_t>(added));
    for (int i = server_rows_; i < now; ++i) rows_.push_back(Row{i, nullptr, nullptr, UpdateStatus::Unmodified});
    server_rows_ = now;
    return added;
}

rtl::Variant RowStore::value(const Row& row, int column, bool base) const {
    if (const SharedValues& local = base ? row.base : row.cur) return (*local)[static_cast<size_t>(column)];
    if (row.src < 0 || PQgetisnull(result_.get(), row.src, column)) return rtl::Variant::Null();
    return PgTextToVariant(types_[static_cast<size_t>(column)], PQgetvalue(result_.get(), row.src, column),
                           PQgetlength(result_.get(), row.src, column));
}

RowStore::Values RowStore::RowValues(int row) const {
    const Row& r = At(row);
    if (r.cur) return *r.cur;
    Values values;
    values.reserve(types_.size());
    for (int c = 0; c < ColumnCount(); ++c) values.push_back(value(r, c, false));
    return values;
}

bool RowStore::IsNull(int row, int column) const {
    const Row& r = At(row);
    if (r.cur) return (*r.cur)[static_cast<size_t>(column)].is_clear();
    return r.src < 0 || PQgetisnull(result_.get(), r.src, column);
}

void RowStore::InsertBlank(int row) { rows_.insert(rows_.begin() + row, Row{}); }

void RowStore::Erase(int row) { rows_.erase(rows_.begin() + row); }

}  // namespace data
