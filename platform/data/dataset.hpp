#pragma once
// A navigable set of rows with fields, states, events and cached updates.
//
// The rows are kept as the server sent them (RowStore); a value is
// converted only when a field reads it. A row that is changed locally gets
// its own buffer of values. Rows deleted under cached updates stay hidden
// until the cache is committed or cancelled. What shows, and where the
// cursor stands, is a RecordView over the store.
//
// The class is one, its parts live in their own files: dataset.cpp (open,
// close, sources), dataset_fields.cpp, dataset_values.cpp,
// dataset_navigation.cpp, dataset_filter.cpp, dataset_bookmarks.cpp,
// dataset_editing.cpp (the state machine), dataset_updates.cpp (the update
// cache) and dataset_fetch.cpp (rows arriving after Open).
//
// Events run as std::function members; an exception (EAbort included) thrown
// by a Before event cancels the operation, leaving the record in its state
// with the values already written.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/database.hpp"
#include "platform/data/dataset_state.hpp"
#include "platform/data/field.hpp"
#include "platform/data/field_name_index.hpp"
#include "platform/data/record_view.hpp"
#include "platform/data/row_store.hpp"
#include "platform/data/row_stream.hpp"
#include "platform/data/source_list.hpp"
#include "platform/rtl/variant.hpp"

namespace data {

class TDataSource;
struct RowsChange;
class TUpdateSQL;
class FilterExpression;

enum class UpdateKind { Modify, Insert, Delete };

enum LocateOption : unsigned { loCaseInsensitive = 1, loPartialKey = 2 };
using LocateOptions = unsigned;

// Marks a row so the dataset can come back to it, also after a close and
// reopen as long as the row is still there (found again by its key fields,
// see TDataSet::KeyFields).
struct TBookmark {
    long long generation = -1;
    int row = -1;
    std::vector<std::string> key;  // key values as text, "\x01" for null
    std::vector<rtl::Variant> key_values;  // the same values as read, compared on search
    bool IsNull() const { return row < 0; }
};

class TDataSet {
public:
    using Event = std::function<void(TDataSet&)>;

    TDataSet();
    virtual ~TDataSet();
    TDataSet(const TDataSet&) = delete;
    TDataSet& operator=(const TDataSet&) = delete;

    // Name for messages (the component name, "Q_Pedido").
    std::string Name;

    // --- opening -------------------------------------------------------
    void Open();
    void Close();
    bool Active() const { return state_ != DataSetState::Inactive; }
    void SetActive(bool value) { value ? Open() : Close(); }
    DataSetState State() const { return state_; }
    // Close and open again, keeping position when the current row is still
    // there.
    void Refresh();

    // --- rows arriving after Open --------------------------------------
    // 0 (the default): Open reads every row before it returns. n > 0: Open
    // returns once n rows have arrived (a screen draws its first page) and
    // the rest come as the dataset is read further: moving past the rows
    // there are, Last, Locate, Lookup, bookmarks and Append read what they
    // need, FetchMore reads more when the caller wants (an idle moment),
    // and any other statement on the database reads them all first.
    // Meanwhile RecordCount counts the rows arrived so far.
    int FirstFetchRows = 0;
    // Reads up to `rows` more (all that are left when rows <= 0); returns
    // how many came.
    int FetchMore(int rows);
    void FetchAll() { FetchMore(0); }
    bool AllRowsFetched() const;

    // --- fields --------------------------------------------------------
    int FieldCount() const { return static_cast<int>(fields_.size()); }
    TField& Fields(int index) const;
    TField* FindField(std::string_view name) const;  // case-insensitive
    TField& FieldByName(std::string_view name) const;  // EDatabaseError when missing
    // Declares a field before opening (persistent field): its settings and
    // handlers survive reopen. A Data field must exist in the result; a
    // Calculated one is filled by OnCalcFields.
    TField& AddField(std::string name, FieldType type, FieldKind kind = FieldKind::Data);
    // Field values of the current record by name: Value or Null.
    rtl::Variant FieldValues(std::string_view name) const { return FieldByName(name).Value(); }

