#pragma once

#include <string>
#include <vector>

#include "platform/rtl/field_kind.hpp"
#include "platform/rtl/variant.hpp"

namespace grid {

// What a field holds, as far as the grid cares: alignment, editing
// conversions and the cell types of an export. The kits' one vocabulary
// (platform/rtl/field_kind.hpp); Text is its String.
using FieldKind = rtl::FieldKind;

constexpr bool is_numeric(FieldKind kind) { return rtl::IsNumericKind(kind); }
constexpr bool is_temporal(FieldKind kind) { return rtl::IsDateTimeKind(kind); }

struct FieldInfo {
    std::string name;
    FieldKind kind = FieldKind::Text;
    std::string display_format;  // the field's own format; a column's wins
};

// Rows a view copies: the dataset binding and in-memory tables implement it.
class RowSource {
public:
    virtual ~RowSource() = default;
    virtual std::vector<FieldInfo> fields() const = 0;
    virtual int record_count() const = 0;
    virtual rtl::Variant value(int record, int field) const = 0;
    // A source whose rows are still arriving (a dataset that streams them)
    // is not complete; read_all() waits for the rest, which the source then
    // tells the view about as records appended.
    virtual bool complete() const { return true; }
    virtual void read_all() const {}
};

// A table held in memory, for views that are not bound to a dataset.
class MemoryRows : public RowSource {
public:
    explicit MemoryRows(std::vector<FieldInfo> fields) : fields_(std::move(fields)) {}
    MemoryRows& add(std::vector<rtl::Variant> row);

    std::vector<FieldInfo> fields() const override { return fields_; }
    int record_count() const override { return static_cast<int>(rows_.size()); }
    rtl::Variant value(int record, int field) const override;

private:
    std::vector<FieldInfo> fields_;
    std::vector<std::vector<rtl::Variant>> rows_;
};

}  // namespace grid
