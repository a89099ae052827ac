#include "platform/data/dataset.hpp"

#include <algorithm>
#include <charconv>

#include "platform/data/data_source.hpp"
#include "platform/data/errors.hpp"
#include "platform/data/filter_expression.hpp"
#include "platform/data/pg_values.hpp"
#include "platform/data/update_sql.hpp"
#include "platform/rtl/strutils.hpp"

namespace data {

namespace {
std::string label(const TDataSet& ds) { return ds.Name.empty() ? std::string("conjunto de dados") : ds.Name; }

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

// One text per value for comparing rows; null differs from every text.
std::string key_text(const rtl::Variant& v) {
    if (v.is_clear()) return "\x01";
    if (v.type() == rtl::VarType::Float || v.type() == rtl::VarType::Integer ||
        v.type() == rtl::VarType::Currency || v.type() == rtl::VarType::DateTime)
        return std::to_string(v.as_float());
    if (v.type() == rtl::VarType::Blob) return v.blob();
    return v.as_string();
}
}  // namespace

TDataSet::TDataSet() = default;

TDataSet::~TDataSet() {
    for (TDataSource* s : std::vector<TDataSource*>(sources_)) s->DataSetDestroyed();
    if (attached_db_) attached_db_->DetachDataSet(this);
}

void TDataSet::DatabaseDestroyed(TDatabase* database) {
    if (attached_db_ == database) {
        attached_db_ = nullptr;
        result_.reset();
        reset_rows();
        state_ = DataSetState::Inactive;
    }
}

// ---------------------------------------------------------------- sources

void TDataSet::attach_source(TDataSource* source) {
    if (std::find(sources_.begin(), sources_.end(), source) == sources_.end()) sources_.push_back(source);
}
void TDataSet::detach_source(TDataSource* source) {
    sources_.erase(std::remove(sources_.begin(), sources_.end(), source), sources_.end());
}

template <class F>
void TDataSet::notify(F&& f) {
    if (disable_count_ > 0 || sources_.empty()) return;
    for (TDataSource* s : std::vector<TDataSource*>(sources_)) f(*s);
}

void TDataSet::DisableControls() { ++disable_count_; }
void TDataSet::EnableControls() {
    if (disable_count_ > 0 && --disable_count_ == 0) notify([](TDataSource& s) { s.NotifyDataSetChanged(); });
}

void TDataSet::set_state(DataSetState state) {
    if (state == state_) return;
    DataSetState old = state_;
    state_ = state;
    notify([&](TDataSource& s) { s.NotifyStateChanged(old, state); });
}

// ---------------------------------------------------------------- fields

TField& TDataSet::Fields(int index) const {
    if (index < 0 || index >= FieldCount())
        throw EDatabaseError(label(*this) + ": índice de campo fora dos limites (" + std::to_string(index) + ")");
    return *fields_[static_cast<size_t>(index)];
}

TField* TDataSet::FindField(std::string_view name) const {
    for (TField* f : fields_)
        if (rtl::SameText(f->FieldName(), name)) return f;
    if (state_ == DataSetState::Inactive)  // declared fields of a closed dataset
        for (const auto& f : all_fields_)
            if (f->persistent_ && rtl::SameText(f->FieldName(), name)) return f.get();
    return nullptr;
}

TField& TDataSet::FieldByName(std::string_view name) const {
    if (TField* f = FindField(name)) return *f;
    throw EDatabaseError(label(*this) + ": campo '" + std::string(name) + "' não encontrado");
}

TField& TDataSet::AddField(std::string name, FieldType type, FieldKind kind) {
    if (Active()) throw EDatabaseError(label(*this) + ": não é possível incluir campos com o conjunto aberto");
    auto f = std::make_unique<TField>(*this, std::move(name), type, kind);
    f->persistent_ = true;
    all_fields_.push_back(std::move(f));
    return *all_fields_.back();
}

int TDataSet::field_index(const TField& field) const {
    for (size_t i = 0; i < fields_.size(); ++i)
        if (fields_[i] == &field) return static_cast<int>(i);
    return -1;
}

void TDataSet::bind_fields() {
    PGresult* r = result_.get();
    const int ncols = PQnfields(r);
    slot_count_ = ncols;
    for (auto& f : all_fields_) { f->bound_ = false; f->column_ = -1; }
    std::vector<TField*> by_column(static_cast<size_t>(ncols), nullptr);
    for (int c = 0; c < ncols; ++c) {
        std::string name = PQfname(r, c);
        FieldType type = FieldTypeForOid(PQftype(r, c));
        TField* field = nullptr;
        // Declared fields first, then fields made by an earlier open (kept so
        // references held by the application stay valid).
        for (auto& f : all_fields_)
            if (!f->bound_ && !f->Calculated() && rtl::SameText(f->FieldName(), name) && f->persistent_) { field = f.get(); break; }
        if (!field)
            for (auto& f : all_fields_)
                if (!f->bound_ && !f->Calculated() && rtl::SameText(f->FieldName(), name)) { field = f.get(); break; }
        if (!field) {
            all_fields_.push_back(std::make_unique<TField>(*this, name, type, FieldKind::Data));
            field = all_fields_.back().get();
        } else {
            // the server's spelling wins; a declared field keeps its type
            field->rename(name, field->persistent_ ? field->DataType() : type);
        }
        field->bound_ = true;
        field->column_ = c;
        field->slot_ = c;
        by_column[static_cast<size_t>(c)] = field;
    }
    fields_.clear();
    calc_count_ = 0;
    bool any_persistent = false;
    for (auto& f : all_fields_) any_persistent = any_persistent || f->persistent_;
    if (any_persistent) {
        for (auto& f : all_fields_) {
            if (!f->persistent_) continue;
            if (f->Calculated()) {
                f->slot_ = calc_count_++;
                f->bound_ = true;
            } else if (!f->bound_) {
                throw EDatabaseError(label(*this) + ": campo '" + f->FieldName() + "' não encontrado");
            }
            fields_.push_back(f.get());
        }
        for (TField* f : by_column)
            if (!f->persistent_) fields_.push_back(f);
    } else {
        fields_ = by_column;
    }
    calc_buf_.assign(static_cast<size_t>(calc_count_), rtl::Variant::Null());
}

// ---------------------------------------------------------------- values

rtl::Variant TDataSet::convert(int slot, const char* text, int length) const {
    return PgTextToVariant(FieldTypeForOid(PQftype(result_.get(), slot)), text, length);
}

rtl::Variant TDataSet::cell(const Row& row, int slot) const {
    if (row.cur) return (*row.cur)[static_cast<size_t>(slot)];
    if (row.src < 0 || PQgetisnull(result_.get(), row.src, slot)) return rtl::Variant::Null();
    return convert(slot, PQgetvalue(result_.get(), row.src, slot), PQgetlength(result_.get(), row.src, slot));
}

rtl::Variant TDataSet::base_cell(const Row& row, int slot) const {
    if (row.base) return (*row.base)[static_cast<size_t>(slot)];
    if (row.src < 0 || PQgetisnull(result_.get(), row.src, slot)) return rtl::Variant::Null();
    return convert(slot, PQgetvalue(result_.get(), row.src, slot), PQgetlength(result_.get(), row.src, slot));
}

std::vector<rtl::Variant> TDataSet::row_values(const Row& row) const {
    if (row.cur) return *row.cur;
    std::vector<rtl::Variant> values;
    values.reserve(static_cast<size_t>(slot_count_));
    for (int c = 0; c < slot_count_; ++c) values.push_back(cell(row, c));
    return values;
}

const TDataSet::Row* TDataSet::current_row() const {
    if (state_ == DataSetState::Inactive || view_.empty()) return nullptr;
    return &rows_[static_cast<size_t>(view_[static_cast<size_t>(cur_)])];
}

rtl::Variant TDataSet::read_value(const TField& field) const {
    if (state_ == DataSetState::Inactive)
        throw EDatabaseError(label(*this) + ": conjunto de dados fechado");
    if (field.Calculated()) return calc_buf_[static_cast<size_t>(field.slot_)];
    if (IsEditing(state_) || (state_ == DataSetState::CalcFields && IsEditing(calc_saved_state_)))
        return edit_buf_[static_cast<size_t>(field.slot_)];
    const Row* row = current_row();
    if (!row) return rtl::Variant::Null();
    return cell(*row, field.slot_);
}

bool TDataSet::read_is_null(const TField& field) const {
    if (state_ != DataSetState::Browse || field.Calculated()) return read_value(field).is_clear();
    const Row* row = current_row();
    if (!row) return true;
    if (row->cur) return (*row->cur)[static_cast<size_t>(field.slot_)].is_clear();
    return row->src < 0 || PQgetisnull(result_.get(), row->src, field.slot_);
}

// Fast paths read straight from the server's text when the current record
// is an untouched server row. A null number or date comes as an empty text,
// which no real value of those types has.
double TDataSet::read_float(const TField& field) const {
    int length = 0;
    if (const char* text = raw_text(field, FieldType::Float, length))
        return length == 0 ? 0.0 : PgTextToDouble(text, length);
    rtl::Variant v = read_value(field);
    return v.is_clear() ? 0.0 : v.as_float();
}

rtl::TDateTime TDataSet::read_datetime(const TField& field) const {
    int length = 0;
    if (const char* text = raw_text(field, FieldType::DateTime, length))
        return length == 0 ? 0.0 : PgTextToDateTime(text, length);
    rtl::Variant v = read_value(field);
    return v.is_clear() ? 0.0 : v.as_datetime();
}

bool TDataSet::read_bool(const TField& field) const {
    int length = 0;
    if (const char* text = raw_text(field, FieldType::Boolean, length)) return length > 0 && text[0] == 't';
    rtl::Variant v = read_value(field);
    return !v.is_clear() && v.as_bool();
}

std::string TDataSet::read_string(const TField& field) const {
    int length = 0;
    if (const char* text = raw_text(field, FieldType::String, length))
        return std::string(text, static_cast<size_t>(length));  // null reads "" either way
    return rtl::VarToStr(read_value(field));
}

rtl::Variant TDataSet::read_old_value(const TField& field) const {
    if (field.Calculated()) return rtl::Variant::Null();
    const Row* row = nullptr;
    if (IsEditing(state_) && edit_row_ >= 0) row = &rows_[static_cast<size_t>(edit_row_)];
    else row = current_row();
    if (!row) return rtl::Variant::Null();
    return base_cell(*row, field.slot_);
}

void TDataSet::write_value(TField& field, const rtl::Variant& value) {
    if (state_ == DataSetState::CalcFields) {
        if (!field.Calculated())
            throw EDatabaseError(label(*this) + ": campo '" + field.FieldName() + "' não pode ser alterado no cálculo");
        calc_buf_[static_cast<size_t>(field.slot_)] = value;
        return;
    }
    if (!IsEditing(state_))
        throw EDatabaseError(label(*this) + ": conjunto de dados não está em modo de edição ou inclusão");
    if (field.ReadOnly)
        throw EDatabaseError(label(*this) + ": campo '" + field.FieldName() + "' não pode ser alterado");
    rtl::Variant& slot = field.Calculated() ? calc_buf_[static_cast<size_t>(field.slot_)]
                                            : edit_buf_[static_cast<size_t>(field.slot_)];
    rtl::Variant old = slot;
    slot = value;
    if (field.OnValidate) {
        try {
            field.OnValidate(field);
        } catch (...) {
            (field.Calculated() ? calc_buf_ : edit_buf_)[static_cast<size_t>(field.slot_)] = old;
            throw;
        }
    }
    modified_ = true;
    if (field.DataType() == FieldType::Blob || field.DataType() == FieldType::Memo) field.modified_ = true;
    if (field.OnChange) field.OnChange(field);
    notify([&](TDataSource& s) { s.NotifyFieldChanged(field); });
    if (AutoCalcFields && !field.Calculated()) calc_fields();
}

rtl::Variant TDataSet::value_in_row(int row, const TField& field) const {
    if (field.Calculated()) {
        const Row* cur = current_row();
        return cur == &rows_[static_cast<size_t>(row)] ? calc_buf_[static_cast<size_t>(field.slot_)]
                                                        : rtl::Variant::Null();
    }
    const bool editing = IsEditing(state_) || (state_ == DataSetState::CalcFields && IsEditing(calc_saved_state_));
    if (editing && row == edit_row_) return edit_buf_[static_cast<size_t>(field.slot_)];
    return cell(rows_[static_cast<size_t>(row)], field.slot_);
}

// ---------------------------------------------------------------- open/close

void TDataSet::reset_rows() {
    rows_.clear();
    view_.clear();
    cur_ = 0;
    eof_ = bof_ = true;
    edit_buf_.clear();
    edit_row_ = -1;
    modified_ = false;
}

void TDataSet::Open() {
    if (Active()) return;
    if (BeforeOpen) BeforeOpen(*this);
    PgResultPtr result = OpenResult();
    TDatabase& db = Database();
    result_ = std::move(result);
    reset_rows();
    ++generation_;
    try {
        bind_fields();
    } catch (...) {
        result_.reset();
        fields_.clear();
        throw;
    }
    const int n = PQntuples(result_.get());
    rows_.resize(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) rows_[static_cast<size_t>(i)].src = i;
    attached_db_ = &db;
    db.AttachDataSet(this);
    state_ = DataSetState::Browse;
    rebuild_view(-1);
    cur_ = 0;
    bof_ = true;
    eof_ = view_.empty();
    calc_fields();
    notify([](TDataSource& s) { s.NotifyStateChanged(DataSetState::Inactive, DataSetState::Browse); });
    if (AfterOpen) AfterOpen(*this);
    if (!view_.empty() && AfterScroll) AfterScroll(*this);
}

void TDataSet::Close() {
    if (!Active()) return;
    if (BeforeClose) BeforeClose(*this);
    if (IsEditing(state_)) {
        if (state_ == DataSetState::Insert && edit_row_ >= 0) rows_.erase(rows_.begin() + edit_row_);
    }
    reset_rows();
    result_.reset();
    for (auto& f : all_fields_) f->bound_ = false;
    // Default fields stay owned (references stay valid) but leave the list.
    fields_.clear();
    if (attached_db_) attached_db_->DetachDataSet(this);
    attached_db_ = nullptr;
    set_state(DataSetState::Inactive);
    ClosedHook();
    if (AfterClose) AfterClose(*this);
}

void TDataSet::Refresh() {
    CheckBrowseMode();
    TBookmark mark = GetBookmark();
    DisableControls();
    try {
        Close();
        Open();
        if (!mark.IsNull() && BookmarkValid(mark)) GotoBookmark(mark);
    } catch (...) {
        EnableControls();
        throw;
    }
    EnableControls();
}

// ---------------------------------------------------------------- view

bool TDataSet::row_visible(int row) {
    const Row& r = rows_[static_cast<size_t>(row)];
    if (r.status == UpdateStatus::Deleted) return false;
    if (!filtered_ || (!filter_ && !OnFilterRecord)) return true;
    if (filter_) {
        bool ok = filter_->Evaluate(
            [&](std::string_view name) -> rtl::Variant {
                return value_in_row(row, FieldByName(name));
            },
            (FilterOptions & loCaseInsensitive) != 0);
        if (!ok) return false;
    }
    if (OnFilterRecord) {
        // The handler reads the candidate through the fields: make it current.
        int saved_cur = cur_;
        std::vector<int> saved_view;
        saved_view.swap(view_);
        view_.assign(1, row);
        cur_ = 0;
        bool accept = true;
        try {
            OnFilterRecord(*this, accept);
        } catch (...) {
            view_.swap(saved_view);
            cur_ = saved_cur;
            throw;
        }
        view_.swap(saved_view);
        cur_ = saved_cur;
        return accept;
    }
    return true;
}

void TDataSet::rebuild_view(int keep_row) {
    std::vector<int> view;
    view.reserve(rows_.size());
    bool simple = !filtered_ || (!filter_ && !OnFilterRecord);
    for (int i = 0; i < static_cast<int>(rows_.size()); ++i) {
        if (simple ? rows_[static_cast<size_t>(i)].status != UpdateStatus::Deleted : row_visible(i))
            view.push_back(i);
    }
    view_.swap(view);
    cur_ = 0;
    if (keep_row >= 0) {
        auto it = std::lower_bound(view_.begin(), view_.end(), keep_row);
        cur_ = static_cast<int>(std::min<size_t>(static_cast<size_t>(it - view_.begin()),
                                                 view_.empty() ? 0 : view_.size() - 1));
    }
}

void TDataSet::SetFilter(std::string_view expression) {
    auto parsed = rtl::Trim(expression).empty() ? nullptr : FilterExpression::Parse(expression);
    filter_text_ = std::string(expression);
    filter_ = parsed;
    if (Active() && filtered_) {
        CheckBrowseMode();
        rebuild_view(-1);
        bof_ = true;
        eof_ = view_.empty();
        calc_fields();
        notify([](TDataSource& s) { s.NotifyDataSetChanged(); });
    }
}

void TDataSet::SetFiltered(bool value) {
    if (value == filtered_) return;
    if (Active()) CheckBrowseMode();
    filtered_ = value;
    if (Active()) {
        rebuild_view(-1);
        bof_ = true;
        eof_ = view_.empty();
        calc_fields();
        notify([](TDataSource& s) { s.NotifyDataSetChanged(); });
        if (AfterScroll && !view_.empty()) AfterScroll(*this);
    }
}

void TDataSet::SetOnFilterRecord(std::function<void(TDataSet&, bool&)> handler) {
    OnFilterRecord = std::move(handler);
    if (Active() && filtered_) {
        rebuild_view(-1);
        bof_ = true;
        eof_ = view_.empty();
        calc_fields();
        notify([](TDataSource& s) { s.NotifyDataSetChanged(); });
    }
}

// ---------------------------------------------------------------- navigation

void TDataSet::calc_fields() {
    if (calc_count_ == 0 && !OnCalcFields) return;
    std::fill(calc_buf_.begin(), calc_buf_.end(), rtl::Variant::Null());
    if (!OnCalcFields || view_.empty()) return;
    calc_saved_state_ = state_;
    state_ = DataSetState::CalcFields;
    try {
        OnCalcFields(*this);
    } catch (...) {
        state_ = calc_saved_state_;
        throw;
    }
    state_ = calc_saved_state_;
}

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
    cur_ = position;
    scrolled(false);
}

