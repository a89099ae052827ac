#pragma once
// The records a dataset shows: the visible rows of its store, in store order
// (ascending row numbers), and where the cursor stands among them.
#include <functional>
#include <vector>

namespace data {

class RecordView {
public:
    int Count() const { return static_cast<int>(rows_.size()); }
    bool Empty() const { return rows_.empty(); }
    // The store row shown at a position (0-based record number).
    int RowAt(int position) const { return rows_[static_cast<size_t>(position)]; }
    // The position showing a store row, -1 when it is hidden.
    int PositionOf(int row) const;

    int Cursor() const { return cursor_; }
    void SetCursor(int position) { cursor_ = position; }
    int CursorRow() const { return RowAt(cursor_); }
    bool eof = true, bof = true;

    // Every visible row of a store of `row_count` rows; the cursor goes to
    // keep_row, or the next visible row after it, or the first.
    void Rebuild(int row_count, const std::function<bool(int row)>& visible, int keep_row);
    // Cursor on the last position when it fell beyond the end.
    void ClampCursor();
    void Clear();

    // The store changed under the view: a row was inserted (rows from `row`
    // on moved one down) and shows at `position`; a row left the store.
    void RowInserted(int row, int position);
    void RowErased(int row);
    // Rows added at the end of the store that show, in order.
    void Append(const std::vector<int>& rows) { rows_.insert(rows_.end(), rows.begin(), rows.end()); }
    // A row stops showing (deleted under cached updates); it stays in the store.
    void HideAt(int position) { rows_.erase(rows_.begin() + position); }

    // Shows only `row`, with the cursor on it, until the matching Restore:
    // code that reads a candidate through the fields (OnFilterRecord).
    void ShowOnly(int row, std::vector<int>& saved_rows, int& saved_cursor);
    void Restore(std::vector<int>& saved_rows, int saved_cursor);

private:
    std::vector<int> rows_;
    int cursor_ = 0;
};

}  // namespace data
