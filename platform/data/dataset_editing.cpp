// TDataSet: the state machine of a record (browse, edit, insert) and the
// events around each step.
#include "platform/data/data_source.hpp"
#include "platform/data/dataset.hpp"
#include "platform/data/dataset_internal.hpp"
#include "platform/data/update_cache.hpp"

namespace data {

using detail::check_open;
using detail::label;

// The new state is stored before the sources are told, so a source that reads the dataset while
// handling the notice already sees it; the state just left travels along as an argument. Setting
// the state already held sends nothing.
void TDataSet::set_state(DataSetState state) {
    if (state == state_) return;
    DataSetState old = state_;
    state_ = state;
    notify([&](TDataSource& s) { s.NotifyStateChanged(old, state); });
}

// The methods that move the cursor, insert or delete call this first to settle a record still
// being edited. The sources are told before modified_ is read, because a value they write now goes
// through write_value and sets it. An untouched record is then cancelled, which makes an untouched
// insert disappear.
void TDataSet::CheckBrowseMode() {
    if (!IsEditing(state_)) return;
    notify([](TDataSource& s) { s.NotifyUpdateData(); });
    if (modified_) Post();
    else Cancel();
}

void TDataSet::Edit() {
    check_open(*this);
    if (IsEditing(state_)) return;
    // With no current record there is nothing to copy into the buffer, so the call becomes an
    // insert, with the checks and events of an insert instead of those below.
    if (view_.Empty()) {
        Insert();
        return;
    }
    if (ReadOnly) throw EDatabaseError(label(*this) + ": conjunto de dados somente leitura");
    if (BeforeEdit) BeforeEdit(*this);
    // edit_row_ is a row number in the store, not a position in the view. Writes go to edit_buf_
    // and the stored row stays as it was until Post, so cancelling an edit only has to drop the
    // buffer.
    edit_row_ = view_.CursorRow();
    edit_buf_ = store_.RowValues(edit_row_);
    modified_ = false;
    for (TField* f : fields_) f->modified_ = false;
    set_state(DataSetState::Edit);
    if (AfterEdit) AfterEdit(*this);
}

void TDataSet::Insert() { insert_record(false); }

void TDataSet::Append() { insert_record(true); }

void TDataSet::insert_record(bool at_end) {
    check_open(*this);
    // edit_buf_ and edit_row_ hold one record, so a pending one must be posted or cancelled before
    // they are reused.
    CheckBrowseMode();
    if (at_end) need_all_records();  // the new record goes after the last one
    if (ReadOnly) throw EDatabaseError(label(*this) + ": conjunto de dados somente leitura");
    if (BeforeInsert) BeforeInsert(*this);
    scrolled(true);
    if (at_end) {
        // Store rows and view positions differ once rows are hidden. With 5 stored rows of which 3
        // show, the new row is store row 5, while its view position and the cursor are 3.
        const int at_row = store_.Count();
        store_.InsertBlank(at_row);
        view_.RowInserted(at_row, view_.Count());
        view_.SetCursor(view_.Count() - 1);
        view_.bof = false;
        view_.eof = true;
        edit_row_ = at_row;
    } else {
        // Before the current record: later rows shift one place down.
        const int at_row = view_.Empty() ? store_.Count() : view_.CursorRow();
        // If the view shows store rows 0, 2 and 5 and the cursor is at 1, the blank goes in at
        // store row 2 and view position 1. In an empty view it goes after the last stored row, at
        // position 0.
        const int position = view_.Empty() ? 0 : view_.Cursor();
        store_.InsertBlank(at_row);
        view_.RowInserted(at_row, position);
        view_.SetCursor(position);
        view_.bof = view_.eof = false;
        edit_row_ = at_row;
    }
    edit_buf_.assign(static_cast<size_t>(store_.ColumnCount()), rtl::Variant::Null());
    // Cleared before OnNewRecord runs, so a default written there counts as a change and
    // CheckBrowseMode will post the record instead of cancelling it.
    modified_ = false;
    for (TField* f : fields_) f->modified_ = false;
    // The state must be Insert before OnNewRecord, since write_value refuses values outside
    // editing. If the handler throws, Cancel takes the blank row out again.
    set_state(DataSetState::Insert);
    try {
        if (OnNewRecord) OnNewRecord(*this);
    } catch (...) {
        Cancel();
        throw;
    }
    calc_fields();
    const RowsChange inserted{RowsChange::Kind::Inserted, RecNo(), 0};
    notify([&](TDataSource& s) { s.NotifyRowsChanged(inserted); });
    if (AfterInsert) AfterInsert(*this);
    if (AfterScroll) AfterScroll(*this);
}

void TDataSet::Post() {
    if (!IsEditing(state_)) return;
    notify([](TDataSource& s) { s.NotifyUpdateData(); });
    if (BeforePost) BeforePost(*this);
    // Checked after BeforePost, so that handler can still fill a required field. Calculated fields
    // are skipped because their slot_ counts in calc_buf_, not in edit_buf_. A throw leaves the
    // state and the buffer untouched, and the record can be corrected and posted again.
    for (TField* f : fields_)
        if (f->Required && !f->Calculated() && edit_buf_[static_cast<size_t>(f->slot_)].is_clear())
            throw EDatabaseError("Campo '" + f->DisplayLabel() + "' deve ter um valor");
    RowStore::Row& row = store_.At(edit_row_);
    const bool inserting = state_ == DataSetState::Insert;
    // Cached changes only mark the row for ApplyUpdates; base is not replaced here, unlike on the
    // live path.
    if (cached_updates_) {
        row.cur = std::make_shared<RowStore::Values>(edit_buf_);
        row.status = StatusAfterPost(row.status, inserting);
    } else {
        // Live: the update object writes the row now; the new values count as
        // the server's from here on.
        auto saved_cur = row.cur;
        // The new values go into the row before apply_row, which reads them from the store and not
        // from the edit buffer. On failure the earlier values return and the dataset stays in its
        // editing state.
        row.cur = std::make_shared<RowStore::Values>(edit_buf_);
        try {
            // Without an update object the change stays in this dataset only
            // (a scratch dataset of a screen).
            if (UpdateObject) apply_row(inserting ? UpdateKind::Insert : UpdateKind::Modify, edit_row_);
        } catch (...) {
            store_.At(edit_row_).cur = saved_cur;
            throw;
        }
        RowStore::Row& r = store_.At(edit_row_);
        r.base = r.cur;
    }
    back_to_browse(RowsChange{RowsChange::Kind::Updated, RecNo(), 0});
    if (AfterPost) AfterPost(*this);
}

// The end of a Post or a Cancel: the edit buffer goes and the controls see
// the record as it now stands.
void TDataSet::back_to_browse(const RowsChange& change) {
    // The buffer and edit_row_ are reset before the state change is announced, and calculated
    // fields are recomputed before the row change is, so sources read finished values.
    edit_buf_.clear();
    edit_row_ = -1;
    modified_ = false;
    set_state(DataSetState::Browse);
    calc_fields();
    notify([&](TDataSource& s) { s.NotifyRowsChanged(change); });
}

void TDataSet::Cancel() {
    if (!IsEditing(state_)) return;
    if (BeforeCancel) BeforeCancel(*this);
    RowsChange change{RowsChange::Kind::Updated, RecNo(), 0};
    if (state_ == DataSetState::Insert) {
        // The position must be looked up before the row is erased. It counts from 0 and the notice
        // from 1: position 2 is reported as record 3.
        change = RowsChange{RowsChange::Kind::Removed, view_.PositionOf(edit_row_) + 1, 0};
        store_.Erase(edit_row_);
        view_.RowErased(edit_row_);
        view_.ClampCursor();
        view_.eof = view_.Empty() || view_.eof;
        view_.bof = view_.Empty() || view_.bof;
    }
    back_to_browse(change);
    if (AfterCancel) AfterCancel(*this);
}

void TDataSet::Delete() {
    check_open(*this);
    // A record still being inserted has not been posted, so deleting it is the same as cancelling
    // it, without the delete events.
    if (state_ == DataSetState::Insert) {
        Cancel();
        return;
    }
    if (view_.Empty()) throw EDatabaseError(label(*this) + ": não é possível excluir de um conjunto vazio");
    CheckBrowseMode();
    if (ReadOnly) throw EDatabaseError(label(*this) + ": conjunto de dados somente leitura");
    if (BeforeDelete) BeforeDelete(*this);
    scrolled(true);
    const int row = view_.CursorRow();
    const RowsChange removed{RowsChange::Kind::Removed, view_.Cursor() + 1, 0};
    // A row not marked Inserted must stay in the store, or ApplyUpdates would find no Deleted row
    // to send. A row marked Inserted is erased outright, which leaves nothing to send for it.
    if (cached_updates_ && store_.At(row).status != UpdateStatus::Inserted) {
        // Hidden until the cache is settled.
        store_.At(row).status = UpdateStatus::Deleted;
        view_.HideAt(view_.Cursor());
    } else {
        // The update object runs first: if it throws, the row is still in the store and in the
        // view.
        if (!cached_updates_ && UpdateObject) apply_row(UpdateKind::Delete, row);
        store_.Erase(row);
        view_.RowErased(row);
    }
    // The record after the deleted one takes its place under the cursor. When the last of three
    // goes and the cursor is still 2, then 2 >= 2 and it is clamped, with eof set.
    if (view_.Cursor() >= view_.Count()) {
        view_.ClampCursor();
        view_.eof = true;
    }
    if (view_.Empty()) view_.bof = view_.eof = true;
    calc_fields();
    notify([&](TDataSource& s) { s.NotifyRowsChanged(removed); });
    if (AfterDelete) AfterDelete(*this);
    if (AfterScroll) AfterScroll(*this);
}

}  // namespace data