static void check_open(const TDataSet& ds, DataSetState state) {
    if (state == DataSetState::Inactive) throw EDatabaseError(label(ds) + ": conjunto de dados fechado");
}

void TDataSet::First() {
    check_open(*this, state_);
    CheckBrowseMode();
    scrolled(true);
    bof_ = true;
    eof_ = view_.empty();
    move_to(0);
}

void TDataSet::Last() {
    check_open(*this, state_);
    CheckBrowseMode();
    scrolled(true);
    eof_ = true;
    bof_ = view_.empty();
    move_to(view_.empty() ? 0 : static_cast<int>(view_.size()) - 1);
}

int TDataSet::MoveBy(int distance) {
    check_open(*this, state_);
    CheckBrowseMode();
    if (distance == 0) return 0;
    scrolled(true);
    const int count = static_cast<int>(view_.size());
    int target = cur_ + distance;
    bof_ = eof_ = false;
    if (count == 0) {
        bof_ = eof_ = true;
        target = 0;
    } else if (target >= count) {
        target = count - 1;
        eof_ = true;
    } else if (target < 0) {
        target = 0;
        bof_ = true;
    }
    int moved = target - cur_;
    if (moved != 0) move_to(target);
    else if (AfterScroll) AfterScroll(*this);
    return moved;
}

