#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/grid/color.hpp"
#include "platform/grid/column.hpp"
#include "platform/grid/filter.hpp"
#include "platform/grid/row_source.hpp"
#include "platform/grid/style.hpp"
#include "platform/rtl/keys.hpp"
#include "platform/rtl/variant.hpp"

namespace data {
class TDataSource;
}

namespace grid {

// The kits' key codes (platform/rtl/keys.hpp) under the grid's names.
namespace keys {
inline constexpr int Tab = rtl::VK_TAB;
inline constexpr int Enter = rtl::VK_RETURN;
inline constexpr int Escape = rtl::VK_ESCAPE;
inline constexpr int Left = rtl::VK_LEFT;
inline constexpr int Up = rtl::VK_UP;
inline constexpr int Right = rtl::VK_RIGHT;
inline constexpr int Down = rtl::VK_DOWN;
inline constexpr int Insert = rtl::VK_INSERT;
inline constexpr int Delete = rtl::VK_DELETE;
inline constexpr int F2 = rtl::VK_F2;
inline constexpr int F3 = rtl::VK_F3;
}  // namespace keys

struct KeyEvent {
    int key = 0;
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
    bool handled = false;  // an OnKeyDown handler that sets it stops the grid's own handling
};

enum class RowKind { Data, Group };

// One line of what the view shows: a data row or a group row.
struct ViewRow {
    RowKind kind = RowKind::Data;
    int level = 0;          // 0 outermost grouping level (or ungrouped data)
    int record_index = -1;  // data: its record; group: the group's first record
    bool expanded = false;  // group rows only
    const Column* group_column = nullptr;
    rtl::Variant group_value;
    std::vector<int> records;  // group: every record of the group, in view order
    std::string group_key;     // identifies the group across reloads
    bool is_group() const { return kind == RowKind::Group; }
};

// One line as a grouped view draws it: a row, or the footer that closes the
// group whose row is `row`.
struct ViewLine {
    int row = -1;
    bool group_footer = false;
};

struct CellAppearance {
    Color background = colors::Window;
    Color text = colors::WindowText;
    bool bold = false;
};

class TableView;

// What OnCustomDrawCell sees and may change.
struct CustomDrawCell {
    TableView& view;
    const ViewRow& row;
    int row_index;
    Column& column;
    bool selected;
    bool focused;
    std::string text;
    CellAppearance appearance;
    bool done = false;  // the handler drew the cell itself

    // A value of the row's record by field name (Null for a group row).
    rtl::Variant value(std::string_view field_name) const;
};

// Where the mouse is over a view: a data cell when both the row and the
// column are set. x and y are in the view's own coordinates.
struct MousePosition {
    int row_index = -1;
    Column* column = nullptr;
    int x = 0;
    int y = 0;
    bool over_data_cell() const { return row_index >= 0 && column != nullptr; }
};

// Receives what the view writes: cell edits and new records. The dataset
// binding writes into its dataset; without a writer the view edits its copy.
class RecordWriter {
public:
    virtual ~RecordWriter() = default;
    // Throws to refuse; the view's copy then keeps its old value. post: the
    // editor posts at once (a check box with immediate post); otherwise the
    // record is posted when the focus leaves it.
    virtual void write(int record, const std::string& field_name, const rtl::Variant& value, bool post) = 0;
    // Appends an empty record and returns its index.
    virtual int append() = 0;
};

struct ViewOptions {
    bool editing = true;
    bool inserting = true;
    bool deleting = true;
    bool multi_select = false;
    bool go_to_next_cell_on_enter = false;  // "Enter goes to the next cell"
    bool focus_cell_on_tab = false;
    bool focus_first_cell_on_new_record = false;
    bool new_item_row = false;
    std::string new_item_row_info_text;  // empty: the kit's text
    bool group_by_box = true;
    bool footer = false;
    bool group_footers = false;
    bool column_auto_width = false;
    int header_height = 0;
};

// A table view (or, with bands, a banded table view). It shows the rows it was
// loaded with (its own copy) or the rows of a source it reads in place (a
// bound dataset), and derives from them what it shows: the filter, the sort
// order, the grouping with its expanded groups, the summaries, the focus and
// the selection, and the colours each cell is drawn with. Only record
// numbers are kept for that: a view without groups holds one number per
// shown record, and none at all while nothing filters or sorts it.
class TableView {
public:
    explicit TableView(std::string name, bool banded = false);
    virtual ~TableView();
    TableView(const TableView&) = delete;
    TableView& operator=(const TableView&) = delete;

