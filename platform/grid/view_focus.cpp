// Focus, selection, keys and cell editing of a view.
#include <algorithm>

#include "platform/grid/table_view.hpp"
#include "platform/i18n/localizer.hpp"
#include "platform/rtl/exceptions.hpp"
#include "platform/rtl/convert.hpp"
#include "platform/rtl/format.hpp"
#include "platform/rtl/strutils.hpp"

namespace grid {

// CursorSync is asked before any state changes, so a refusal leaves the old focus whole. It is not
// asked when the record stays the same or when the focus is cleared with a negative record. A
// focused group row carries both its key and the number of its first record.
bool TableView::set_focused(int record, const std::string& group_key) {
    const int previous = focused_record_;
    if (previous != record && record >= 0 && CursorSync && !CursorSync(record)) return false;
    focused_record_ = record;
    focused_group_ = group_key;
    keep_keys();
    invalidate();
    // Raised last, so the handler already sees the new focus. Going from a group row to the row of
    // its first record changes the row but not the record, and raises nothing.
    if (previous != record && OnFocusedRecordChanged) OnFocusedRecordChanged(*this, previous, record);
    return true;
}

// A focused group is found again by its key, because row numbers shift whenever groups open, close
// or are rebuilt. The result is -1 when nothing is focused, when the group has no row now, or when
// the record is filtered out or inside a collapsed group.
int TableView::focused_row_index() const {
    ensure_built();
    if (focused_group_.empty()) return focused_record_ >= 0 ? row_index_of_record(focused_record_) : -1;
    for (std::size_t i = 0; i < rows_.size(); ++i)
        if (rows_[i].is_group() && rows_[i].group_key == focused_group_) return static_cast<int>(i);
    return -1;
}

bool TableView::focus_row(int index) {
    const ViewRow target = row(index);  // copy: posting an edit may rebuild the rows
    // The handler's veto comes before the post, so a refused move leaves an open edit untouched.
    // Group rows are not put to the handler.
    if (!target.is_group() && OnCanFocusRecord && !OnCanFocusRecord(*this, target.record_index)) return false;
    // An edit belongs to the focused cell, so it has to be posted before the focus leaves; if its
    // value is rejected, the focus stays where it was.
    if (editing_ && !post_edit()) return false;
    return set_focused(target.record_index, target.is_group() ? target.group_key : std::string());
}

bool TableView::focus_record(int record) {
    const int index = row_index_of_record(record);
    if (index >= 0) return focus_row(index);
    if (record < 0 || record >= record_count()) return false;
    // A record inside a collapsed group or filtered out still becomes the
    // focused record, as the dataset's cursor can stand on it.
    if (editing_ && !post_edit()) return false;
    return set_focused(record, {});
}

// Nothing is returned, so a caller that must know whether the move happened compares
// focused_column_ afterwards, as edit_cell() does. A rejected edit keeps the old column.
void TableView::focus_column(Column* column) {
    if (column == focused_column_) return;
    if (editing_ && !post_edit()) return;
    Column* previous = focused_column_;
    focused_column_ = column;
    invalidate();
    if (OnFocusedItemChanged) OnFocusedItemChanged(*this, previous, column);
}

bool TableView::focus_next_row(bool wrap) {
    const int count = row_count();
    if (count == 0) return false;
    // Without a focused row the index is -1, so the step lands on row 0.
    int next = focused_row_index() + 1;
    if (next >= count) {
        if (!wrap) return false;
        next = 0;
    }
    return focus_row(next);
}

bool TableView::focus_prior_row(bool wrap) {
    const int count = row_count();
    if (count == 0) return false;
    int current = focused_row_index();
    // Without a focused row the walk starts from the bottom. With 5 rows, an index of -1 gives row
    // 4, while row 0 gives -1, which either wraps to row 4 or fails.
    int prior = current < 0 ? count - 1 : current - 1;
    if (prior < 0) {
        if (!wrap) return false;
        prior = count - 1;
    }
    return focus_row(prior);
}

bool TableView::focus_next_cell() {
    const auto columns = visible_columns();
    if (columns.empty() || row_count() == 0) return false;
    // A cell needs a row: when none is focused the first one is tried, and its refusal ends the
    // move before any column changes.
    if (focused_row_index() < 0 && !focus_row(0)) return false;
    auto at = std::find(columns.begin(), columns.end(), focused_column_);
    if (at != columns.end() && std::next(at) != columns.end()) {
        focus_column(*std::next(at));
        // focus_column() may have been held back by an edit that would not post, and this
        // comparison reports that.
        return focused_column_ == *std::next(at);
    }
    // With no column chosen yet, the first one is taken on the present row instead of moving down
    // a row.
    if (at == columns.end() && focused_column_ == nullptr) {
        focus_column(columns.front());
        return true;
    }
    // Reached from the last column, and also when the focused column is no longer among the
    // visible ones. The row moves first, so at the last row the column stays as it is.
    if (!focus_next_row(false)) return false;
    focus_column(columns.front());
    return true;
}

bool TableView::focus_prior_cell() {
    const auto columns = visible_columns();
    if (columns.empty() || row_count() == 0) return false;
    auto at = std::find(columns.begin(), columns.end(), focused_column_);
    if (at != columns.end() && at != columns.begin()) {
        focus_column(*std::prev(at));
        return true;
    }
    // The first column leads to the last column of the row above. A missing or hidden focused
    // column takes the same way, since it is not found in the list.
    if (!focus_prior_row(false)) return false;
    focus_column(columns.back());
    return true;
}

// Without multi_select the add flag has no effect and the new row replaces the selection. A group
// row stands for its records, so selecting it adds each of them, whether or not they have visible
// rows.
void TableView::select_row(int index, bool add) {
    const ViewRow& target = row(index);
    if (!add || !options.multi_select) selection_.clear();
    const std::vector<int> records = target.is_group() ? target.records : std::vector<int>{target.record_index};
    // Records already listed are skipped, so selection_ holds no record twice and keeps the order
    // in which they were picked.
    for (int r : records)
        if (std::find(selection_.begin(), selection_.end(), r) == selection_.end()) selection_.push_back(r);
    keep_keys();
    invalidate();
}

void TableView::unselect_row(int index) {
    const ViewRow& target = row(index);
    std::erase(selection_, target.record_index);
    keep_keys();
    invalidate();
}

void TableView::clear_selection() {
    selection_.clear();
    selection_keys_.clear();
    sel_col_first_ = sel_col_last_ = -1;
    invalidate();
}

// Without multi_select the focused row is the selected one, group rows included. With it, the
// answer comes from selection_, which holds records, so a group row is never reported as selected
// even when its records are.
bool TableView::row_selected(int index) const {
    const ViewRow& target = row(index);
    if (!options.multi_select) return index == focused_row_index();
    if (target.is_group()) return false;
    return std::find(selection_.begin(), selection_.end(), target.record_index) != selection_.end();
}

std::vector<int> TableView::selected_records() const {
    if (options.multi_select) return selection_;
    // A focused group row also carries a record number, that of its first record; testing the
    // group key keeps that record from being passed off as selected.
    if (focused_record_ >= 0 && focused_group_.empty()) return {focused_record_};
    return {};
}

void TableView::select_columns(int first_visible_index, int last_visible_index) {
    const int count = static_cast<int>(visible_columns().size());
    if (count == 0 || first_visible_index < 0) {
        sel_col_first_ = sel_col_last_ = -1;
        return;
    }
    // With 4 columns, a request for 2 to 9 becomes 2 to 3, and 2 to 0 becomes 2 to 2, because the
    // last index is not allowed below the first. A pair of -1 means no column range.
    sel_col_first_ = std::clamp(first_visible_index, 0, count - 1);
    sel_col_last_ = std::clamp(last_visible_index, sel_col_first_, count - 1);
    invalidate();
}

void TableView::set_top_row_index(int index) {
    // The inner max keeps the upper bound at 0 for an empty view; std::clamp is undefined when its
    // upper bound is below its lower one.
    top_row_ = std::clamp(index, 0, std::max(0, row_count() - 1));
    invalidate();
}

// ---------------------------------------------------------------- actions

void TableView::key_down(KeyEvent& event) {
    // The handler comes first and can take the key over by setting handled, which skips the
    // built-in action.
    if (OnKeyDown) OnKeyDown(*this, event);
    if (event.handled) return;
    switch (event.key) {
    case keys::Enter:
        if (options.go_to_next_cell_on_enter) {
            // A rejected value stops the move and leaves the key unhandled. After a successful
            // post the key counts as handled even if there is no further cell to go to.
            if (editing_ && !post_edit()) break;
            focus_next_cell();
            event.handled = true;
        } else if (editing_) {
            post_edit();
            event.handled = true;
        }
        break;
    case keys::Tab:
        if (options.focus_cell_on_tab) {
            if (editing_ && !post_edit()) break;
            if (event.shift) focus_prior_cell();
            else focus_next_cell();
            event.handled = true;
        }
        break;
    case keys::Down:
        // The key is consumed at the first and last row too, where the focus does not move.
        focus_next_row(false);
        event.handled = true;
        break;
    case keys::Up:
        focus_prior_row(false);
        event.handled = true;
        break;
    case keys::Right:
        // While a cell is edited the horizontal arrows are left unhandled, so they do not leave
        // the cell.
        if (!editing_) {
            focus_next_cell();
            event.handled = true;
        }
        break;
    case keys::Left:
        if (!editing_) {
            focus_prior_cell();
            event.handled = true;
        }
        break;
    case keys::Escape:
        if (editing_) {
            cancel_edit();
            event.handled = true;
        }
        break;
    case keys::F2:
        // Handled when editing starts or is already under way; on a cell that can't be edited the
        // key stays free for others.
        event.handled = begin_edit();
        break;
    default: break;
    }
}

// A handler replaces the built-in sorting altogether. Otherwise an unsorted or descending column
// becomes ascending, and an ascending one descending.
void TableView::header_click(Column& column) {
    if (OnColumnHeaderClick) {
        OnColumnHeaderClick(*this, column);
        return;
    }
    sort_by(column, column.sort_order == SortOrder::Ascending ? SortOrder::Descending : SortOrder::Ascending);
}

void TableView::cell_click(int row_index, Column& column) {
    // A refused focus ends the click here, so neither the handler nor the check box acts on a row
    // the user could not enter.
    if (!focus_row(row_index)) return;
    focus_column(&column);
    bool handled = false;
    if (OnCellClick) OnCellClick(*this, row(row_index).record_index, column, handled);
    // The handler can set handled to keep a click from ticking the box.
    if (!handled && column.properties.kind == EditorKind::CheckBox) toggle_check(row_index, column);
}

void TableView::cell_dbl_click(int row_index, Column& column) {
    if (!focus_row(row_index)) return;
    focus_column(&column);
    bool handled = false;
    if (OnCellDblClick) OnCellDblClick(*this, row(row_index).record_index, column, handled);
}

void TableView::click_button(Column& column, int button_index) {
    if (column.properties.OnButtonClick) column.properties.OnButtonClick(column, button_index);
}

bool TableView::toggle_check(int row_index, Column& column) {
    // Tested before the focus moves, so clicking a box that can't be edited through this method
    // changes nothing.
    if (column.properties.kind != EditorKind::CheckBox || !can_edit(row_index, column)) return false;
    if (!focus_row(row_index)) return false;
    focus_column(&column);
    const int record = row(row_index).record_index;
    // Any value that does not compare equal to value_checked counts as unticked, so toggling it
    // gives value_checked first.
    const bool ticked = compare_values(value(record, column), column.properties.value_checked) == 0;
    if (!begin_edit()) return false;
    set_edit_value(ticked ? column.properties.value_unchecked : column.properties.value_checked);
    // Without immediate_post the edit is left open, and the new value is stored by a later
    // post_edit(), such as the one made when the focus leaves the cell.
    return column.properties.immediate_post ? post_edit() : true;
}

// ---------------------------------------------------------------- editing

bool TableView::can_edit(int row_index, const Column& column) const {
    if (!options.editing || !column.editing || column.properties.read_only) return false;
    if (row_index < 0 || row_index >= row_count()) return false;
    // A column whose field the view does not have can be shown but not edited, as there would be
    // no place to store the value.
    return !row(row_index).is_group() && field_index(column.field_name) >= 0;
}

bool TableView::begin_edit() {
    // Starting again during an edit succeeds and keeps the value entered so far, so callers need
    // not check first.
    if (editing_) return true;
    const int index = focused_row_index();
    if (focused_column_ == nullptr || index < 0 || !can_edit(index, *focused_column_)) return false;
    edit_value_ = value(focused_record_, *focused_column_);
    editing_ = true;
    return true;
}

void TableView::set_edit_value(rtl::Variant display_value) {
    // Setting a value opens the edit on the focused cell when needed. A cell that refuses raises
    // an exception here, where begin_edit() and post_edit() answer false.
    if (!editing_ && !begin_edit())
        throw rtl::Exception("A célula focada da visão " + name_ + " não pode ser editada");
    edit_value_ = std::move(display_value);
    if (focused_column_->properties.OnEditValueChanged) focused_column_->properties.OnEditValueChanged(*focused_column_);
}

void TableView::cancel_edit() {
    editing_ = false;
    edit_value_ = rtl::Variant();
    invalidate();
}

// Text is trimmed for conversion: "  12 " becomes 12 in an Integer field, and blank text becomes
// Null. Text and Memo fields keep their string as typed, spaces included. Text that can't be
// converted raises EConvertError, which post_edit() turns into a validation error.
rtl::Variant TableView::to_field_value(int field, const rtl::Variant& display_value) const {
    const FieldKind kind = fields_[static_cast<std::size_t>(field)].kind;
    if (display_value.is_clear()) return rtl::Variant::Null();
    const bool text = display_value.type() == rtl::VarType::String;
    const std::string trimmed = text ? rtl::Trim(display_value.as_string()) : std::string();
    if (text && trimmed.empty() && kind != FieldKind::Text && kind != FieldKind::Memo) return rtl::Variant::Null();
    switch (kind) {
    case FieldKind::Integer: return rtl::Variant(static_cast<long long>(text ? rtl::StrToInt(trimmed) : display_value.as_int()));
    case FieldKind::Float: return rtl::Variant(text ? rtl::StrToFloat(trimmed) : display_value.as_float());
    case FieldKind::Currency:
        return rtl::Variant::FromCurrency(text ? rtl::StrToFloat(trimmed) : display_value.as_float());
    case FieldKind::Date:
    case FieldKind::Time:
    case FieldKind::DateTime:
        return rtl::Variant::FromDateTime(text ? rtl::StrToDateTime(trimmed) : display_value.as_datetime());
    case FieldKind::Boolean: return rtl::Variant(display_value.as_bool());
    default: return display_value;
    }
}

bool TableView::post_edit() {
    // Having nothing to post is a success, so callers can use the result as a gate before moving
    // on.
    if (!editing_) return true;
    Column& column = *focused_column_;
    const int record = focused_record_;
    rtl::Variant display = edit_value_;
    std::string error_text;
    bool error = false;
    // The validator works on a copy and may change the value as well as reject it; what it leaves
    // in display is what gets converted.
    if (column.properties.OnValidate) column.properties.OnValidate(column, display, error_text, error);
    rtl::Variant stored;
    if (!error) {
        try {
            stored = to_field_value(field_index(column.field_name), display);
        } catch (const rtl::EConvertError& e) {
            error = true;
            error_text = e.what();
        }
    }
    // The edit is closed before the error event and before any write, so code called from there
    // finds no open edit to post again. A rejected value is therefore gone, and the next
    // post_edit() returns true with nothing to do.
    editing_ = false;
    edit_value_ = rtl::Variant();
    if (error) {
        last_error_ = error_text.empty() ? i18n::kit_text("sEditValueInvalid", "Valor inválido") : error_text;
        invalidate();
        if (OnValidationError) OnValidationError(*this, last_error_);
        return false;
    }
    last_error_.clear();
    // A column with its own setter takes over storing completely: neither the writer nor the
    // view's copy is touched, only a redraw is asked for.
    if (column.OnSetValue) {
        column.OnSetValue(column, record, stored);
        invalidate();
        return true;
    }
    // The writer may refuse (its exception goes to the caller); the copy then
    // keeps the old value.
    if (writer_ != nullptr) writer_->write(record, column.field_name, stored, column.properties.immediate_post);
    // The count is read after the write, so a record number beyond the rows the view has by then
    // is not set.
    if (record < record_count()) set_value(record, column.field_name, stored);
    return true;
}

bool TableView::edit_cell(int row_index, Column& column, rtl::Variant display_value) {
    if (!focus_row(row_index)) return false;
    focus_column(&column);
    // focus_column() returns nothing, so its success is read from focused_column_; without this
    // test the value could land in the column that kept the focus.
    if (focused_column_ != &column || !begin_edit()) return false;
    set_edit_value(std::move(display_value));
    return post_edit();
}

int TableView::append_record() {
    if (!options.inserting) return -1;
    if (editing_ && !post_edit()) return -1;
    int record = -1;
    if (writer_ != nullptr) {
        record = writer_->append();
    } else if (live_ == nullptr) {
        own_.emplace_back(fields_.size(), rtl::Variant::Null());
        // A new generation makes detail views that use this view as their pattern reload their
        // rows.
        ++generation_;
        record = record_count() - 1;
        mark_dirty();
    }
    // The new row is focused after the view is marked dirty, so the look-up sees it. The record is
    // returned even when focusing it is refused.
    if (record >= 0 && record < record_count()) {
        focus_record(record);
        if (options.focus_first_cell_on_new_record) {
            const auto columns = visible_columns();
            if (!columns.empty()) focus_column(columns.front());
        }
    }
    return record;
}

// ---------------------------------------------------------------- drawing

CellAppearance TableView::cell_appearance(int row_index, Column& column) {
    // Copied because row() reuses one object for ungrouped rows, and row_selected() below calls it
    // again, as handlers may too.
    const ViewRow target = row(row_index);
    CellAppearance look;
    // Each style overrides just the properties it sets, so later calls win one property at a time:
    // a column style with a text colour alone keeps the background of the odd or even row.
    auto apply = [&look](const Style* style) {
        if (style == nullptr) return;
        if (style->color) look.background = *style->color;
        if (style->text_color) look.text = *style->text_color;
        if (style->bold) look.bold = *style->bold;
    };
    if (target.is_group()) {
        apply(styles.group);
    } else {
        apply(styles.content);
        // Rows count from 0, so the first row is even and the second odd.
        apply(row_index % 2 == 1 ? styles.content_odd : styles.content_even);
        apply(column.content_style);
        if (OnGetContentStyle) {
            const Style* chosen = nullptr;
            OnGetContentStyle(*this, target, column, chosen);
            apply(chosen);
        }
    }
    const bool selected = row_selected(row_index);
    // Applied after the content styles and the handler's choice, so the selection's colours win
    // over theirs.
    if (selected) {
        if (styles.selection != nullptr) {
            apply(styles.selection);
        } else {
            look.background = colors::Highlight;
            look.text = colors::HighlightText;
        }
    }
    if (OnCustomDrawCell && !target.is_group()) {
        // The handler gets the finished look and may change it; what it leaves in the cell is the
        // result.
        CustomDrawCell cell{*this, target, row_index, column, selected, row_index == focused_row_index(),
                            display_text(target.record_index, column), look};
        OnCustomDrawCell(*this, cell);
        look = cell.appearance;
    }
    return look;
}

}  // namespace grid