void TDataSet::Next() {
    // Fast path: nothing to post, nobody listening for scrolls.
    if (state_ == DataSetState::Browse && !BeforeScroll && !AfterScroll && sources_.empty() &&
        calc_count_ == 0 && !OnCalcFields) {
        bof_ = false;
        if (cur_ + 1 < static_cast<int>(view_.size())) ++cur_;
        else eof_ = true;
        return;
    }
    MoveBy(1);
}

void TDataSet::Prior() { MoveBy(-1); }

void TDataSet::SetRecNo(int recno) {
    check_open(*this, state_);
    if (recno < 1 || recno > RecordCount()) return;
    MoveBy(recno - 1 - cur_);
}

rtl::Variant TDataSet::ValueAt(int recno, const TField& field) const {
    check_open(*this, state_);
    if (field_index(field) < 0)
        throw EDatabaseError(label(*this) + ": campo '" + field.FieldName() + "' não pertence ao conjunto aberto");
    if (recno < 1 || recno > RecordCount())
        throw EDatabaseError(label(*this) + ": registro " + std::to_string(recno) + " fora dos limites");
    if (field.Calculated() && recno != RecNo())
        throw EDatabaseError(label(*this) + ": campo calculado '" + field.FieldName() +
                             "' só tem valor no registro atual");
    return value_in_row(view_[static_cast<size_t>(recno - 1)], field);
}