    const std::string& name() const { return name_; }
    bool banded() const { return banded_; }
    ViewOptions options;
    ViewStyles styles;
    void apply_style_sheet(const StyleSheet& sheet) { styles = sheet.styles; }
    // The data source a binding shows (nullptr for a view over rows held in
    // memory): what a listing built from the view prints.
    data::TDataSource* data_source() const { return data_source_; }
    void set_data_source(data::TDataSource* source) { data_source_ = source; }
    // Fires for every cell of a data row when it is drawn; may decide its
    // content style instead of setting colours.
    std::function<void(TableView&, const ViewRow&, const Column&, const Style*&)> OnGetContentStyle;
    std::function<void(TableView&, CustomDrawCell&)> OnCustomDrawCell;
    std::function<void(TableView&, int previous_record, int focused_record)> OnFocusedRecordChanged;
    std::function<void(TableView&, Column* previous, Column* focused)> OnFocusedItemChanged;
    std::function<void(TableView&, int record, Column& column, bool& handled)> OnCellDblClick;
    std::function<void(TableView&, int record, Column& column, bool& handled)> OnCellClick;
    // A click on a column header; without a handler the view sorts itself
    // by that column (ascending, then descending on the next click).
    std::function<void(TableView&, Column& column)> OnColumnHeaderClick;
    // The mouse moved over the view (to another cell, or off the cells) or
    // left it.
    std::function<void(TableView&, const MousePosition&)> OnMouseMove;
    std::function<void(TableView&)> OnMouseLeave;
    std::function<void(TableView&, KeyEvent&)> OnKeyDown;
    // Whether a record may take the focus (false keeps the focus where it is).
    std::function<bool(TableView&, int record)> OnCanFocusRecord;
    // Set by a dataset binding: moves the dataset's cursor to the record about
    // to take the focus; false (the dataset refused to leave its record)
    // keeps the focus where it is.
    std::function<bool(int record)> CursorSync;
    // How a refused cell value is shown to the user (the form kit installs a
    // message box); the view keeps the text in last_validation_error() too.
    std::function<void(TableView&, const std::string& error_text)> OnValidationError;

    // ---- columns and bands
    Column& add_column(std::string name, std::string field_name, std::string caption = {});
    Band& add_band(std::string caption, int width = 0, BandFixed fixed = BandFixed::None);
    int column_count() const { return static_cast<int>(columns_.size()); }
    Column& column(int index) const;
    Column* find_column(std::string_view name) const;           // by name
    Column* column_by_field(std::string_view field_name) const;  // first column on that field
    int band_count() const { return static_cast<int>(bands_.size()); }
    Band& band(int index);
    const Band& band(int index) const;
    void move_column(Column& column, int new_index);
    void move_band(int from, int to);
    // Visible columns left to right: fixed-left bands, the others, fixed-right
    // bands (each band in its order), columns of a band in column order.
    std::vector<Column*> visible_columns() const;
    // The column under an x position of the header (widths laid side by side).
    Column* column_at(int x) const;

    // ---- data
    // Copies the source's fields and rows; focus, selection and expanded
    // groups are kept for the records that are still there.
    void load(const RowSource& source);
    void clear_rows();
    const std::vector<FieldInfo>& fields() const { return fields_; }
    int field_index(std::string_view field_name) const;  // -1 when absent; case-insensitive
    int record_count() const;
    rtl::Variant value(int record, std::string_view field_name) const;
    rtl::Variant value(int record, const Column& column) const;
    // Changes the view's copy only (the dataset follows through the binding).
    // A view reading its rows in place has no copy: the value is the
    // source's, and only texts written over the old one are forgotten.
    void set_value(int record, std::string_view field_name, rtl::Variant value);
    // The cell's text as shown: display format, value texts, overrides,
    // OnGetDisplayText.
    std::string display_text(int record, const Column& column) const;
    // Writes a cell text into the view's copy without touching the dataset.
    void set_display_text(int record, const Column& column, std::string text);
    void set_writer(RecordWriter* writer) { writer_ = writer; }

