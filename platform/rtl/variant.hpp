#pragma once
// A dynamically typed value as a field, parameter or setting holds it.
// Empty (unassigned) and Null differ: Empty is "never set", Null is the
// database's NULL. Conversions follow the Delphi rules the application code
// was written against; a conversion that cannot succeed throws
// EVariantTypeCastError (an EConvertError) naming both types.
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
#include <variant>

#include "platform/rtl/datetime.hpp"
#include "platform/rtl/format_settings.hpp"

namespace rtl {

enum class VarType { Empty, Null, Integer, Float, Currency, String, DateTime, Boolean, Blob };

// "Empty", "Null", "Integer", ... for messages.
const char* VarTypeName(VarType type);

class Variant {
public:
    Variant() = default;  // Empty
    Variant(int value) : type_(VarType::Integer), data_(std::int64_t{value}) {}
    Variant(long value) : type_(VarType::Integer), data_(std::int64_t{value}) {}
    Variant(long long value) : type_(VarType::Integer), data_(std::int64_t{value}) {}
    // Unsigned counts (sizes) stay integers while they fit, else become Float.
    Variant(unsigned int value) : type_(VarType::Integer), data_(std::int64_t{value}) {}
    Variant(unsigned long value) { set_unsigned(value); }
    Variant(unsigned long long value) { set_unsigned(value); }
    Variant(double value) : type_(VarType::Float), data_(value) {}
    // A character is a one-character string, as Delphi's Char in a variant.
    Variant(char value) : type_(VarType::String), data_(std::string(1, value)) {}
    Variant(bool value) : type_(VarType::Boolean), data_(std::int64_t{value ? 1 : 0}) {}
    Variant(const char* value) : type_(VarType::String), data_(std::string(value)) {}
    Variant(std::string value) : type_(VarType::String), data_(std::move(value)) {}
    Variant(std::string_view value) : type_(VarType::String), data_(std::string(value)) {}

    static Variant Null();
    static Variant FromDateTime(TDateTime value);
    // Rounded half away from zero to 4 decimals, kept as value * 10000.
    static Variant FromCurrency(double value);
    static Variant FromCurrencyScaled(std::int64_t value_times_10000);
    static Variant FromBlob(std::string bytes);

    VarType type() const { return type_; }
    bool is_empty() const { return type_ == VarType::Empty; }
    bool is_null() const { return type_ == VarType::Null; }
    // Empty or Null: no value to show.
    bool is_clear() const { return is_empty() || is_null(); }

    // Conversions. Empty reads as 0 / "" / false / 0.0 (day 0); Null throws.
    // Float to integer rounds half to even (Delphi's variant rule); a string
    // reads through StrToInt/StrToFloat/StrToDateTime/StrToBool; true reads
    // as -1 when taken as an integer, as Delphi does.
    std::int64_t as_int() const;
    double as_float() const;
    double as_currency() const;
    std::int64_t currency_scaled() const;  // value * 10000
    std::string as_string() const;
    TDateTime as_datetime() const;
    bool as_bool() const;
    // Bytes of a Blob or String value; other types throw.
    const std::string& blob() const;

    // With explicit format settings (decimal separator, date format ...).
    std::int64_t as_int(const FormatSettings& fs) const;
    double as_float(const FormatSettings& fs) const;
    std::string as_string(const FormatSettings& fs) const;
    TDateTime as_datetime(const FormatSettings& fs) const;
    bool as_bool(const FormatSettings& fs) const;

    // Value equality: Null equals Null; the numeric types (Integer, Float,
    // Currency, DateTime, Boolean) compare as numbers; a string against a
    // number compares as a number when the text reads as one, else unequal;
    // Empty equals only Empty. Never throws.
    friend bool operator==(const Variant& a, const Variant& b);

private:
    VarType type_ = VarType::Empty;
    // Integer, Boolean (0/1), Currency (scaled) -> int64; Float, DateTime ->
    // double; String, Blob -> string.
    std::variant<std::monostate, std::int64_t, double, std::string> data_;

    [[noreturn]] void cast_error(VarType to) const;
    void set_unsigned(unsigned long long value);
};

// "Integer(5)", "String(\"x\")", "Null" ...: readable test failures and logs.
std::ostream& operator<<(std::ostream& os, const Variant& v);

std::string VarToStr(const Variant& v);  // Null and Empty -> ""
std::string VarToStr(const Variant& v, const FormatSettings& fs);
bool VarIsNull(const Variant& v);
bool VarIsEmpty(const Variant& v);
bool VarIsClear(const Variant& v);  // Empty or Null
// Delphi counts Boolean as ordinal, so as numeric too.
bool VarIsNumeric(const Variant& v);  // Integer, Float, Currency, Boolean
bool VarIsStr(const Variant& v);
bool VarIsFloat(const Variant& v);  // Float or Currency (Delphi: DateTime is not)
bool VarIsOrdinal(const Variant& v);  // Integer or Boolean

}  // namespace rtl