// ---------------------------------------------------------------- bookmarks

std::vector<TField*> TDataSet::key_fields() const {
    std::vector<TField*> keys;
    std::string names = KeyFields;
    if (names.empty() && UpdateObject) names = UpdateObject->KeyFieldNames();
    for (const std::string& n : split_names(names))
        if (TField* f = FindField(n); f && !f->Calculated()) keys.push_back(f);
    if (keys.empty())
        for (TField* f : fields_)
            if (!f->Calculated()) keys.push_back(f);
    return keys;
}

std::vector<std::string> TDataSet::key_of(int row) const {
    std::vector<std::string> key;
    for (TField* f : key_fields()) key.push_back(key_text(value_in_row(row, *f)));
    return key;
}

TBookmark TDataSet::GetBookmark() const {
    TBookmark b;
    if (state_ == DataSetState::Inactive || view_.empty()) return b;
    b.generation = generation_;
    b.row = view_[static_cast<size_t>(cur_)];
    b.key = key_of(b.row);
    return b;
}

int TDataSet::bookmark_position(const TBookmark& bookmark) const {
    if (bookmark.IsNull() || state_ == DataSetState::Inactive) return -1;
    // The row number is a hint: inserts and deletes since may have shifted
    // it, so the key decides.
    if (bookmark.generation == generation_) {
        auto it = std::lower_bound(view_.begin(), view_.end(), bookmark.row);
        if (it != view_.end() && *it == bookmark.row && key_of(bookmark.row) == bookmark.key)
            return static_cast<int>(it - view_.begin());
    }
    for (size_t i = 0; i < view_.size(); ++i)
        if (key_of(view_[i]) == bookmark.key) return static_cast<int>(i);
    return -1;
}

