#pragma once
// What a report reads: a walkable list of rows whose fields are found by name.
// Reports never see a dataset or a query; an adapter (dataset_pipeline.hpp)
// or MemoryPipeline (tests, computed lists) stands behind this interface.
#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/rtl/field_kind.hpp"
#include "platform/rtl/variant.hpp"

namespace report {

// Field kinds as the listing and the spreadsheet export tell them apart: the
// kits' one vocabulary (platform/rtl/field_kind.hpp).
using FieldKind = rtl::FieldKind;

constexpr bool isIntegerKind(FieldKind kind) { return rtl::IsIntegerKind(kind); }
constexpr bool isFloatKind(FieldKind kind) { return rtl::IsFloatKind(kind); }  // Float, Currency
constexpr bool isNumericKind(FieldKind kind) { return rtl::IsNumericKind(kind); }
constexpr bool isDateTimeKind(FieldKind kind) { return rtl::IsDateTimeKind(kind); }  // Date, Time, DateTime

struct FieldInfo {
    std::string name;
    std::string displayLabel;  // column title; the name when empty
    FieldKind kind = FieldKind::String;
    const std::string& label() const { return displayLabel.empty() ? name : displayLabel; }
};

// One field of the current row: the value and the text the source shows for
// it (its own display format applied).
struct FieldValue {
    rtl::Variant value;
    std::string text;
};

class DataPipeline {
public:
    virtual ~DataPipeline() = default;
    virtual std::string name() const = 0;
    virtual std::vector<FieldInfo> fields() const = 0;
    virtual void first() = 0;
    virtual void next() = 0;
    virtual bool eof() const = 0;
    // The current row's field, matched without regard to case. Throws
    // rtl::Exception for an unknown field or when there is no current row.
    virtual FieldValue field(std::string_view fieldName) const = 0;
    // Whether a field of that name exists (case-insensitive).
    bool hasField(std::string_view fieldName) const;
};

// Rows held in memory. A cell's text defaults to rtl::VarToStr of its value.
class MemoryPipeline : public DataPipeline {
public:
    explicit MemoryPipeline(std::string name, std::vector<FieldInfo> fields);

    // Values in field order; throws when the count differs from the fields.
    void addRow(std::vector<rtl::Variant> values);
    // Replaces the shown text of a cell of the last row added.
    void setText(std::string_view fieldName, std::string text);
    void clear();
    std::size_t rowCount() const { return rows_.size(); }
    std::size_t currentIndex() const { return current_; }

    std::string name() const override { return name_; }
    std::vector<FieldInfo> fields() const override { return fields_; }
    void first() override { current_ = 0; }
    void next() override {
        if (current_ < rows_.size()) ++current_;
    }
    bool eof() const override { return current_ >= rows_.size(); }
    FieldValue field(std::string_view fieldName) const override;

private:
    std::size_t indexOf(std::string_view fieldName) const;

    std::string name_;
    std::vector<FieldInfo> fields_;
    std::vector<std::vector<FieldValue>> rows_;
    std::size_t current_ = 0;
};

}  // namespace report
