// TDataSet: bookmarks, Locate and Lookup.
#include "platform/data/dataset.hpp"
#include "platform/data/dataset_internal.hpp"
#include "platform/data/update_sql.hpp"
#include "platform/rtl/strutils.hpp"

namespace data {

using detail::check_open;
using detail::label;

namespace {
// One text per value for comparing rows; null differs from every text.
std::string key_text(const rtl::Variant& v) {
    // A control character rather than an empty text, so a null key and an empty string key stay
    // different.
    if (v.is_clear()) return "\x01";
    // Numbers and dates share one form whatever their type: integer 5 and float 5.0 both become
    // "5.000000".
    if (v.type() == rtl::VarType::Float || v.type() == rtl::VarType::Integer ||
        v.type() == rtl::VarType::Currency || v.type() == rtl::VarType::DateTime)
        return std::to_string(v.as_float());
    if (v.type() == rtl::VarType::Blob) return v.blob();
    return v.as_string();
}
}  // namespace

// Falls back in steps: KeyFields, then the update object's names, then every field that is not
// calculated. Names that match no field are skipped, so "ID;X" without a field X identifies rows
// by ID alone. Calculated fields are left out because they have values for the current record
// only.
std::vector<TField*> TDataSet::key_fields() const {
    std::vector<TField*> keys;
    std::string names = KeyFields;
    if (names.empty() && UpdateObject) names = UpdateObject->KeyFieldNames();
    for (const std::string& n : detail::split_names(names))
        if (TField* f = FindField(n); f && !f->Calculated()) keys.push_back(f);
    if (keys.empty())
        for (TField* f : fields_)
            if (!f->Calculated()) keys.push_back(f);
    return keys;
}

std::vector<std::string> TDataSet::key_of(int row, const std::vector<TField*>& keys) const {
    std::vector<std::string> key;
    key.reserve(keys.size());
    for (TField* f : keys) key.push_back(key_text(value_in_row(row, *f)));
    return key;
}

// Compares the values themselves (no text is made per row) when the
// bookmark carries them.
bool TDataSet::row_has_key(int row, const std::vector<TField*>& keys, const TBookmark& bookmark) const {
    // The text keys decide when the value list does not line up with the current key fields; lists
    // of different length never compare equal.
    if (bookmark.key_values.size() != keys.size()) return key_of(row, keys) == bookmark.key;
    for (size_t k = 0; k < keys.size(); ++k) {
        const rtl::Variant have = value_in_row(row, *keys[k]);
        const rtl::Variant& want = bookmark.key_values[k];
        // Nulls are settled before the comparison: null matches null and nothing else.
        if (have.is_clear() || want.is_clear()) {
            if (have.is_clear() && want.is_clear()) continue;
            return false;
        }
        if (!(have == want)) return false;
    }
    return true;
}

TBookmark TDataSet::GetBookmark() const {
    TBookmark b;
    // With no current record the bookmark keeps row -1, which IsNull reports and bookmark_position
    // answers with -1.
    if (state_ == DataSetState::Inactive || view_.Empty()) return b;
    b.generation = generation_;
    b.row = view_.CursorRow();
    const std::vector<TField*> keys = key_fields();
    b.key_values.reserve(keys.size());
    b.key.reserve(keys.size());
    for (TField* f : keys) {
        b.key_values.push_back(value_in_row(b.row, *f));
        // Made from the value just stored, so both lists hold the same keys in the same order.
        b.key.push_back(key_text(b.key_values.back()));
    }
    return b;
}

// Returns a position in the view, not a row number of the store, or -1. It reads no further rows;
// callers fetch and ask again.
int TDataSet::bookmark_position(const TBookmark& bookmark) const {
    if (bookmark.IsNull() || state_ == DataSetState::Inactive) return -1;
    const std::vector<TField*> keys = key_fields();
    // The row number is a hint, also after a reopen (Refresh finds the row
    // where it was when nothing moved): inserts and deletes since may have
    // shifted it, so the key decides.
    if (int at = view_.PositionOf(bookmark.row); at >= 0 && row_has_key(bookmark.row, keys, bookmark)) return at;
    // Searches visible records only, from the top, so when several rows share the key the first
    // one is taken.
    for (int i = 0; i < view_.Count(); ++i)
        if (row_has_key(view_.RowAt(i), keys, bookmark)) return i;
    return -1;
}

bool TDataSet::BookmarkValid(const TBookmark& bookmark) const {
    if (bookmark_position(bookmark) >= 0) return true;
    // With no stream left every row was already searched, so the miss is final.
    if (!stream_) return false;
    // The row may be among those still arriving: reading them changes no
    // record the caller sees.
    const_cast<TDataSet*>(this)->need_all_records();
    return bookmark_position(bookmark) >= 0;
}

void TDataSet::GotoBookmark(const TBookmark& bookmark) {
    check_open(*this);
    // Must come before the search, since posting or cancelling the edit can change which records
    // show and where.
    CheckBrowseMode();
    int position = bookmark_position(bookmark);
    // The rows already here are tried first, so the rest are read only when the bookmark is not
    // among them.
    if (position < 0 && stream_) {
        need_all_records();
        position = bookmark_position(bookmark);
    }
    if (position < 0) throw EDatabaseError(label(*this) + ": registro não encontrado");
    // Announced only once the target is known: a bookmark that is not found raises its error
    // without a scroll event and without moving the cursor.
    scrolled(true);
    view_.bof = view_.eof = false;
    move_to(position);
}

namespace {
bool matches(const rtl::Variant& have, const rtl::Variant& want, LocateOptions options) {
    // Null equals only null, whatever the options say.
    if (want.is_clear() || have.is_clear()) return want.is_clear() && have.is_clear();
    if (have.type() == rtl::VarType::String || want.type() == rtl::VarType::String) {
        // The options apply to stored texts only; a stored number or date sought with a text goes
        // through the variant comparison.
        if (have.type() != rtl::VarType::String) return have == want;
        // The wanted value is turned into text, so a number can be sought in a text field.
        std::string a = have.as_string(), b = rtl::VarToStr(want);
        if (options & loCaseInsensitive) { a = rtl::UpperCase(a); b = rtl::UpperCase(b); }
        // Compares just the leading part: "Mar" finds "Maria", a stored text shorter than the
        // wanted one fails, and an empty wanted text matches every non-null text.
        if (options & loPartialKey) return a.compare(0, b.size(), b) == 0;
        return a == b;
    }
    return have == want;
}
}  // namespace

int TDataSet::find_row(const std::vector<TField*>& fields, const std::vector<rtl::Variant>& values,
                       LocateOptions options) {
    // Checked before the loop, which indexes values by field number.
    if (fields.size() != values.size())
        throw EDatabaseError(label(*this) + ": número de valores difere do número de campos");
    // Returns the view position of the first visible record where all fields match; the inner loop
    // stops at the first field that differs.
    for (int i = 0; i < view_.Count(); ++i) {
        bool all = true;
        for (size_t k = 0; k < fields.size() && all; ++k)
            all = matches(value_in_row(view_.RowAt(i), *fields[k]), values[k], options);
        if (all) return i;
    }
    return -1;
}

bool TDataSet::Locate(std::string_view fields, const std::vector<rtl::Variant>& values,
                      LocateOptions options) {
    check_open(*this);
    CheckBrowseMode();
    // Reads everything up front, even if a match has already arrived, unlike GotoBookmark, which
    // fetches only after a miss.
    need_all_records();
    int position = find_row(field_list(fields), values, options);
    // A miss leaves the cursor and the bof and eof flags alone.
    if (position < 0) return false;
    scrolled(true);
    view_.bof = view_.eof = false;
    move_to(position);
    return true;
}

rtl::Variant TDataSet::Lookup(std::string_view fields, const std::vector<rtl::Variant>& values,
                              std::string_view result_field) {
    check_open(*this);
    need_all_records();
    // Matches exactly, with no options, and without CheckBrowseMode, so an edit in progress is
    // neither posted nor cancelled by a lookup.
    int position = find_row(field_list(fields), values, 0);
    // Returned before result_field is resolved, so an unknown result name raises its error only
    // when a row matches.
    if (position < 0) return rtl::Variant::Null();
    return value_in_row(view_.RowAt(position), FieldByName(result_field));
}

}  // namespace data