bool TDataSet::BookmarkValid(const TBookmark& bookmark) const { return bookmark_position(bookmark) >= 0; }

void TDataSet::GotoBookmark(const TBookmark& bookmark) {
    check_open(*this, state_);
    CheckBrowseMode();
    int position = bookmark_position(bookmark);
    if (position < 0) throw EDatabaseError(label(*this) + ": registro não encontrado");
    scrolled(true);
    bof_ = eof_ = false;
    move_to(position);
}

// ---------------------------------------------------------------- locate

std::vector<TField*> TDataSet::field_list(std::string_view names) const {
    std::vector<TField*> out;
    for (const std::string& n : split_names(names)) out.push_back(&FieldByName(n));
    return out;
}

namespace {
bool matches(const rtl::Variant& have, const rtl::Variant& want, LocateOptions options) {
    if (want.is_clear() || have.is_clear()) return want.is_clear() && have.is_clear();
    if (have.type() == rtl::VarType::String || want.type() == rtl::VarType::String) {
        if (have.type() != rtl::VarType::String) return have == want;
        std::string a = have.as_string(), b = rtl::VarToStr(want);
        if (options & loCaseInsensitive) { a = rtl::UpperCase(a); b = rtl::UpperCase(b); }
        if (options & loPartialKey) return a.compare(0, b.size(), b) == 0;
        return a == b;
    }
    return have == want;
}
}  // namespace