    // --- navigation ----------------------------------------------------
    void First();
    void Last();
    void Next();
    void Prior();
    int MoveBy(int distance);  // returns how far it moved
    bool Eof() const { return view_.eof; }
    bool Bof() const { return view_.bof; }
    bool IsEmpty() const { return view_.Empty(); }
    int RecordCount() const { return view_.Count(); }
    int RecNo() const { return view_.Empty() ? 0 : view_.Cursor() + 1; }
    void SetRecNo(int recno);
    // The value of field in record recno (1-based, as RecNo) of the visible
    // records, read without moving the cursor or firing any event: the
    // edit buffer for the record being edited, else the row as stored.
    // Calculated fields exist for the current record only: another record's
    // raises EDatabaseError, as does a recno out of range.
    rtl::Variant ValueAt(int recno, const TField& field) const;

    TBookmark GetBookmark() const;
    bool BookmarkValid(const TBookmark& bookmark) const;
    void GotoBookmark(const TBookmark& bookmark);  // EDatabaseError when gone
    // Fields that identify a row for bookmarks after reopen, "A;B". Empty:
    // the key fields of the update object's statements (the :OLD_ names), or
    // else every data field.
    std::string KeyFields;

    // fields "A;B", one value per field. Moves to the first matching row.
    bool Locate(std::string_view fields, const std::vector<rtl::Variant>& values,
                LocateOptions options = 0);
    bool Locate(std::string_view fields, const rtl::Variant& value, LocateOptions options = 0) {
        return Locate(fields, std::vector<rtl::Variant>{value}, options);
    }
    // Value of result_field in the first matching row (Null when none); does
    // not move.
    rtl::Variant Lookup(std::string_view fields, const std::vector<rtl::Variant>& values,
                        std::string_view result_field);
    rtl::Variant Lookup(std::string_view fields, const rtl::Variant& value,
                        std::string_view result_field) {
        return Lookup(fields, std::vector<rtl::Variant>{value}, result_field);
    }

    void DisableControls();
    void EnableControls();
    bool ControlsDisabled() const { return sources_.Disabled(); }

    // --- filtering -----------------------------------------------------
    // Expressions: FIELD op value (op = <> < > <= >=; value a number, a
    // 'text' or another field), IS NULL / IS NOT NULL, joined with AND, OR,
    // NOT and parentheses. Text compares ignoring case when FilterOptions has
    // loCaseInsensitive; a trailing '*' in a text matches any ending.
    std::string Filter() const { return filter_text_; }
    void SetFilter(std::string_view expression);
    bool Filtered() const { return filtered_; }
    void SetFiltered(bool value);
    LocateOptions FilterOptions = 0;
    std::function<void(TDataSet&, bool& accept)> OnFilterRecord;
    void SetOnFilterRecord(std::function<void(TDataSet&, bool&)> handler);

    // --- editing -------------------------------------------------------
    void Edit();    // no-op when already editing; Insert on an empty dataset
    void Insert();  // new record before the current one
    void Append();  // new record at the end
    void Post();
    void Cancel();
    void Delete();
    // Posts a changed record, cancels an untouched one (called before moving).
    void CheckBrowseMode();
    bool Modified() const { return modified_; }
    bool CanModify() const { return !ReadOnly; }
    bool ReadOnly = false;

    // Calculated fields are recomputed after each change in edit too.
    bool AutoCalcFields = true;

    // --- cached updates ------------------------------------------------
    bool CachedUpdates() const { return cached_updates_; }
    void SetCachedUpdates(bool value);
    bool UpdatesPending() const;
    UpdateStatus RecordUpdateStatus() const;
    // Runs the update object's statements for every cached change, in row
    // order, inside whatever transaction the caller holds. On failure the
    // cache is kept whole and the error propagates.
    void ApplyUpdates();
    // Forgets the cached changes as applied.
    void CommitUpdates();
    // Undoes cached changes: deleted rows come back, inserted ones go, changed
    // ones get their old values.
    void CancelUpdates();
    TUpdateSQL* UpdateObject = nullptr;

    // --- events --------------------------------------------------------
    Event BeforeOpen, AfterOpen, BeforeClose, AfterClose;
    Event BeforeInsert, AfterInsert, BeforeEdit, AfterEdit;
    Event BeforePost, AfterPost, BeforeCancel, AfterCancel;
    Event BeforeDelete, AfterDelete, BeforeScroll, AfterScroll;
    Event OnNewRecord, OnCalcFields;

    // The database rows are read from (queries resolve their alias here).
    virtual TDatabase& Database() const = 0;

