/*
 * Keeps an ordered list of rows over server data that stays as text until a cell is asked for.
 * Loading records each server row's index into that storage, and reading goes first to the row's
 * own buffer, then to the compact rows or the result at that index. Column types are worked out
 * once on loading and steer the conversion from text. List position and storage index part company
 * as soon as a row is inserted or erased.
 */
#include "platform/data/row_store.hpp"

#include "platform/data/pg_values.hpp"

namespace data {

void RowStore::Reset(PgResultPtr result, std::shared_ptr<const CompactRows> compact) {
    result_ = std::move(result);
    compact_ = std::move(compact);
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
    compact_.reset();
    types_.clear();
    server_rows_ = 0;
}

int RowStore::TakeNewServerRows() {
    // In row-by-row mode the result carries only the columns, so its tuple count says nothing
    // about the rows.
    const int now = compact_ ? compact_->Count() : result_ ? PQntuples(result_.get()) : 0;
    const int added = now - server_rows_;
    if (added <= 0) return 0;
    rows_.reserve(rows_.size() + static_cast<size_t>(added));
    // The index counts server rows, not list positions: with 3 taken and 5 now there, rows with
    // src 3 and 4 are added, even after local inserts or erasures.
    for (int i = server_rows_; i < now; ++i) rows_.push_back(Row{i, nullptr, nullptr, UpdateStatus::Unmodified});
    server_rows_ = now;
    return added;
}

rtl::Variant RowStore::value(const Row& row, int column, bool base) const {
    // Without a local buffer this falls through to the server's text, so an untouched row has
    // equal current and base values.
    if (const SharedValues& local = base ? row.base : row.cur) return (*local)[static_cast<size_t>(column)];
    if (row.src < 0) return rtl::Variant::Null();
    if (compact_) {
        int length = 0;
        const char* text = compact_->Text(row.src, column, length);
        if (compact_->IsNull(row.src, column)) return rtl::Variant::Null();
        return PgTextToVariant(types_[static_cast<size_t>(column)], text, length);
    }
    if (PQgetisnull(result_.get(), row.src, column)) return rtl::Variant::Null();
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
    if (r.src < 0) return true;
    return compact_ ? compact_->IsNull(r.src, column) : PQgetisnull(result_.get(), r.src, column) != 0;
}

// Shifting the vector invalidates references obtained from At, so they must be fetched again
// afterwards.
void RowStore::InsertBlank(int row) { rows_.insert(rows_.begin() + row, Row{}); }

void RowStore::Erase(int row) { rows_.erase(rows_.begin() + row); }

}  // namespace data