int TDataSet::find_row(const std::vector<TField*>& fields, const std::vector<rtl::Variant>& values,
                       LocateOptions options) {
    if (fields.size() != values.size())
        throw EDatabaseError(label(*this) + ": número de valores difere do número de campos");
    for (size_t i = 0; i < view_.size(); ++i) {
        bool all = true;
        for (size_t k = 0; k < fields.size() && all; ++k)
            all = matches(value_in_row(view_[i], *fields[k]), values[k], options);
        if (all) return static_cast<int>(i);
    }
    return -1;
}

bool TDataSet::Locate(std::string_view fields, const std::vector<rtl::Variant>& values,
                      LocateOptions options) {
    check_open(*this, state_);
    CheckBrowseMode();
    int position = find_row(field_list(fields), values, options);
    if (position < 0) return false;
    scrolled(true);
    bof_ = eof_ = false;
    move_to(position);
    return true;
}

rtl::Variant TDataSet::Lookup(std::string_view fields, const std::vector<rtl::Variant>& values,
                              std::string_view result_field) {
    check_open(*this, state_);
    int position = find_row(field_list(fields), values, 0);
    if (position < 0) return rtl::Variant::Null();
    return value_in_row(view_[static_cast<size_t>(position)], FieldByName(result_field));
}

// ---------------------------------------------------------------- editing

void TDataSet::CheckBrowseMode() {
    if (!IsEditing(state_)) return;
    notify([](TDataSource& s) { s.NotifyUpdateData(); });
    if (modified_) Post();
    else Cancel();
}

void TDataSet::Edit() {
    check_open(*this, state_);
    if (IsEditing(state_)) return;
    if (view_.empty()) {
        Insert();
        return;
    }
    if (ReadOnly) throw EDatabaseError(label(*this) + ": conjunto de dados somente leitura");
    if (BeforeEdit) BeforeEdit(*this);
    edit_row_ = view_[static_cast<size_t>(cur_)];
    edit_buf_ = row_values(rows_[static_cast<size_t>(edit_row_)]);
    modified_ = false;
    for (TField* f : fields_) f->modified_ = false;
    set_state(DataSetState::Edit);
    if (AfterEdit) AfterEdit(*this);
}

void TDataSet::Insert() { insert_record(false); }

void TDataSet::Append() { insert_record(true); }