    // --- kit internals -------------------------------------------------
    rtl::Variant read_value(const TField& field) const;
    void write_value(TField& field, const rtl::Variant& value);
    double read_float(const TField& field) const;
    rtl::TDateTime read_datetime(const TField& field) const;
    bool read_bool(const TField& field) const;
    std::string read_string(const TField& field) const;
    bool read_is_null(const TField& field) const;
    rtl::Variant read_old_value(const TField& field) const;
    // ValueAt for controls that read records in place: Null instead of an
    // error for a closed dataset, a record out of range, a field not bound
    // here, or a calculated field of another record.
    rtl::Variant record_value(int recno, const TField& field) const;
    int field_index(const TField& field) const;
    void attach_source(TDataSource* source);
    void detach_source(TDataSource* source);
    void DatabaseDestroyed(TDatabase* database);

protected:
    // Produces the rows on Open (a successful PGRES_TUPLES_OK result).
    virtual PgResultPtr OpenResult() = 0;
    // Produces the rows of an Open with FirstFetchRows: a stream with the
    // first rows read. nullptr: this dataset reads all at once.
    virtual std::unique_ptr<RowStream> OpenRowStream() { return nullptr; }
    // Called after Close, for subclasses to forget the database link.
    virtual void ClosedHook() {}
    // Writes one row through the update object (live and cached paths).
    void apply_row(UpdateKind kind, int row);

private:
    // dataset_values.cpp
    // The server's text of field in the current record when that record is
    // an untouched server row (the fast read path), else nullptr. A null
    // number or date comes as an empty text, which no real value has.
    const char* raw_text(const TField& field, FieldType type, int& length) const {
        if (state_ != DataSetState::Browse || !field.kind_is_data_of(type) || view_.Empty()) return nullptr;
        return store_.ServerText(view_.CursorRow(), field.slot_, length);
    }
    bool editing_buffer() const {
        return IsEditing(state_) || (state_ == DataSetState::CalcFields && IsEditing(calc_saved_state_));
    }
    rtl::Variant value_in_row(int row, const TField& field) const;
    void calc_fields();

    // dataset_fields.cpp
    void bind_fields();
    std::vector<TField*> field_list(std::string_view names) const;

    // dataset_filter.cpp
    bool row_visible(int row);
    void rebuild_view(int keep_row);
    // After the filter changed: the view from the top, told to the controls.
    void refilter(bool scroll_event);

    // dataset_navigation.cpp
    void scrolled(bool before);
    void move_to(int position);

    // dataset_bookmarks.cpp
    int find_row(const std::vector<TField*>& fields, const std::vector<rtl::Variant>& values,
                 LocateOptions options);
    std::vector<TField*> key_fields() const;
    std::vector<std::string> key_of(int row, const std::vector<TField*>& keys) const;
    bool row_has_key(int row, const std::vector<TField*>& keys, const TBookmark& bookmark) const;
    int bookmark_position(const TBookmark& bookmark) const;

    // dataset_editing.cpp
    void set_state(DataSetState state);
    void back_to_browse(const RowsChange& change);
    // Insert (before the current record) and Append (at the end) alike.
    void insert_record(bool at_end);

    // dataset_updates.cpp
    // CommitUpdates (true) and CancelUpdates (false): the cache emptied.
    void settle_cache(bool commit);

    // dataset_fetch.cpp
    void rows_arrived(int rows);
    // Rows arrive until `count` records show (or none are left).
    void need_records(int count);
    void need_all_records() { if (stream_) FetchAll(); }

    void reset_rows();
    template <class F> void notify(F&& f) { sources_.Notify(std::forward<F>(f)); }

    DataSetState state_ = DataSetState::Inactive;
    RowStore store_;
    RecordView view_;
    std::unique_ptr<RowStream> stream_;  // rows still arriving
    long long generation_ = 0;

    std::vector<std::unique_ptr<TField>> all_fields_;  // owned, never freed while the dataset lives
    std::vector<TField*> fields_;                      // bound, in order
    FieldNameIndex field_index_;                       // fields_ by name
    std::vector<rtl::Variant> edit_buf_;
    std::vector<rtl::Variant> calc_buf_;
    int calc_count_ = 0;
    bool modified_ = false;
    int edit_row_ = -1;  // row being edited or inserted
    DataSetState calc_saved_state_ = DataSetState::Inactive;

    std::string filter_text_;
    std::shared_ptr<FilterExpression> filter_;
    bool filtered_ = false;
    bool cached_updates_ = false;
    SourceList sources_;
    TDatabase* attached_db_ = nullptr;
};

}  // namespace data
