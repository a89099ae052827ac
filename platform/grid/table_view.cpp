/*
 * Holds the columns, bands and rows behind a grid view and turns cell values into text. Rows come
 * from a copy in own_, made by load(), or straight from the source behind live_, set by
 * read_in_place(); cell() hides the difference. When the rows are replaced, remember_keys() runs
 * before and rows_changed_wholly() after, so focus and selection are found again by key. Notices
 * about one record adjust record numbers and the kept order, or set dirty_ to have it built again.
 * Repaints are counted in invalidate(), which BeginUpdate() and EndUpdate() hold back.
 */
#include "platform/grid/table_view.hpp"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "platform/i18n/localizer.hpp"
#include "platform/rtl/exceptions.hpp"
#include "platform/rtl/convert.hpp"
#include "platform/rtl/format.hpp"
#include "platform/rtl/strutils.hpp"

namespace grid {

namespace {
bool reads_as_number(const rtl::Variant& v, double& out) {
    switch (v.type()) {
    case rtl::VarType::Integer:
    case rtl::VarType::Float:
    case rtl::VarType::Currency: out = v.as_float(); return true;
    // A text counts as a number when it parses as one, so a numeric field that delivers strings
    // can still be formatted.
    case rtl::VarType::String: return rtl::TryStrToFloat(v.as_string(), out);
    default: return false;
    }
}
}  // namespace

Column::Column(TableView& view, std::string name_, std::string field_name_, std::string caption_)
    : name(std::move(name_)), field_name(std::move(field_name_)), caption(std::move(caption_)), view_(&view) {}

int Column::index() const {
    // Found by address on each call, so the answer stays right after move_column(); -1 means the
    // view does not hold this column.
    for (int i = 0; i < view_->column_count(); ++i)
        if (&view_->column(i) == this) return i;
    return -1;
}

rtl::Variant CustomDrawCell::value(std::string_view field_name) const {
    // Group rows have no record behind them, so they give Null instead of reaching the record
    // check in value(), which would throw.
    if (row.is_group() || row.record_index < 0) return rtl::Variant::Null();
    return view.value(row.record_index, field_name);
}

TableView::TableView(std::string name, bool banded) : name_(std::move(name)), banded_(banded) {}

TableView::~TableView() = default;

// ---------------------------------------------------------------- columns

Column& TableView::add_column(std::string name, std::string field_name, std::string caption) {
    // Has to come before the moves below, which empty field_name.
    if (caption.empty()) caption = field_name;
    columns_.push_back(std::make_unique<Column>(*this, std::move(name), std::move(field_name), std::move(caption)));
    // A new column joins the band added last, so adding a band and then its columns needs no
    // explicit band_index.
    if (banded_ && !bands_.empty()) columns_.back()->band_index = static_cast<int>(bands_.size()) - 1;
    mark_dirty();
    return *columns_.back();
}

Band& TableView::add_band(std::string caption, int width, BandFixed fixed) {
    bands_.push_back(Band{std::move(caption), width, fixed, true, true, true});
    return bands_.back();
}

Column& TableView::column(int index) const { return *columns_.at(static_cast<std::size_t>(index)); }

Column* TableView::find_column(std::string_view name) const {
    for (const auto& c : columns_)
        if (rtl::SameText(c->name, name)) return c.get();
    return nullptr;
}

Column* TableView::column_by_field(std::string_view field_name) const {
    for (const auto& c : columns_)
        if (rtl::SameText(c->field_name, field_name)) return c.get();
    return nullptr;
}

Band& TableView::band(int index) { return bands_.at(static_cast<std::size_t>(index)); }
const Band& TableView::band(int index) const { return bands_.at(static_cast<std::size_t>(index)); }

void TableView::move_column(Column& column, int new_index) {
    const int from = column.index();
    if (from < 0) return;
    new_index = std::clamp(new_index, 0, column_count() - 1);
    auto moved = std::move(columns_[static_cast<std::size_t>(from)]);
    columns_.erase(columns_.begin() + from);
    // new_index is the final position, counted after the erase: moving A to 2 in A B C D leaves B
    // C D, then gives B C A D.
    columns_.insert(columns_.begin() + new_index, std::move(moved));
    // Column order does not affect the order of records, so a repaint is enough and dirty_ stays
    // as it is.
    invalidate();
}

void TableView::move_band(int from, int to) {
    const int count = band_count();
    if (from < 0 || from >= count) return;
    to = std::clamp(to, 0, count - 1);
    // order lists the old band index at each new position, and new_index is its inverse. With
    // three bands, moving 0 to 2 gives order 1, 2, 0 and new_index 2, 0, 1, so columns of band 0
    // now name band 2.
    std::vector<int> order(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) order[static_cast<std::size_t>(i)] = i;
    order.erase(order.begin() + from);
    order.insert(order.begin() + to, from);
    std::vector<Band> bands;
    std::vector<int> new_index(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        bands.push_back(bands_[static_cast<std::size_t>(order[static_cast<std::size_t>(i)])]);
        new_index[static_cast<std::size_t>(order[static_cast<std::size_t>(i)])] = i;
    }
    bands_ = std::move(bands);
    // Columns refer to bands by position, so without this step they would show up under whichever
    // band took the old place. An index outside the bands is left alone.
    for (auto& c : columns_)
        if (c->band_index >= 0 && c->band_index < count) c->band_index = new_index[static_cast<std::size_t>(c->band_index)];
    invalidate();
}

std::vector<Column*> TableView::visible_columns() const {
    std::vector<Column*> out;
    if (!banded_ || bands_.empty()) {
        for (const auto& c : columns_)
            if (c->visible) out.push_back(c.get());
        return out;
    }
    // Left-fixed bands come first, then the unfixed ones, then the right-fixed ones, each set in
    // band order. A column whose band_index names no visible band is left out, even if the column
    // itself is visible.
    for (BandFixed fixed : {BandFixed::Left, BandFixed::None, BandFixed::Right}) {
        for (int b = 0; b < band_count(); ++b) {
            const Band& band = bands_[static_cast<std::size_t>(b)];
            if (band.fixed != fixed || !band.visible) continue;
            for (const auto& c : columns_)
                if (c->visible && c->band_index == b) out.push_back(c.get());
        }
    }
    return out;
}

Column* TableView::column_at(int x) const {
    if (x < 0) return nullptr;
    int left = 0;
    for (Column* c : visible_columns()) {
        // The right edge belongs to the next column: with widths 50 and 30, x = 49 is the first
        // column, x = 50 the second and x = 80 none.
        if (x < left + c->width) return c;
        left += c->width;
    }
    return nullptr;
}

// ---------------------------------------------------------------- data

int TableView::record_count() const { return live_ ? live_->record_count() : static_cast<int>(own_.size()); }

// Indexes are not checked here, so callers pass a field found by field_index() and a record
// already known to be in range.
rtl::Variant TableView::cell(int record, int field) const {
    if (live_) return live_->value(record, field);
    return own_[static_cast<std::size_t>(record)][static_cast<std::size_t>(field)];
}

namespace {
void check_record(const TableView& view, int record) {
    if (record < 0 || record >= view.record_count())
        throw std::out_of_range("Registro fora dos limites da visão " + view.name() + ": " + std::to_string(record));
}
}  // namespace

void TableView::fields_from(const RowSource& source) {
    fields_ = source.fields();
    field_by_name_.clear();
    // Names are stored in upper case because field_index() looks them up that way, which makes
    // field names case-insensitive.
    for (std::size_t i = 0; i < fields_.size(); ++i)
        field_by_name_.emplace(rtl::UpperCase(fields_[i].name), static_cast<int>(i));
    // Tells key_fields() that the field positions it kept may no longer be right.
    ++fields_version_;
}

// The keys of the focused and selected records before the rows change: read
// from the copy, or kept as they were focused and selected when the rows are
// read in place (by the time a change is told, those rows are gone).
void TableView::remember_keys(rtl::Variant& focused_key, std::vector<rtl::Variant>& selected_keys) const {
    if (key_field_names.empty()) return;
    if (live_) {
        focused_key = focused_key_;
        selected_keys = selection_keys_;
        return;
    }
    // With no copied rows there is nothing to read keys from, and both results stay empty.
    if (own_.empty()) return;
    if (focused_record_ >= 0 && focused_record_ < record_count()) focused_key = record_key(focused_record_);
    for (int r : selection_)
        if (r < record_count()) selected_keys.push_back(record_key(r));
}

void TableView::load(const RowSource& source) {
    rtl::Variant focused_key;
    std::vector<rtl::Variant> selected_keys;
    // The keys have to be read before fields_ and own_ change, because record_key() needs the old
    // fields together with the old rows.
    remember_keys(focused_key, selected_keys);
    if (editing_) cancel_edit();
    fields_from(source);
    const int count = source.record_count();
    std::vector<std::vector<rtl::Variant>> rows(static_cast<std::size_t>(count));
    for (int r = 0; r < count; ++r) {
        auto& values = rows[static_cast<std::size_t>(r)];
        values.reserve(fields_.size());
        for (std::size_t f = 0; f < fields_.size(); ++f) values.push_back(source.value(r, static_cast<int>(f)));
    }
    own_.swap(rows);
    // Dropped only after the source was read in full; from here on cell() answers from own_.
    live_ = nullptr;
    rows_changed_wholly(focused_key, selected_keys);
}

void TableView::read_in_place(const RowSource& source) {
    rtl::Variant focused_key;
    std::vector<rtl::Variant> selected_keys;
    remember_keys(focused_key, selected_keys);
    if (editing_) cancel_edit();
    fields_from(source);
    own_.clear();
    own_.shrink_to_fit();
    // Only the address is kept, so the source must stay alive until load(), clear_rows(),
    // keep_copy() or forget_rows() lets it go, or another source takes its place.
    live_ = &source;
    rows_changed_wholly(focused_key, selected_keys);
    // An order kept from before (a sort, groups, a filter) needs every row.
    if (filter_.active() || !sorted_columns().empty() || !grouped_columns().empty()) read_all_rows();
}

void TableView::records_reset() {
    // Goes through the whole read_in_place() again, so the fields are read anew as well as the
    // rows.
    if (live_) read_in_place(*live_);
}

// After the rows were replaced: focus and selection found again by key (or
// kept where they were), everything built again.
void TableView::rows_changed_wholly(const rtl::Variant& focused_key, const std::vector<rtl::Variant>& selected_keys) {
    texts_.clear();
    // Raised whenever rows or their values change, so that a result kept with an older number can
    // be told to be out of date.
    ++generation_;
    const int count = record_count();
    const int previous = focused_record_;
    if (!key_field_names.empty() && (!focused_key.is_empty() || !selected_keys.empty())) {
        // A focused record whose key is gone leaves no focus (-1) rather than moving to a
        // neighbour.
        focused_record_ = focused_key.is_empty() ? -1 : find_record_by_key(focused_key);
        selection_.clear();
        for (const auto& key : selected_keys) {
            const int r = find_record_by_key(key);
            if (r >= 0) selection_.push_back(r);
        }
    } else {
        // Without keys the position is kept and cut to the new size: focus on record 9 with 5 rows
        // left becomes 4, and with no rows it becomes -1.
        if (focused_record_ >= count) focused_record_ = count - 1;
        std::erase_if(selection_, [count](int r) { return r >= count; });
    }
    keep_keys();
    focused_group_.clear();
    mark_dirty();
    // Told last, so the handler sees the new rows, focus and selection. It compares record
    // numbers, so a different record at the same number raises no event.
    if (previous != focused_record_ && OnFocusedRecordChanged) OnFocusedRecordChanged(*this, previous, focused_record_);
}

// A view reading in place keeps the keys of its focused and selected records,
// to find them again after the rows changed.
void TableView::keep_keys() {
    if (!live_ || key_field_names.empty()) return;
    // The key is read now, while the source still has the record; remember_keys() hands it back
    // once the rows have changed.
    focused_key_ = focused_record_ >= 0 && focused_record_ < record_count() ? record_key(focused_record_) : rtl::Variant();
    selection_keys_.clear();
    for (int r : selection_)
        if (r < record_count()) selection_keys_.push_back(record_key(r));
}

void TableView::clear_rows() {
    own_.clear();
    live_ = nullptr;
    texts_.clear();
    ++generation_;
    const int previous = focused_record_;
    focused_record_ = -1;
    focused_key_ = rtl::Variant();
    focused_group_.clear();
    selection_.clear();
    selection_keys_.clear();
    editing_ = false;
    mark_dirty();
    // The focus change is announced here, which is the difference from forget_rows(): that one
    // empties the same state without calling the handler.
    if (previous != -1 && OnFocusedRecordChanged) OnFocusedRecordChanged(*this, previous, -1);
}

void TableView::keep_copy() {
    if (!live_) return;
    const RowSource& source = *live_;
    const int count = source.record_count();
    std::vector<std::vector<rtl::Variant>> rows(static_cast<std::size_t>(count));
    for (int r = 0; r < count; ++r)
        for (std::size_t f = 0; f < fields_.size(); ++f)
            rows[static_cast<std::size_t>(r)].push_back(source.value(r, static_cast<int>(f)));
    // The same records stay under the same numbers, so order, focus, selection and written texts
    // remain valid and nothing is marked dirty.
    own_.swap(rows);
    live_ = nullptr;
}

void TableView::forget_rows() {
    live_ = nullptr;
    own_.clear();
    texts_.clear();
    ++generation_;
    focused_record_ = -1;
    focused_key_ = rtl::Variant();
    focused_group_.clear();
    selection_.clear();
    selection_keys_.clear();
    editing_ = false;
    mark_dirty();
}

// ---- one record at a time (rows read in place)

void TableView::record_changed(int record) {
    if (record < 0 || record >= record_count()) return;
    // Texts set through set_display_text() belonged to the old values, so the record shows its own
    // values again.
    texts_.erase(record);
    reorder_record(record);
}

// A record's values changed: it takes its new place in the order, the rest
// stays as built.
void TableView::reorder_record(int record) {
    ++generation_;
    // A dirty order will be built anyway, and a plain one follows the source, so neither needs a
    // move. Groups are rebuilt as a whole, since the record may belong to another group now.
    if (!dirty_ && !plain_) {
        if (grouped_) dirty_ = true;
        else move_in_order(record);
    }
    // The change may have touched a key field, so the kept keys of a focused or selected record
    // are read again.
    if (live_ && !key_field_names.empty() &&
        (record == focused_record_ || std::find(selection_.begin(), selection_.end(), record) != selection_.end()))
        keep_keys();
    invalidate();
}

// Record numbers from `from` on move by `by` (one record came in or left).
void TableView::shift_records(int from, int by) {
    auto shift = [from, by](int& r) {
        if (r >= from) r += by;
    };
    if (focused_record_ >= 0) shift(focused_record_);
    for (int& r : selection_) shift(r);
    if (!texts_.empty()) {
        // Map keys cannot be changed in place, so the texts move to a new map. With from 3 and by
        // 1, record 3 becomes 4 and record 2 stays.
        std::map<int, CellTexts> moved;
        for (auto& [r, texts] : texts_) moved.emplace(r >= from ? r + by : r, std::move(texts));
        texts_.swap(moved);
    }
    if (!dirty_ && !plain_ && !grouped_)
        for (int& r : order_) shift(r);
    positions_.clear();
}

void TableView::record_inserted(int record) {
    // Runs first to free the new record's number; otherwise focus, selection and texts of the old
    // record there would pass to the new one.
    shift_records(record, 1);
    // The kept sort values go by record number: the new record's come in
    // where it did (place_in_order reads them).
    if (const std::size_t k = sort_keys_.size(); !dirty_ && !plain_ && !grouped_ && k > 0) {
        // Each record has k values in a row: with 2 sort keys, record 3 starts at 6 and two empty
        // values go in there. The min keeps the position inside the list.
        const auto at = std::min(sort_values_.size(), static_cast<std::size_t>(record) * k);
        sort_values_.insert(sort_values_.begin() + static_cast<std::ptrdiff_t>(at), k, rtl::Variant());
    }
    ++generation_;
    if (!dirty_) {
        if (plain_) order_listed_ = false;
        else if (grouped_) dirty_ = true;
        else place_in_order(record);
    }
    invalidate();
}

void TableView::record_removed(int record) {
    // Text and selection of the removed record go before the shift, which would otherwise leave
    // them beside the next record's under neighbouring numbers.
    texts_.erase(record);
    std::erase(selection_, record);
    if (!dirty_ && !plain_ && !grouped_) {
        // Looked for by value: the source counts the record out already, so
        // the last one has no position to look up (it stayed, a row of nothing).
        if (const auto at = std::find(order_.begin(), order_.end(), record); at != order_.end()) order_.erase(at);
        const std::size_t k = sort_keys_.size(), from = static_cast<std::size_t>(record) * k;
        if (k > 0 && from + k <= sort_values_.size())
            sort_values_.erase(sort_values_.begin() + static_cast<std::ptrdiff_t>(from),
                               sort_values_.begin() + static_cast<std::ptrdiff_t>(from + k));
    }
    // Starts one past the removed record, so with record 3 gone, 4 becomes 3 and a focus on 3
    // stays at 3.
    shift_records(record + 1, -1);
    // The record after it takes its place; the binding moves the focus on.
    if (focused_record_ >= record_count()) focused_record_ = record_count() - 1;
    ++generation_;
    if (!dirty_) {
        if (plain_) order_listed_ = false;
        else if (grouped_) dirty_ = true;
    }
    invalidate();
}

void TableView::records_appended(int count) {
    if (count <= 0) return;
    // Appended records come after the existing ones, so no number shifts and focus, selection and
    // texts stay as they are.
    ++generation_;
    if (!dirty_) {
        if (plain_) order_listed_ = false;
        else dirty_ = true;  // rows arriving in bulk: built again when next looked at
    }
    invalidate();
}

int TableView::field_index(std::string_view field_name) const {
    auto found = field_by_name_.find(rtl::UpperCase(field_name));
    return found == field_by_name_.end() ? -1 : found->second;
}

rtl::Variant TableView::value(int record, std::string_view field_name) const {
    const int f = field_index(field_name);
    if (f < 0) throw rtl::Exception("Campo inexistente na visão " + name_ + ": " + std::string(field_name));
    check_record(*this, record);
    return cell(record, f);
}

rtl::Variant TableView::value(int record, const Column& column) const {
    // A handler replaces the field altogether, so such a column needs no field of its own.
    if (column.OnGetValue) {
        check_record(*this, record);
        return column.OnGetValue(column, record);
    }
    const int f = field_index(column.field_name);
    // A column without a known field gives an empty value, whereas the overload taking a field
    // name throws.
    if (f < 0) return rtl::Variant();
    check_record(*this, record);
    return cell(record, f);
}

void TableView::set_value(int record, std::string_view field_name, rtl::Variant value) {
    const int f = field_index(field_name);
    if (f < 0) throw rtl::Exception("Campo inexistente na visão " + name_ + ": " + std::string(field_name));
    check_record(*this, record);
    // A new value replaces any text written over the old one.
    if (auto texts = texts_.find(record); texts != texts_.end()) {
        CellTexts& rec = texts->second;
        // Several columns may show the same field, so the written text of each of them is dropped,
        // not just one.
        for (auto it = rec.begin(); it != rec.end();)
            it = rtl::SameText(it->first->field_name, field_name) ? rec.erase(it) : std::next(it);
    }
    // A view reading in place has no cells to write to: the value is not stored here, and the
    // record is only placed again by what the source now gives.
    if (live_) {
        reorder_record(record);
        return;
    }
    own_[static_cast<std::size_t>(record)][static_cast<std::size_t>(f)] = std::move(value);
    ++generation_;
    mark_dirty();
}

std::string TableView::display_text(int record, const Column& column) const {
    std::string text;
    const auto record_texts = texts_.find(record);
    // The default iterator is only a filler; the test below checks record_texts first, so it is
    // never compared.
    const auto written = record_texts == texts_.end() ? CellTexts::const_iterator() : record_texts->second.find(&column);
    if (record_texts != texts_.end() && written != record_texts->second.end()) {
        text = written->second;
    } else {
        const rtl::Variant v = value(record, column);
        const int f = field_index(column.field_name);
        const FieldKind kind = f >= 0 ? fields_[static_cast<std::size_t>(f)].kind : FieldKind::Unknown;
        bool mapped = false;
        // The first entry equal to the value wins and skips all formatting. A null or empty value
        // matches no entry and leaves the text blank.
        for (const auto& [mapped_value, mapped_text] : column.properties.value_texts) {
            if (!v.is_clear() && compare_values(v, mapped_value) == 0) {
                text = mapped_text;
                mapped = true;
                break;
            }
        }
        if (!mapped && !v.is_clear()) {
            // The nearest format wins: the column's own, then that of its properties, then the
            // field's.
            std::string format = column.display_format;
            if (format.empty()) format = column.properties.display_format;
            if (format.empty() && f >= 0) format = fields_[static_cast<std::size_t>(f)].display_format;
            double number = 0;
            const bool temporal = v.type() == rtl::VarType::DateTime || is_temporal(kind);
            if (temporal) {
                const double when = v.as_datetime();
                if (!format.empty()) text = rtl::FormatDateTime(format, when);
                else if (kind == FieldKind::Date) text = rtl::DateToStr(when);
                else if (kind == FieldKind::Time) text = rtl::TimeToStr(when);
                else text = rtl::DateTimeToStr(when);
            } else if ((is_numeric(kind) || rtl::VarIsNumeric(v)) && reads_as_number(v, number)) {
                if (!format.empty()) {
                    text = rtl::FormatFloat(format, number);
                } else if (column.properties.decimal_places >= 0) {
                    text = rtl::FloatToStrF(number, rtl::FloatFormat::Number, 15, column.properties.decimal_places);
                } else {
                    text = rtl::VarToStr(v);
                }
            } else {
                text = rtl::VarToStr(v);
            }
        }
    }
    // The handler comes last and may change any text, including a written or mapped one. Being
    // called on each request, it should not rely on running once per record.
    if (column.OnGetDisplayText) column.OnGetDisplayText(const_cast<Column&>(column), record, text);
    return text;
}

void TableView::set_display_text(int record, const Column& column, std::string text) {
    check_record(*this, record);
    // Only the shown text changes, not the value or the sort order. It lasts until the record's
    // values change or the rows are replaced.
    texts_[record][&column] = std::move(text);
    invalidate();
}

// The key names split and their fields found once, not at every call.
const std::vector<int>& TableView::key_fields() const {
    if (key_names_seen_ != key_field_names || key_version_seen_ != fields_version_) {
        key_names_.clear();
        key_fields_.clear();
        for (const auto& n : rtl::SplitString(key_field_names, ';')) {
            key_names_.push_back(rtl::Trim(n));
            // An unknown name is kept as -1 and raises only when record_key() needs it. Spaces are
            // trimmed, so "A; B" gives A and B.
            key_fields_.push_back(field_index(key_names_.back()));
        }
        key_names_seen_ = key_field_names;
        key_version_seen_ = fields_version_;
    }
    return key_fields_;
}

rtl::Variant TableView::record_key(int record) const {
    // Without key fields the record number itself is the key, which holds only while the rows keep
    // their places.
    if (key_field_names.empty()) return rtl::Variant(record);
    const std::vector<int>& fields = key_fields();
    if (fields.empty()) return rtl::Variant(record);
    check_record(*this, record);
    auto part = [&](std::size_t i) {
        if (fields[i] < 0) return value(record, key_names_[i]);  // raises: no such field
        return cell(record, fields[i]);
    };
    // A single key field keeps its own type; only several fields are turned into one text.
    if (fields.size() == 1) return part(0);
    std::string joined;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        joined += rtl::VarToStr(part(i));
        // The separator keeps different keys apart: 1 and 23 would otherwise join to the same text
        // as 12 and 3.
        joined += '\x1f';
    }
    return rtl::Variant(joined);
}