void TDataSet::insert_record(bool at_end) {
    check_open(*this, state_);
    CheckBrowseMode();
    if (ReadOnly) throw EDatabaseError(label(*this) + ": conjunto de dados somente leitura");
    if (BeforeInsert) BeforeInsert(*this);
    scrolled(true);
    if (at_end) {
        const int at_row = static_cast<int>(rows_.size());
        rows_.push_back(Row{});
        view_.push_back(at_row);
        cur_ = static_cast<int>(view_.size()) - 1;
        bof_ = false;
        eof_ = true;
        edit_row_ = at_row;
    } else {
        // Before the current record: later rows shift one place down.
        const int at_row = view_.empty() ? static_cast<int>(rows_.size()) : view_[static_cast<size_t>(cur_)];
        rows_.insert(rows_.begin() + at_row, Row{});
        for (int& v : view_)
            if (v >= at_row) ++v;
        const int position = view_.empty() ? 0 : cur_;
        view_.insert(view_.begin() + position, at_row);
        cur_ = position;
        bof_ = eof_ = false;
        edit_row_ = at_row;
    }
    edit_buf_.assign(static_cast<size_t>(slot_count_), rtl::Variant::Null());
    modified_ = false;
    for (TField* f : fields_) f->modified_ = false;
    set_state(DataSetState::Insert);
    try {
        if (OnNewRecord) OnNewRecord(*this);
    } catch (...) {
        Cancel();
        throw;
    }
    calc_fields();
    notify([](TDataSource& s) { s.NotifyDataSetChanged(); });
    if (AfterInsert) AfterInsert(*this);
    if (AfterScroll) AfterScroll(*this);
}

void TDataSet::Post() {
    if (!IsEditing(state_)) return;
    notify([](TDataSource& s) { s.NotifyUpdateData(); });
    if (BeforePost) BeforePost(*this);
    for (TField* f : fields_)
        if (f->Required && !f->Calculated() && edit_buf_[static_cast<size_t>(f->slot_)].is_clear())
            throw EDatabaseError("Campo '" + f->DisplayLabel() + "' deve ter um valor");
    Row& row = rows_[static_cast<size_t>(edit_row_)];
    const bool inserting = state_ == DataSetState::Insert;
    if (cached_updates_) {
        row.cur = std::make_shared<std::vector<rtl::Variant>>(edit_buf_);
        if (inserting) row.status = UpdateStatus::Inserted;
        else if (row.status == UpdateStatus::Unmodified) row.status = UpdateStatus::Modified;
    } else {
        // Live: the update object writes the row now; the new values count as
        // the server's from here on.
        auto saved_cur = row.cur;
        row.cur = std::make_shared<std::vector<rtl::Variant>>(edit_buf_);
        try {
            // Without an update object the change stays in this dataset only
            // (a scratch dataset of a screen).
            if (UpdateObject) apply_row(inserting ? UpdateKind::Insert : UpdateKind::Modify, edit_row_);
        } catch (...) {
            rows_[static_cast<size_t>(edit_row_)].cur = saved_cur;
            throw;
        }
        Row& r = rows_[static_cast<size_t>(edit_row_)];
        r.base = r.cur;
    }
    back_to_browse();
    if (AfterPost) AfterPost(*this);
}

// The end of a Post or a Cancel: the edit buffer goes and the controls see
// the record as it now stands.
void TDataSet::back_to_browse() {
    edit_buf_.clear();
    edit_row_ = -1;
    modified_ = false;
    set_state(DataSetState::Browse);
    calc_fields();
    notify([](TDataSource& s) { s.NotifyDataSetChanged(); });
}

void TDataSet::Cancel() {
    if (!IsEditing(state_)) return;
    if (BeforeCancel) BeforeCancel(*this);
    if (state_ == DataSetState::Insert) {
        int row = edit_row_;
        rows_.erase(rows_.begin() + row);
        auto it = std::find(view_.begin(), view_.end(), row);
        if (it != view_.end()) view_.erase(it);
        for (int& v : view_)
            if (v > row) --v;
        if (cur_ >= static_cast<int>(view_.size())) cur_ = std::max(0, static_cast<int>(view_.size()) - 1);
        eof_ = view_.empty() || eof_;
        bof_ = view_.empty() || bof_;
    }
    back_to_browse();
    if (AfterCancel) AfterCancel(*this);
}

