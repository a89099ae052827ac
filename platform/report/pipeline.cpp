/*
 * Implements the case-insensitive field lookup and a pipeline whose rows live in memory. addRow
 * holds each row to exactly one cell per field, so the position indexOf finds in the field list is
 * valid in each row, both for reading a cell and for changing its text.
 */
#include "platform/report/pipeline.hpp"

#include <algorithm>

#include "platform/rtl/exceptions.hpp"
#include "platform/rtl/strutils.hpp"

namespace report {

bool DataPipeline::hasField(std::string_view fieldName) const {
    // fields() returns a new list at each call, so both iterators must come from this one copy.
    std::vector<FieldInfo> all = fields();
    return std::any_of(all.begin(), all.end(), [&](const FieldInfo& f) { return rtl::SameText(f.name, fieldName); });
}

MemoryPipeline::MemoryPipeline(std::string name, std::vector<FieldInfo> fields)
    : name_(std::move(name)), fields_(std::move(fields)) {}

void MemoryPipeline::addRow(std::vector<rtl::Variant> values) {
    if (values.size() != fields_.size())
        throw rtl::Exception("Pipeline " + name_ + ": a row needs " + std::to_string(fields_.size()) + " values, got " +
                             std::to_string(values.size()));
    std::vector<FieldValue> row;
    row.reserve(values.size());
    for (auto& v : values) {
        // The text is made before the value is moved away.
        std::string text = rtl::VarToStr(v);
        row.push_back(FieldValue{std::move(v), std::move(text)});
    }
    rows_.push_back(std::move(row));
}

void MemoryPipeline::setText(std::string_view fieldName, std::string text) {
    if (rows_.empty()) throw rtl::Exception("Pipeline " + name_ + ": no row to set a text on");
    rows_.back()[indexOf(fieldName)].text = std::move(text);
}

void MemoryPipeline::clear() {
    rows_.clear();
    current_ = 0;
}

std::size_t MemoryPipeline::indexOf(std::string_view fieldName) const {
    for (std::size_t i = 0; i < fields_.size(); ++i)
        if (rtl::SameText(fields_[i].name, fieldName)) return i;
    throw rtl::Exception("Pipeline " + name_ + ": field " + std::string(fieldName) + " not found");
}

FieldValue MemoryPipeline::field(std::string_view fieldName) const {
    // The name is looked up first, so an unknown field is reported as such even past the last row.
    std::size_t index = indexOf(fieldName);
    if (eof()) throw rtl::Exception("Pipeline " + name_ + ": no current row");
    return rows_[current_][index];
}

}  // namespace report