int TableView::find_record_by_key(const rtl::Variant& key) const {
    // Scans from the start and returns the first match, so duplicate keys lead to the earliest
    // record. Restoring a selection costs one such scan per key.
    for (int r = 0; r < record_count(); ++r) {
        if (compare_values(record_key(r), key) == 0) return r;
    }
    return -1;
}

// ---------------------------------------------------------------- updates

void TableView::mark_dirty() {
    dirty_ = true;
    invalidate();
}

void TableView::invalidate() {
    if (update_lock_ > 0) {
        // However many changes happen under the lock, they leave a single flag and so a single
        // repaint.
        pending_paint_ = true;
        return;
    }
    ++paint_count_;
}

void TableView::BeginUpdate() { ++update_lock_; }

void TableView::EndUpdate() {
    // An EndUpdate() without its BeginUpdate() is ignored, so the count cannot go below zero. With
    // two nested locks, only the second EndUpdate() repaints, and only if something changed.
    if (update_lock_ == 0) return;
    if (--update_lock_ == 0 && pending_paint_) {
        pending_paint_ = false;
        ++paint_count_;
    }
}

std::string TableView::new_item_row_info_text() const {
    if (!options.new_item_row_info_text.empty()) return options.new_item_row_info_text;
    return i18n::kit_text("sGridNewItemRowInfoText", "Clique aqui para incluir uma nova linha");
}

