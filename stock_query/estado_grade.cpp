/*
 * Remembers what the user had selected, expanded, focused and scrolled to in a grid, and puts it
 * back later. The constructor takes the whole snapshot; Restore can then apply it to a view whose
 * rows have moved, because places are held as record keys with a level, not as row indexes. Each
 * restore step turns a key back into a current row through FindRow, and skips entries whose record
 * is gone.
 */
#include "stock_query/estado_grade.hpp"

#include <algorithm>
#include <exception>

namespace consulta_estoque {

namespace {

TRecordInfo NewRecordInfo(const grid::TableView& view, const grid::ViewRow& row) {
    return TRecordInfo{view.record_key(row.record_index), row.level};
}

// A record whose row is not on display (its group collapsed) sits at the
// level of the view's data rows.
TRecordInfo NewRecordInfo(const grid::TableView& view, int record) {
    const int row = view.row_index_of_record(record);
    if (row >= 0) return NewRecordInfo(view, view.row(row));
    return TRecordInfo{view.record_key(record), static_cast<int>(view.grouped_columns().size())};
}

// Repainting off for the life of the guard; on again (one repaint) when it
// goes, also when a restore step fails.
class SemPintura {
public:
    explicit SemPintura(grid::TableView& view) : view_(view) { view_.BeginUpdate(); }
    ~SemPintura() { view_.EndUpdate(); }
    // A copy would call EndUpdate a second time for a single BeginUpdate.
    SemPintura(const SemPintura&) = delete;
    SemPintura& operator=(const SemPintura&) = delete;

private:
    grid::TableView& view_;
};

}  // namespace

TcxGridStatus::TcxGridStatus(const grid::TableView& AGridView) {
    SaveSelected(AGridView);
    SaveExpanded(AGridView);
    SaveFocused(AGridView);
}

void TcxGridStatus::SaveSelected(const grid::TableView& view) {
    for (int record : view.selected_records()) SelectedRecords_.push_back(NewRecordInfo(view, record));
    if (view.selected_column_first() >= 0) {
        SelStartItem_ = view.selected_column_first();
        SelEndItem_ = view.selected_column_last();
    }
}

// Walks top to bottom, so an outer group is stored before the groups inside it.
void TcxGridStatus::SaveExpanded(const grid::TableView& view) {
    for (int i = 0; i < view.row_count(); ++i) {
        const grid::ViewRow& row = view.row(i);
        if (row.is_group() && row.expanded) GroupRecords_.push_back(NewRecordInfo(view, row));
    }
}

void TcxGridStatus::SaveFocused(const grid::TableView& view) {
    const int focused_row = view.focused_row_index();
    if (focused_row >= 0)
        AFocusedRow_ = NewRecordInfo(view, view.row(focused_row));
    else if (view.focused_record() >= 0)
        AFocusedRow_ = NewRecordInfo(view, view.focused_record());
    const int top = view.top_row_index();
    if (top != -1 && top < view.row_count()) TopRow_ = NewRecordInfo(view, view.row(top));
}

// Walks down to the record, opening closed groups that hold it. With two grouped columns a data
// row has level 2: the groups at levels 0 and 1 are opened, then the key matches. A saved group of
// level 1 stops at the level 1 group instead. Opening a group changes the rows below it, so
// row_count is read again on each pass. Returns -1 when the key is not found.
int TcxGridStatus::FindRow(grid::TableView& view, const TRecordInfo& info) {
    const int record = view.find_record_by_key(info.KeyValues);
    if (record < 0) return -1;
    for (int i = 0; i < view.row_count(); ++i) {
        const grid::ViewRow& row = view.row(i);
        if (row.is_group()) {
            if (std::find(row.records.begin(), row.records.end(), record) == row.records.end()) continue;
            if (row.level >= info.ALevel) return i;
            if (!row.expanded) view.expand_row(i, false);
        } else if (view.record_key(row.record_index) == info.KeyValues) {
            return i;
        }
    }
    return -1;
}

void TcxGridStatus::RestoreExpanded(grid::TableView& view) const {
    for (const TRecordInfo& info : GroupRecords_) {
        const int row = FindRow(view, info);
        // If the grouping has changed, FindRow may return a data row, which cannot be expanded.
        if (row >= 0 && view.row(row).is_group()) view.expand_row(row, false);
    }
}

// Reaching a selected record through FindRow also opens the groups around it.
void TcxGridStatus::RestoreSelected(grid::TableView& view) const {
    view.clear_selection();
    for (const TRecordInfo& info : SelectedRecords_) {
        const int row = FindRow(view, info);
        if (row >= 0) view.select_row(row, true);
    }
    if (SelStartItem_ != -1) view.select_columns(SelStartItem_, SelEndItem_);
}

void TcxGridStatus::RestoreFocused(grid::TableView& view) const {
    if (AFocusedRow_) {
        const int row = FindRow(view, *AFocusedRow_);
        if (row >= 0) view.focus_row(row);
    }
    // Set after the focus, so the saved scroll position has the last word.
    if (TopRow_) {
        const int row = FindRow(view, *TopRow_);
        if (row >= 0) view.set_top_row_index(row);
    }
}

void TcxGridStatus::Restore(grid::TableView& AGridView) const {
    SemPintura sem_pintura(AGridView);
    // Start from all closed, or groups opened since the snapshot would stay open.
    AGridView.full_collapse();
    RestoreExpanded(AGridView);
    RestoreSelected(AGridView);
    RestoreFocused(AGridView);
}

}  // namespace consulta_estoque
