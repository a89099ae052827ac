/*
 * Orders cell values of mixed types and decides whether a cell meets a filter condition. Apart
 * from the blank tests and the pattern operators, each operator is read off the sign returned by
 * compare_values, so filtering agrees with that ordering. The filter stores conditions without
 * combining them; the dataset binding accepts a record when every filtered column it finds has at
 * least one condition that holds.
 */
#include "platform/grid/filter.hpp"

#include <algorithm>

#include "platform/rtl/convert.hpp"
#include "platform/rtl/format.hpp"
#include "platform/rtl/strutils.hpp"
#include "platform/rtl/utf8.hpp"

namespace grid {

namespace {

bool is_number_like(rtl::VarType type) {
    switch (type) {
    case rtl::VarType::Integer:
    case rtl::VarType::Float:
    case rtl::VarType::Currency:
    case rtl::VarType::DateTime:
    case rtl::VarType::Boolean: return true;
    default: return false;
    }
}

// A text that reads as a number, with either decimal mark.
bool text_number(const rtl::Variant& v, double& out) {
    const std::string text = v.as_string();
    if (rtl::TryStrToFloat(text, out)) return true;
    rtl::FormatSettings dot = rtl::GetFormatSettings();
    dot.DecimalSeparator = '.';
    return rtl::TryStrToFloat(text, out, dot);
}

int sign(double d) { return d < 0 ? -1 : (d > 0 ? 1 : 0); }

// Matches the rest of the text against the rest of the pattern, where % stands for any run of
// characters and _ for exactly one. After a % the remaining pattern is tried at each later
// position: for ABC and %C it fails at 0 and 1 and matches at 2.
bool like(const std::u32string& text, std::size_t ti, const std::u32string& pattern, std::size_t pi) {
    while (pi < pattern.size()) {
        if (pattern[pi] == U'%') {
            while (pi < pattern.size() && pattern[pi] == U'%') ++pi;
            if (pi == pattern.size()) return true;
            for (std::size_t k = ti; k <= text.size(); ++k)
                if (like(text, k, pattern, pi)) return true;
            return false;
        }
        if (ti >= text.size()) return false;
        if (pattern[pi] != U'_' && pattern[pi] != text[ti]) return false;
        ++ti;
        ++pi;
    }
    return ti == text.size();
}

bool blank(const rtl::Variant& v) { return v.is_clear() || (v.type() == rtl::VarType::String && v.as_string().empty()); }

}  // namespace

int compare_values(const rtl::Variant& a, const rtl::Variant& b) {
    const bool a_clear = a.is_clear();
    const bool b_clear = b.is_clear();
    if (a_clear || b_clear) return a_clear == b_clear ? 0 : (a_clear ? -1 : 1);
    const bool a_num = is_number_like(a.type());
    const bool b_num = is_number_like(b.type());
    if (a_num && b_num) return sign(a.as_float() - b.as_float());
    // A text that parses is compared by its number, so 10 sorts before "12"; any other non-number
    // sorts after the numbers. Two texts never get here, so "10" and "9" are compared as texts.
    if (a_num != b_num) {
        double other = 0;
        const rtl::Variant& text = a_num ? b : a;
        if (text.type() == rtl::VarType::String && text_number(text, other)) {
            const double number = (a_num ? a : b).as_float();
            return a_num ? sign(number - other) : sign(other - number);
        }
        return a_num ? -1 : 1;
    }
    // Texts sort as a Brazilian reader expects, as the database sorts them.
    return rtl::CompareTextPortugues(a.as_string(), b.as_string());
}

void ViewFilter::add(std::string column_name, FilterOperator op, rtl::Variant value, rtl::Variant value2) {
    conditions_.push_back({std::move(column_name), op, std::move(value), std::move(value2)});
}

void ViewFilter::clear_column(const std::string& column_name) {
    std::erase_if(conditions_, [&](const FilterCondition& c) { return c.column_name == column_name; });
}

bool ViewFilter::holds(const FilterCondition& condition, const rtl::Variant& cell) {
    // The blank tests come first because they must see null cells, which the check below rejects
    // even for NotEqual and NotLike.
    switch (condition.op) {
    case FilterOperator::Blank: return blank(cell);
    case FilterOperator::NonBlank: return !blank(cell);
    default: break;
    }
    if (cell.is_clear()) return false;  // a comparison with no value does not hold
    const int c = compare_values(cell, condition.value);
    switch (condition.op) {
    case FilterOperator::Equal: return c == 0;
    case FilterOperator::NotEqual: return c != 0;
    case FilterOperator::Less: return c < 0;
    case FilterOperator::LessEqual: return c <= 0;
    case FilterOperator::Greater: return c > 0;
    case FilterOperator::GreaterEqual: return c >= 0;
    // Both bounds are included, so 5 lies between 1 and 5.
    case FilterOperator::Between: return c >= 0 && compare_values(cell, condition.value2) <= 0;
    case FilterOperator::Like:
    case FilterOperator::NotLike: {
        // Upper-casing both sides makes the match ignore case, and decoding lets _ stand for one
        // accented letter rather than one of its bytes.
        const bool match = like(rtl::utf8::decode(rtl::UpperCase(rtl::VarToStr(cell))), 0,
                                rtl::utf8::decode(rtl::UpperCase(rtl::VarToStr(condition.value))), 0);
        return condition.op == FilterOperator::Like ? match : !match;
    }
    default: return false;
    }
}

}  // namespace grid