void TDataSet::Delete() {
    check_open(*this, state_);
    if (state_ == DataSetState::Insert) {
        Cancel();
        return;
    }
    if (view_.empty()) throw EDatabaseError(label(*this) + ": não é possível excluir de um conjunto vazio");
    CheckBrowseMode();
    if (ReadOnly) throw EDatabaseError(label(*this) + ": conjunto de dados somente leitura");
    if (BeforeDelete) BeforeDelete(*this);
    scrolled(true);
    int row = view_[static_cast<size_t>(cur_)];
    Row& r = rows_[static_cast<size_t>(row)];
    if (cached_updates_) {
        if (r.status == UpdateStatus::Inserted) {
            rows_.erase(rows_.begin() + row);
            for (int& v : view_)
                if (v > row) --v;
            view_.erase(view_.begin() + cur_);
        } else {
            r.status = UpdateStatus::Deleted;
            view_.erase(view_.begin() + cur_);
        }
    } else {
        if (UpdateObject) apply_row(UpdateKind::Delete, row);
        rows_.erase(rows_.begin() + row);
        for (int& v : view_)
            if (v > row) --v;
        view_.erase(view_.begin() + cur_);
    }
    if (cur_ >= static_cast<int>(view_.size())) {
        cur_ = std::max(0, static_cast<int>(view_.size()) - 1);
        eof_ = true;
    }
    if (view_.empty()) bof_ = eof_ = true;
    calc_fields();
    notify([](TDataSource& s) { s.NotifyDataSetChanged(); });
    if (AfterDelete) AfterDelete(*this);
    if (AfterScroll) AfterScroll(*this);
}

// ---------------------------------------------------------------- cached updates

void TDataSet::SetCachedUpdates(bool value) {
    if (value == cached_updates_) return;
    if (Active() && UpdatesPending())
        throw EDatabaseError(label(*this) + ": há atualizações pendentes");
    cached_updates_ = value;
}

bool TDataSet::UpdatesPending() const {
    for (const Row& r : rows_)
        if (r.status != UpdateStatus::Unmodified) return true;
    return false;
}

UpdateStatus TDataSet::RecordUpdateStatus() const {
    if (state_ == DataSetState::Insert) return UpdateStatus::Inserted;
    const Row* r = current_row();
    return r ? r->status : UpdateStatus::Unmodified;
}

void TDataSet::apply_row(UpdateKind kind, int row) {
    if (!UpdateObject)
        throw EDatabaseError(label(*this) + ": nenhum objeto de atualização definido");
    const Row& r = rows_[static_cast<size_t>(row)];
    UpdateObject->Apply(
        Database(), kind,
        [&](std::string_view name) -> std::optional<std::pair<rtl::Variant, FieldType>> {
            bool old = name.size() > 4 && rtl::SameText(name.substr(0, 4), "OLD_");
            TField* f = FindField(old ? name.substr(4) : name);
            if (old && !f) { f = FindField(name); old = false; }
            if (!f || f->Calculated()) return std::nullopt;
            return std::make_pair(old ? base_cell(r, f->slot_) : cell(r, f->slot_), f->DataType());
        });
}

void TDataSet::ApplyUpdates() {
    check_open(*this, state_);
    CheckBrowseMode();
    for (int i = 0; i < static_cast<int>(rows_.size()); ++i) {
        switch (rows_[static_cast<size_t>(i)].status) {
            case UpdateStatus::Unmodified: break;
            case UpdateStatus::Modified: apply_row(UpdateKind::Modify, i); break;
            case UpdateStatus::Inserted: apply_row(UpdateKind::Insert, i); break;
            case UpdateStatus::Deleted: apply_row(UpdateKind::Delete, i); break;
        }
    }
}

void TDataSet::CommitUpdates() {
    if (!Active()) return;
    settle_cache(true);
}

void TDataSet::CancelUpdates() {
    if (!Active()) return;
    settle_cache(false);
    bof_ = view_.empty();
    eof_ = view_.empty();
    calc_fields();
    notify([](TDataSource& s) { s.NotifyDataSetChanged(); });
}

void TDataSet::settle_cache(bool commit) {
    if (IsEditing(state_)) Cancel();
    // Committed, deleted rows leave and changed ones keep their values as the
    // server's; cancelled, inserted rows leave and changed ones go back.
    const UpdateStatus leaving = commit ? UpdateStatus::Deleted : UpdateStatus::Inserted;
    const int keep = view_.empty() ? -1 : view_[static_cast<size_t>(cur_)];
    std::vector<Row> kept;
    kept.reserve(rows_.size());
    int new_keep = -1;
    for (int i = 0; i < static_cast<int>(rows_.size()); ++i) {
        Row& r = rows_[static_cast<size_t>(i)];
        if (r.status == leaving) continue;
        if (r.status != UpdateStatus::Unmodified) {
            if (commit) r.base = r.cur;
            else r.cur = r.base;
        }
        r.status = UpdateStatus::Unmodified;
        if (i == keep) new_keep = static_cast<int>(kept.size());
        kept.push_back(std::move(r));
    }
    rows_.swap(kept);
    rebuild_view(new_keep);
}

}  // namespace data