// Copies appearance, columns, bands, summaries, key names and the view handlers listed here, but
// no rows, filter, focus or selection, so the clone has to be given its own data.
std::unique_ptr<TableView> TableView::clone_layout(std::string name) const {
    auto clone = std::make_unique<TableView>(std::move(name), banded_);
    clone->options = options;
    clone->styles = styles;
    clone->OnGetContentStyle = OnGetContentStyle;
    clone->OnCustomDrawCell = OnCustomDrawCell;
    clone->OnFocusedRecordChanged = OnFocusedRecordChanged;
    clone->OnFocusedItemChanged = OnFocusedItemChanged;
    clone->OnCellDblClick = OnCellDblClick;
    clone->OnCellClick = OnCellClick;
    clone->OnMouseMove = OnMouseMove;
    clone->OnMouseLeave = OnMouseLeave;
    clone->OnColumnHeaderClick = OnColumnHeaderClick;
    clone->OnKeyDown = OnKeyDown;
    clone->OnCanFocusRecord = OnCanFocusRecord;
    clone->OnValidationError = OnValidationError;
    clone->bands_ = bands_;
    clone->key_field_names = key_field_names;
    clone->footer_summaries = footer_summaries;
    clone->group_summaries = group_summaries;
    for (const auto& c : columns_) {
        auto copy = std::make_unique<Column>(*c);
        // The copied column still points at the original view; without this, its index() would
        // search there and return -1.
        copy->view_ = clone.get();
        clone->columns_.push_back(std::move(copy));
    }
    return clone;
}

}  // namespace grid