    // ---- rows read in place (a view bound to a dataset)
    // Shows the source's rows without copying them: the view keeps an order
    // of record numbers (its filter, sort and groups) over them. The source
    // outlives its use here and tells the view what changed through the
    // calls below; load() or clear_rows() end the reading in place.
    void read_in_place(const RowSource& source);
    bool reads_in_place() const { return live_ != nullptr; }
    // Anything may differ (fields too): like load() without the copy.
    void records_reset();
    // One record's values changed: only its place in the order is redone.
    void record_changed(int record);
    // A record came in at `record` (those from there on moved one down), or
    // left (those after it moved one up).
    void record_inserted(int record);
    void record_removed(int record);
    // Records added at the end.
    void records_appended(int count);
    // False while the rows read in place are still arriving: the footer's
    // summaries cover only the rows there are so far.
    bool rows_complete() const { return live_ == nullptr || live_->complete(); }
    // Waits for the rows still arriving. Sorting, grouping and filtering
    // wait for them by themselves (an order over part of the rows would be
    // built again with every batch and would show a wrong order meanwhile).
    void read_all_rows();
    // Copies the rows read in place and stops reading them (their source is
    // going away).
    void keep_copy();
    // Stops reading in place and shows nothing, telling no handler (the
    // source and most likely the view's owner are going away).
    void forget_rows();

    // Key of a record by the key field names (";"-separated).
    std::string key_field_names;
    rtl::Variant record_key(int record) const;
    int find_record_by_key(const rtl::Variant& key) const;  // first match, -1 none

    // ---- filter and order
    ViewFilter& filter() { return filter_; }
    const ViewFilter& filter() const { return filter_; }
    // Call after changing the filter, sort orders or grouping of columns.
    void refresh();
    // Sorts by one column alone, as a header click does.
    void sort_by(Column& column, SortOrder order);
    std::vector<Column*> sorted_columns() const;
    std::vector<Column*> grouped_columns() const;
    void group_by(Column& column, int group_index);  // -1 ungroups
    // Every record the view shows after its own filtering, in view order
    // (whatever the expansion of groups).
    const std::vector<int>& filtered_records() const;
    bool record_passes_filter(int record) const;
    // A filter predicate over record indexes, for applying the view's filter
    // to its dataset while printing.
    std::function<bool(int record)> filter_predicate() const;

    // ---- rows (with groups)
    int row_count() const;
    // A data row of a view without groups is made on request: the reference
    // holds until the next call.
    const ViewRow& row(int index) const;
    int row_index_of_record(int record) const;  // -1 when not visible
    void expand_row(int index, bool recursive = false);
    void collapse_row(int index, bool recursive = false);
    void full_expand();
    void full_collapse();
    // The rows as they would show with every group expanded; the view's own
    // expansion is left alone (exports use it).
    std::vector<ViewRow> expanded_rows() const;

    // ---- summaries
    std::vector<SummaryItem> footer_summaries;
    std::vector<SummaryItem> group_summaries;
    rtl::Variant footer_value(int item) const;
    std::string footer_text(int item) const;
    rtl::Variant group_summary_value(int row_index, int item) const;
    std::string group_summary_text(int row_index, int item) const;
    // A group row's text: its grouping column's caption and the group's
    // value as that column shows it ("Família : BOVINOS").
    std::string group_row_text(const ViewRow& group) const;
    // The rows as drawn. With options.group_footers and group summaries every
    // group, expanded or not, closes with a footer line under its last shown
    // row (inner groups first); otherwise the rows alone.
    std::vector<ViewLine> lines() const;
    // What the footer of the group at row_index shows under column: the
    // texts of the group summaries on that column, side by side.
    std::string group_footer_text(int row_index, const Column& column) const;
    // A summary over any set of records (exports reuse it).
    rtl::Variant summary_value(const SummaryItem& item, const std::vector<int>& records) const;
    std::string summary_text(const SummaryItem& item, const rtl::Variant& value) const;

