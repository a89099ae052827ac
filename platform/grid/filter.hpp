#pragma once

#include <string>
#include <vector>

#include "platform/rtl/variant.hpp"

namespace grid {

enum class FilterOperator {
    Equal, NotEqual, Less, LessEqual, Greater, GreaterEqual,
    Between,  // value .. value2, inclusive
    Like,     // '%' any run, '_' one character, case-insensitive
    NotLike,
    Blank,    // null or empty text
    NonBlank,
};

struct FilterCondition {
    std::string column_name;
    FilterOperator op = FilterOperator::Equal;
    rtl::Variant value;
    rtl::Variant value2;
};

// The view's own column filter: conditions on one column are alternatives
// (any may hold), conditions on different columns must all hold.
class ViewFilter {
public:
    void add(std::string column_name, FilterOperator op, rtl::Variant value = {}, rtl::Variant value2 = {});
    void clear_column(const std::string& column_name);
    void clear() { conditions_.clear(); }
    bool active() const { return active_ && !conditions_.empty(); }
    void set_active(bool active) { active_ = active; }
    const std::vector<FilterCondition>& conditions() const { return conditions_; }

    // Does one condition hold for a cell value.
    static bool holds(const FilterCondition& condition, const rtl::Variant& cell);

private:
    std::vector<FilterCondition> conditions_;
    bool active_ = true;
};

// Ordering of cell values for sorting and comparisons: Null and Empty come
// first; numbers, dates and Booleans as numbers; texts by their bytes after
// upper-casing ASCII; a number and a text that does not read as one order
// the number first.
int compare_values(const rtl::Variant& a, const rtl::Variant& b);

}  // namespace grid
