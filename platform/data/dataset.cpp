// TDataSet: opening, closing and the sources it tells.
#include "platform/data/dataset.hpp"

#include "platform/data/data_source.hpp"
#include "platform/data/dataset_internal.hpp"
#include "platform/data/row_stream.hpp"
#include "platform/rtl/strutils.hpp"

namespace data {

namespace detail {
// Pieces are trimmed and empty ones dropped, so "A; B;;" gives "A" and "B", and an empty text
// gives no names. The last piece puts start one past the end, which stops the loop.
std::vector<std::string> split_names(std::string_view names) {
    std::vector<std::string> out;
    size_t start = 0;
    while (start <= names.size()) {
        size_t end = names.find(';', start);
        if (end == std::string_view::npos) end = names.size();
        std::string name = rtl::Trim(names.substr(start, end - start));
        if (!name.empty()) out.push_back(name);
        start = end + 1;
    }
    return out;
}
}  // namespace detail

TDataSet::TDataSet() = default;

TDataSet::~TDataSet() {
    // Walks a copy, because a source that detaches itself during the call would change the list
    // being iterated.
    for (TDataSource* s : std::vector<TDataSource*>(sources_.All())) s->DataSetDestroyed();
    if (attached_db_) attached_db_->DetachDataSet(this);
}

void TDataSet::DatabaseDestroyed(TDatabase* database) {
    if (attached_db_ == database) {
        // Cleared first so that the destructor makes no call into the database that has gone.
        attached_db_ = nullptr;
        if (stream_) stream_->Abandon();
        stream_.reset();
        reset_rows();
        store_.Clear();
        state_ = DataSetState::Inactive;
    }
}

// ---------------------------------------------------------------- sources

void TDataSet::attach_source(TDataSource* source) { sources_.Attach(source); }
void TDataSet::detach_source(TDataSource* source) { sources_.Detach(source); }

void TDataSet::DisableControls() { sources_.Disable(); }
void TDataSet::EnableControls() {
    if (sources_.Enable()) notify([](TDataSource& s) { s.NotifyDataSetChanged(); });
}

// ---------------------------------------------------------------- open/close

void TDataSet::reset_rows() {
    view_.Clear();
    edit_buf_.clear();
    edit_row_ = -1;
    modified_ = false;
}

void TDataSet::Open() {
    if (Active()) return;
    if (BeforeOpen) BeforeOpen(*this);
    // A null stream, from FirstFetchRows at 0 or a dataset that cannot stream, falls back to
    // reading the whole result at once.
    std::unique_ptr<RowStream> stream = FirstFetchRows > 0 ? OpenRowStream() : nullptr;
    PgResultPtr result = stream ? stream->TakeResult() : OpenResult();
    TDatabase& db = Database();
    reset_rows();
    store_.Reset(std::move(result), stream ? stream->Rows() : nullptr);
    // The stream is kept only while rows are outstanding; a non-null stream_ is what makes later
    // searches fetch more.
    if (stream && !stream->Done()) {
        stream_ = std::move(stream);
        stream_->OnRows = [this](int rows) { rows_arrived(rows); };
    }
    ++generation_;
    try {
        bind_fields();
    } catch (...) {
        // state_ is still Inactive here, so a failed binding leaves the dataset closed, with no
        // rows, fields or attachment to the database.
        stream_.reset();
        store_.Clear();
        fields_.clear();
        field_index_.Clear();
        throw;
    }
    attached_db_ = &db;
    db.AttachDataSet(this);
    state_ = DataSetState::Browse;
    rebuild_view(-1);
    view_.SetCursor(0);
    view_.bof = true;
    // An empty result has bof and eof both true; otherwise the cursor starts on the first record
    // with only bof set.
    view_.eof = view_.Empty();
    calc_fields();
    notify([](TDataSource& s) { s.NotifyStateChanged(DataSetState::Inactive, DataSetState::Browse); });
    if (AfterOpen) AfterOpen(*this);
    if (!view_.Empty() && AfterScroll) AfterScroll(*this);
}

void TDataSet::Close() {
    // The state changes only further down, so an exception from BeforeClose leaves the dataset
    // open with its rows.
    if (!Active()) return;
    if (BeforeClose) BeforeClose(*this);
    stream_.reset();  // rows still on their way are read and dropped
    reset_rows();
    store_.Clear();
    for (auto& f : all_fields_) f->bound_ = false;
    // Default fields stay owned (references stay valid) but leave the list.
    fields_.clear();
    field_index_.Clear();
    if (attached_db_) attached_db_->DetachDataSet(this);
    attached_db_ = nullptr;
    set_state(DataSetState::Inactive);
    ClosedHook();
    if (AfterClose) AfterClose(*this);
}

void TDataSet::Refresh() {
    CheckBrowseMode();
    // Taken after CheckBrowseMode has settled a pending edit and before Close empties the store
    // the key values are read from.
    TBookmark mark = GetBookmark();
    DisableControls();
    try {
        Close();
        Open();
        if (!mark.IsNull() && BookmarkValid(mark)) GotoBookmark(mark);
    } catch (...) {
        // Balances DisableControls when closing or reopening throws; otherwise the controls would
        // stay disabled.
        EnableControls();
        throw;
    }
    EnableControls();
}

}  // namespace data
