#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/grid/style.hpp"
#include "platform/rtl/variant.hpp"

namespace grid {

class TableView;
class Column;

enum class Alignment { Left, Right, Center };
enum class SortOrder { None, Ascending, Descending };
enum class EditorKind { Text, CheckBox, Currency, ButtonEdit, Memo, Date };

// PropertiesValidate: the display value may be changed by the handler; an
// error refuses the value and shows error_text.
using ValidateHandler = std::function<void(Column& column, rtl::Variant& display_value, std::string& error_text,
                                           bool& error)>;

// The cell editor of a column.
struct ColumnProperties {
    EditorKind kind = EditorKind::Text;
    // Check box: the field values for ticked and clear; with immediate_post
    // a click writes at once instead of waiting for the row to be left.
    rtl::Variant value_checked = 1;
    rtl::Variant value_unchecked = 0;
    bool immediate_post = false;
    // Currency editor: decimals typed and shown; -1 leaves the field's.
    int decimal_places = -1;
    std::string display_format;
    bool read_only = false;
    // Validate when Enter is pressed (otherwise only when the value is taken
    // as the cell is left).
    bool validate_on_enter = true;
    // Values shown as texts (an image combo's items).
    std::vector<std::pair<rtl::Variant, std::string>> value_texts;

    std::function<void(Column& column, int button_index)> OnButtonClick;
    ValidateHandler OnValidate;
    std::function<void(Column& column)> OnEditValueChanged;
};

class Column {
public:
    Column(TableView& view, std::string name, std::string field_name, std::string caption);

    TableView& view() const { return *view_; }

    std::string name;
    std::string field_name;
    std::string caption;
    int width = 64;
    int min_width = 0;
    bool visible = true;
    // Unset: right for numeric fields, left for the others.
    std::optional<Alignment> alignment;
    // A format for numbers (",0.00") or dates ("dd/mm/yyyy"); empty keeps
    // the field's.
    std::string display_format;
    bool editing = true;   // the column may be edited at all
    bool filtering = true;
    bool moving = true;
    int band_index = 0;
    SortOrder sort_order = SortOrder::None;
    int sort_index = -1;   // position among the sorted columns
    int group_index = -1;  // position among the grouping columns; -1 not grouped
    const Style* content_style = nullptr;
    ColumnProperties properties;

    // Last word on a cell's text (record index, text in and out).
    std::function<void(Column& column, int record, std::string& text)> OnGetDisplayText;
    // A column whose values the screen keeps apart from the rows (a mark
    // that must never reach the dataset): the column's value of a record is
    // OnGetValue's, and an accepted edit goes to OnSetValue, not to the
    // view's writer nor to its rows. Set both or neither.
    std::function<rtl::Variant(const Column& column, int record)> OnGetValue;
    std::function<void(Column& column, int record, const rtl::Variant& value)> OnSetValue;

    int index() const;  // position in the view's column list

private:
    friend class TableView;
    TableView* view_;
};

enum class BandFixed { None, Left, Right };

struct Band {
    std::string caption;
    int width = 0;
    BandFixed fixed = BandFixed::None;
    bool visible = true;
    bool moving = true;
    bool sizing = true;
};

enum class SummaryKind { None, Sum, Min, Max, Count, Average };

// A footer or group summary: computed over the field's values of the rows
// the view shows, placed under column_name, shown through format.
struct SummaryItem {
    std::string column_name;  // where it is shown
    std::string field_name;   // what it sums; empty takes the column's field
    SummaryKind kind = SummaryKind::Sum;
    std::string format;  // FormatFloat mask, literal text allowed ("Total:,0")
    std::function<void(const SummaryItem& item, const rtl::Variant& value, std::string& text)> OnGetText;
};

}  // namespace grid