    // ---- focus and selection
    int focused_record() const { return focused_record_; }
    int focused_row_index() const;
    bool focus_row(int index);  // false when refused (OnCanFocusRecord)
    bool focus_record(int record);
    Column* focused_column() const { return focused_column_; }
    void focus_column(Column* column);
    bool focus_next_row(bool wrap = false);
    bool focus_prior_row(bool wrap = false);
    // Next editable-or-not visible cell, left to right, then the next row.
    bool focus_next_cell();
    bool focus_prior_cell();
    void select_row(int index, bool add = false);
    void unselect_row(int index);
    void clear_selection();
    bool row_selected(int index) const;
    std::vector<int> selected_records() const;  // in selection order
    void select_columns(int first_visible_index, int last_visible_index);
    int selected_column_first() const { return sel_col_first_; }
    int selected_column_last() const { return sel_col_last_; }
    int top_row_index() const { return top_row_; }
    void set_top_row_index(int index);

    // ---- user actions
    void key_down(KeyEvent& event);
    void header_click(Column& column);
    void cell_click(int row_index, Column& column);
    void cell_dbl_click(int row_index, Column& column);
    void click_button(Column& column, int button_index = 0);
    // Check box click: ticks or clears the cell; posts at once when the
    // editor says so.
    bool toggle_check(int row_index, Column& column);

    // ---- editing the focused cell
    bool can_edit(int row_index, const Column& column) const;
    bool begin_edit();
    bool editing() const { return editing_; }
    void set_edit_value(rtl::Variant display_value);
    const rtl::Variant& edit_value() const { return edit_value_; }
    // Validates and writes; false when refused (the old value stays and the
    // error text is reported).
    bool post_edit();
    void cancel_edit();
    const std::string& last_validation_error() const { return last_error_; }
    // Focus a cell, type a value and take it: what a user does.
    bool edit_cell(int row_index, Column& column, rtl::Variant display_value);
    // The new-item row: appends a record through the writer and focuses it.
    int append_record();
    std::string new_item_row_info_text() const;

    // ---- drawing
    CellAppearance cell_appearance(int row_index, Column& column);

    // ---- updates
    void BeginUpdate();
    void EndUpdate();
    bool updating() const { return update_lock_ > 0; }
    int paint_count() const { return paint_count_; }
    void invalidate();

    // ---- detail level
    // The rows of `pattern` (loaded with the detail rows of every master) are
    // shown per master record whose master_key equals their detail_key.
    void set_detail(TableView& pattern, std::string master_key_field, std::string detail_key_field);
    TableView* detail_pattern() const { return detail_pattern_; }
    void expand_detail(int record);
    void collapse_detail(int record);
    bool detail_expanded(int record) const;
    void expand_all_details();
    void collapse_all_details();
    // The detail view of an expanded master (nullptr when collapsed).
    TableView* detail_view(int record);

    // A view with the same columns, bands, summaries, options, styles and
    // events, and no rows.
    std::unique_ptr<TableView> clone_layout(std::string name) const;

private:
    struct GroupNode {
        int level = 0;
        const Column* column = nullptr;
        rtl::Variant value;
        std::string key;
        std::vector<int> records;
        std::vector<GroupNode> children;
    };
    using CellTexts = std::map<const Column*, std::string>;

    rtl::Variant cell(int record, int field) const;
    // The order: record i shows at position i while nothing filters or
    // sorts (plain), else order_ lists them.
    int order_size() const { return plain_ ? record_count() : static_cast<int>(order_.size()); }
    int order_at(int position) const { return plain_ ? position : order_[static_cast<std::size_t>(position)]; }
    int position_of(int record) const;  // -1 when filtered out
    void list_positions() const;
    bool orders_before(int a, int b) const;
    struct SortKey {
        int field;
        bool descending;
    };
    std::vector<SortKey> sort_keys() const;
    // Changes of the rows that keep what was built when they can.
    void reorder_record(int record);
    void shift_records(int from, int by);
    void place_in_order(int record) const;
    void keep_sort_values(int record) const;
    void move_in_order(int record) const;
    void remember_keys(rtl::Variant& focused_key, std::vector<rtl::Variant>& selected_keys) const;
    void rows_changed_wholly(const rtl::Variant& focused_key, const std::vector<rtl::Variant>& selected_keys);
    void keep_keys();
    const std::vector<int>& key_fields() const;
    void fields_from(const RowSource& source);

