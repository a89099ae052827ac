// TDataSet: which rows show (cached deletions, the filter expression and
// OnFilterRecord).
#include "platform/data/data_source.hpp"
#include "platform/data/dataset.hpp"
#include "platform/data/dataset_internal.hpp"
#include "platform/data/filter_expression.hpp"
#include "platform/rtl/strutils.hpp"

namespace data {

// A row must pass both the expression and the handler, and the handler is asked only about rows
// the expression accepted. Cached deletions stay hidden even with filtering off.
bool TDataSet::row_visible(int row) {
    if (store_.At(row).status == UpdateStatus::Deleted) return false;
    if (!filtered_ || (!filter_ && !OnFilterRecord)) return true;
    if (filter_) {
        // Names are resolved against the candidate row, not the current record; a name that
        // matches no field throws.
        bool ok = filter_->Evaluate(
            [&](std::string_view name) -> rtl::Variant { return value_in_row(row, FieldByName(name)); },
            (FilterOptions & loCaseInsensitive) != 0);
        if (!ok) return false;
    }
    if (OnFilterRecord) {
        // The handler reads the candidate through the fields: make it current.
        std::vector<int> saved_rows;
        int saved_cursor = 0;
        // read_value takes its row from the view's cursor, so the view is narrowed to the
        // candidate while the handler runs. It must be restored on both ways out, or the dataset
        // would be left showing a single row.
        view_.ShowOnly(row, saved_rows, saved_cursor);
        bool accept = true;
        try {
            OnFilterRecord(*this, accept);
        } catch (...) {
            view_.Restore(saved_rows, saved_cursor);
            throw;
        }
        view_.Restore(saved_rows, saved_cursor);
        return accept;
    }
    return true;
}

void TDataSet::rebuild_view(int keep_row) {
    // With no filter in force only the Deleted status matters, which is all row_visible would
    // test, so it is not called for each row.
    const bool simple = !filtered_ || (!filter_ && !OnFilterRecord);
    view_.Rebuild(
        store_.Count(),
        [&](int row) { return simple ? store_.At(row).status != UpdateStatus::Deleted : row_visible(row); },
        keep_row);
}

// The view is rebuilt without a row to keep, and the dataset then stands at its beginning, with
// eof set too if nothing passes.
void TDataSet::refilter(bool scroll_event) {
    rebuild_view(-1);
    view_.bof = true;
    view_.eof = view_.Empty();
    calc_fields();
    notify([](TDataSource& s) { s.NotifyDataSetChanged(); });
    if (scroll_event && AfterScroll && !view_.Empty()) AfterScroll(*this);
}

void TDataSet::SetFilter(std::string_view expression) {
    // Parsed before any member changes: if Parse throws, the earlier text and filter stay in
    // force. A blank expression gives a null filter, which lets every row through.
    auto parsed = rtl::Trim(expression).empty() ? nullptr : FilterExpression::Parse(expression);
    filter_text_ = std::string(expression);
    filter_ = parsed;
    if (Active() && filtered_) {
        CheckBrowseMode();
        refilter(false);
    }
}

void TDataSet::SetFiltered(bool value) {
    if (value == filtered_) return;
    // A pending edit is settled while the old setting still holds, before the view is rebuilt
    // around the change.
    if (Active()) CheckBrowseMode();
    filtered_ = value;
    if (Active()) refilter(true);
}

void TDataSet::SetOnFilterRecord(std::function<void(TDataSet&, bool&)> handler) {
    OnFilterRecord = std::move(handler);
    if (Active() && filtered_) refilter(false);
}

}  // namespace data
