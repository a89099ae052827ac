// TDataSet: moving the cursor.
#include "platform/data/data_source.hpp"
#include "platform/data/dataset.hpp"
#include "platform/data/dataset_internal.hpp"

namespace data {

using detail::check_open;

// Called with true before a move and with false after it. An exception from BeforeScroll stops the
// move before the cursor has changed. Afterwards calculated fields are recomputed first, so
// sources and AfterScroll read those of the new record.
void TDataSet::scrolled(bool before) {
    if (before) {
        if (BeforeScroll) BeforeScroll(*this);
        return;
    }
    calc_fields();
    notify([](TDataSource& s) { s.NotifyRecordChanged(); });
    if (AfterScroll) AfterScroll(*this);
}

void TDataSet::move_to(int position) {
    view_.SetCursor(position);
    scrolled(false);
}

void TDataSet::First() {
    check_open(*this);
    CheckBrowseMode();
    scrolled(true);
    // Both flags are set before move_to, because it notifies the sources and runs AfterScroll,
    // which may read them.
    view_.bof = true;
    view_.eof = view_.Empty();
    move_to(0);
}

void TDataSet::Last() {
    check_open(*this);
    CheckBrowseMode();
    // The last record is known only once the stream has delivered all its rows.
    need_all_records();
    scrolled(true);
    view_.eof = true;
    view_.bof = view_.Empty();
    move_to(view_.Empty() ? 0 : view_.Count() - 1);
}

int TDataSet::MoveBy(int distance) {
    check_open(*this);
    CheckBrowseMode();
    if (distance == 0) return 0;
    // The target is a position counted from 0, so one more record than its number is needed: from
    // 4, a move of 3 lands on 7 and needs 8 records.
    if (distance > 0) need_records(view_.Cursor() + distance + 1);
    scrolled(true);
    const int count = view_.Count();
    const int cur = view_.Cursor();
    int target = cur + distance;
    view_.bof = view_.eof = false;
    if (count == 0) {
        view_.bof = view_.eof = true;
        target = 0;
    } else if (target >= count) {
        // With 10 records and the cursor at 8, a move of 5 aims at 13, stops at 9, sets eof and
        // returns 1. Landing exactly on the last record does not set eof.
        target = count - 1;
        view_.eof = true;
    } else if (target < 0) {
        target = 0;
        view_.bof = true;
    }
    int moved = target - cur;
    // If the cursor cannot move, the sources are not told, but AfterScroll still follows the
    // BeforeScroll already sent.
    if (moved != 0) move_to(target);
    else if (AfterScroll) AfterScroll(*this);
    return moved;
}

void TDataSet::Next() {
    // Fast path: nothing to post, nobody listening for scrolls.
    if (state_ == DataSetState::Browse && !BeforeScroll && !AfterScroll && sources_.Empty() &&
        calc_count_ == 0 && !OnCalcFields) {
        view_.bof = false;
        // Rows are fetched only when the cursor is on the last one loaded.
        if (stream_ && view_.Cursor() + 1 >= view_.Count()) need_records(view_.Cursor() + 2);
        if (view_.Cursor() + 1 < view_.Count()) view_.SetCursor(view_.Cursor() + 1);
        else view_.eof = true;
        return;
    }
    MoveBy(1);
}

void TDataSet::Prior() { MoveBy(-1); }

void TDataSet::SetRecNo(int recno) {
    check_open(*this);
    if (recno > RecordCount()) need_records(recno);
    // A number still out of range after fetching is ignored without an error.
    if (recno < 1 || recno > RecordCount()) return;
    // Record numbers count from 1 and the cursor from 0: record 5 from cursor 1 is a move of 3.
    MoveBy(recno - 1 - view_.Cursor());
}

}  // namespace data
