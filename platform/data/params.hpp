#pragma once
// Statement parameters, bound by value through libpq (never pasted into the
// SQL text).
//
// How each value travels:
//   AsString / a string Value  -> text with no type: the server reads it as
//                                 whatever the context needs, as Oracle did
//                                 with text bound against a number or date;
//                                 an empty text is NULL, as in Oracle
//   AsInteger                  -> bigint
//   AsFloat / AsCurrency       -> numeric ("." as decimal mark, exact digits)
//   AsDateTime                 -> timestamp without time zone, in whole
//                                 seconds (milliseconds truncated)
//   AsBoolean                  -> boolean
//   AsBlob                     -> bytea, sent in binary
//   Clear / Null               -> NULL
#include <libpq-fe.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/field_type.hpp"
#include "platform/rtl/variant.hpp"

namespace data {

enum class ParamType { Unknown, Input, Output, InputOutput, Result };

class TParam {
public:
    TParam() = default;
    TParam(std::string name, ParamType kind = ParamType::Input) : Name(std::move(name)), Kind(kind) {}

    std::string Name;
    ParamType Kind = ParamType::Input;
    // Type the value is sent as; set by the typed setters, or by hand before
    // binding a Value.
    FieldType DataType = FieldType::Unknown;

    // Set once a value was given explicitly (any setter, Clear included); a
    // query with a master data source fills only the parameters not bound.
    bool Bound = false;

    const rtl::Variant& Value() const { return value_; }
    void Value(const rtl::Variant& v);
    bool IsNull() const { return value_.is_clear(); }
    void Clear();  // NULL

    std::string AsString() const { return rtl::VarToStr(value_); }
    void AsString(std::string_view v);
    double AsFloat() const { return value_.is_clear() ? 0.0 : value_.as_float(); }
    void AsFloat(double v);
    std::int64_t AsInteger() const { return value_.is_clear() ? 0 : value_.as_int(); }
    void AsInteger(std::int64_t v);
    double AsCurrency() const { return value_.is_clear() ? 0.0 : value_.as_currency(); }
    void AsCurrency(double v);
    rtl::TDateTime AsDateTime() const { return value_.is_clear() ? 0.0 : value_.as_datetime(); }
    void AsDateTime(rtl::TDateTime v);
    bool AsBoolean() const { return !value_.is_clear() && value_.as_bool(); }
    void AsBoolean(bool v);
    std::string AsBlob() const;
    void AsBlob(std::string bytes);

private:
    rtl::Variant value_;
};

class TParams {
public:
    TParams() = default;
    TParams(const TParams& other) { Assign(other); }
    TParams& operator=(const TParams& other) { if (this != &other) Assign(other); return *this; }

    int Count() const { return static_cast<int>(items_.size()); }
    TParam& operator[](int index) { return Items(index); }
    TParam& Items(int index);
    const TParam& Items(int index) const;
    // Case-insensitive. ParamByName throws EDatabaseError when missing.
    TParam* FindParam(std::string_view name);
    const TParam* FindParam(std::string_view name) const;
    TParam& ParamByName(std::string_view name);
    TParam& CreateParam(std::string name, ParamType kind = ParamType::Input,
                        FieldType type = FieldType::Unknown);
    void Clear() { items_.clear(); }
    // Copies names, kinds, types and values.
    void Assign(const TParams& other);
    // Values (and types) of the parameters of `other` whose names exist here.
    void AssignValues(const TParams& other);

private:
    std::vector<std::unique_ptr<TParam>> items_;
};

// The arrays libpq's parameter interface wants, built from a list of values.
class PgParamValues {
public:
    void Add(const TParam& param);
    int Count() const { return static_cast<int>(types_.size()); }
    const Oid* Types() const { return types_.data(); }
    const char* const* Values() const { return pointers_.data(); }
    const int* Lengths() const { return lengths_.data(); }
    const int* Formats() const { return formats_.data(); }
    void Finish();  // fixes the pointers once every value is added
    // Sends the untyped values as text instead.
    void TypeUnknownAsText();

private:
    std::vector<std::string> storage_;
    std::vector<bool> null_;
    std::vector<const char*> pointers_;
    std::vector<int> lengths_;
    std::vector<int> formats_;
    std::vector<Oid> types_;
};

// Text for a number sent to the server: shortest exact form, "." as decimal.
std::string NumberToSqlText(double value);
// "YYYY-MM-DD HH:MM:SS": milliseconds are cut off, never rounded.
std::string DateTimeToSqlText(rtl::TDateTime value);
// A list of values as the text of one array parameter ("{"1","2",NULL}"),
// which SQL casts and unnests (":LISTA::numeric[]"): however long the list,
// it is one bound value. nullopt is a NULL element, and so is an empty text,
// as an empty string parameter is NULL.
std::string SqlArrayText(const std::vector<std::optional<std::string>>& elements);

}  // namespace data