    void mark_dirty();
    void ensure_built() const;
    void build_order() const;
    void build_rows() const;
    void add_group_rows(const std::vector<GroupNode>& nodes, std::vector<ViewRow>& out, bool all_expanded) const;
    std::vector<GroupNode> group_records(const std::vector<int>& records, std::size_t depth,
                                         const std::string& parent_key) const;
    bool set_focused(int record, const std::string& group_key);
    void load_detail(int record, TableView& detail) const;
    rtl::Variant to_field_value(int field, const rtl::Variant& display_value) const;
    const Column* validated_column(const Column& column) const;

    std::string name_;
    bool banded_;
    std::vector<std::unique_ptr<Column>> columns_;
    std::vector<Band> bands_;
    std::vector<FieldInfo> fields_;
    std::map<std::string, int> field_by_name_;  // upper-case name
    int fields_version_ = 0;
    const RowSource* live_ = nullptr;                // rows read in place
    std::vector<std::vector<rtl::Variant>> own_;     // rows copied by load()
    std::map<int, CellTexts> texts_;                 // display texts written by code, by record
    RecordWriter* writer_ = nullptr;
    data::TDataSource* data_source_ = nullptr;
    ViewFilter filter_;

    mutable bool dirty_ = true;
    mutable bool plain_ = true;            // no filter, sort or group
    mutable bool grouped_ = false;
    mutable std::vector<int> order_;       // filtered records in view order (plain: listed on request)
    mutable bool order_listed_ = false;    // order_ lists a plain order too
    mutable std::vector<int> positions_;   // position of each record in order_, made on request
    mutable std::vector<long long> position_moves_;  // moves_ when each position was known
    mutable long long moves_ = 0;          // records moved within order_ so far
    mutable std::vector<SortKey> sort_keys_;  // as the order was built
    // The sort keys' values of each record (record * keys + key) while a
    // sorted view without groups follows changes record by record.
    mutable std::vector<rtl::Variant> sort_values_;
    mutable std::vector<GroupNode> groups_;
    mutable std::vector<ViewRow> rows_;    // views with groups only
    mutable ViewRow made_row_;             // a data row of a view without groups
    mutable std::string key_names_seen_;   // key_field_names split into key_fields_
    mutable int key_version_seen_ = -1;
    mutable std::vector<int> key_fields_;  // -1: no such field
    mutable std::vector<std::string> key_names_;
    std::set<std::string> expanded_groups_;

    int focused_record_ = -1;
    std::string focused_group_;  // key of a focused group row
    Column* focused_column_ = nullptr;
    std::vector<int> selection_;  // records, in selection order
    // Keys of the focused and selected records of a view reading in place.
    rtl::Variant focused_key_;
    std::vector<rtl::Variant> selection_keys_;
    int sel_col_first_ = -1;
    int sel_col_last_ = -1;
    int top_row_ = 0;

    bool editing_ = false;
    rtl::Variant edit_value_;
    std::string last_error_;

    int update_lock_ = 0;
    int paint_count_ = 0;
    bool pending_paint_ = false;
    int generation_ = 0;  // bumped by every change of the copied rows

    TableView* detail_pattern_ = nullptr;
    std::string master_key_field_;
    std::string detail_key_field_;
    std::set<std::string> expanded_details_;  // master keys as text
    std::map<std::string, std::unique_ptr<TableView>> detail_views_;
    std::map<std::string, int> detail_generation_;  // the pattern's generation each was loaded from
};

// A banded table view.
class BandedTableView : public TableView {
public:
    explicit BandedTableView(std::string name) : TableView(std::move(name), true) {}
};

}  // namespace grid
