/*
 * Keeps an ascending list of visible store rows, which is what lets a row be found by binary
 * search, and a cursor that is a position in that list, not a row number. Store insertions and
 * deletions have to be reported here, or the row numbers go stale.
 */
#include "platform/data/record_view.hpp"

#include <algorithm>

namespace data {

int RecordView::PositionOf(int row) const {
    auto it = std::lower_bound(rows_.begin(), rows_.end(), row);
    return it != rows_.end() && *it == row ? static_cast<int>(it - rows_.begin()) : -1;
}

void RecordView::Rebuild(int row_count, const std::function<bool(int)>& visible, int keep_row) {
    // Built aside and swapped in at the end, so visible() can still work with the old view.
    std::vector<int> rows;
    rows.reserve(static_cast<size_t>(row_count));
    for (int i = 0; i < row_count; ++i)
        if (visible(i)) rows.push_back(i);
    rows_.swap(rows);
    cursor_ = 0;
    if (keep_row >= 0) {
        // With rows 1, 4, 7, keeping 5 puts the cursor on 7, and keeping 9 puts it on the last
        // row.
        auto it = std::lower_bound(rows_.begin(), rows_.end(), keep_row);
        cursor_ = static_cast<int>(std::min<size_t>(static_cast<size_t>(it - rows_.begin()),
                                                    rows_.empty() ? 0 : rows_.size() - 1));
    }
}

void RecordView::ClampCursor() {
    if (cursor_ >= Count()) cursor_ = std::max(0, Count() - 1);
}

void RecordView::Clear() {
    rows_.clear();
    cursor_ = 0;
    eof = bof = true;
}

void RecordView::RowInserted(int row, int position) {
    // Shifting comes first, or the new row would be moved too: 1, 4, 7 with row 4 inserted at
    // position 1 becomes 1, 4, 5, 8.
    for (int& v : rows_)
        if (v >= row) ++v;
    rows_.insert(rows_.begin() + position, row);
}

void RecordView::RowErased(int row) {
    auto it = std::lower_bound(rows_.begin(), rows_.end(), row);
    if (it != rows_.end() && *it == row) it = rows_.erase(it);
    // Erasing row 4 from 1, 4, 7 leaves 1, 6.
    for (; it != rows_.end(); ++it) --*it;
}

void RecordView::ShowOnly(int row, std::vector<int>& saved_rows, int& saved_cursor) {
    saved_cursor = cursor_;
    // The swap parks the full list with the caller without copying it.
    saved_rows.swap(rows_);
    rows_.assign(1, row);
    cursor_ = 0;
}

void RecordView::Restore(std::vector<int>& saved_rows, int saved_cursor) {
    rows_.swap(saved_rows);
    cursor_ = saved_cursor;
}

}  // namespace data
