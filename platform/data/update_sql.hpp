#pragma once
// The insert, modify and delete statements that write a dataset's rows back.
//
// :FIELD takes the row's new value, :OLD_FIELD its value before the change.
// A statement that holds only comments (or nothing) is a deliberate no-op and
// never reaches the server.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/data/field_type.hpp"
#include "platform/rtl/string_list.hpp"
#include "platform/rtl/variant.hpp"

namespace data {

class TDatabase;
enum class UpdateKind;

class TUpdateSQL {
public:
    rtl::TStringList InsertSQL;
    rtl::TStringList ModifySQL;
    rtl::TStringList DeleteSQL;

    rtl::TStringList& SQL(UpdateKind kind);

    // A parameter's value and type by name, or nothing when the dataset has
    // no such field (the parameter is then sent as NULL).
    using ValueSource =
        std::function<std::optional<std::pair<rtl::Variant, FieldType>>(std::string_view name)>;
    // Runs the statement of `kind`; returns the rows it touched (0 for a
    // no-op statement).
    long long Apply(TDatabase& database, UpdateKind kind, const ValueSource& values);

    // "A;B": the names after OLD_ in the modify and delete statements, the
    // columns that identify a row.
    std::string KeyFieldNames() const;

    // Counts statements actually sent; tests use it to prove a no-op.
    long long ExecutedCount() const { return executed_; }

private:
    long long executed_ = 0;
};

}  // namespace data
