/*
 * Builds, converts, compares and prints the dynamically typed Variant. The type tag decides which
 * alternative of the shared storage is read, so the factories construct a value with a plain
 * constructor and then replace the tag, which leaves the stored alternative unchanged. Conversions
 * switch on the tag and return from the case that succeeds; whatever falls out of the switch ends
 * in one throwing helper. The overloads without settings forward to those that take them, using
 * the current global format settings. Equality and text output are built on these same
 * conversions.
 */
#include "platform/rtl/variant.hpp"

#include <cmath>
#include <limits>
#include <ostream>

#include "platform/rtl/convert.hpp"
#include "platform/rtl/decimal_number.hpp"
#include "platform/rtl/exceptions.hpp"
#include "platform/rtl/format.hpp"

namespace rtl {
namespace {

// Currency is a 64-bit integer counting ten-thousandths, so 1.5 is held as 15000.
constexpr double kCurrencyScale = 10000.0;

// Float to integer as Delphi's variants do: to the nearest, ties to even.
bool float_to_int(double v, std::int64_t& out) {
    // The limit lies a little under 2^63 (about 9.223e18), because casting a double outside the
    // int64 range is undefined. NaN and the infinities are refused too, and out is left untouched.
    if (!std::isfinite(v) || std::fabs(v) >= 9.2e18) return false;
    // nearbyint follows the current rounding mode, by default ties to even: 2.5 gives 2 and 3.5
    // gives 4.
    out = static_cast<std::int64_t>(std::nearbyint(v));
    return true;
}

// Exact text of a scaled currency: integer part, then up to 4 decimals
// without trailing zeros ("1,5", "-0,0001", "12").
std::string currency_text(std::int64_t scaled, const FormatSettings& fs) {
    const bool negative = scaled < 0;
    // Negating in unsigned arithmetic keeps the lowest int64 valid, since its magnitude, 2^63,
    // does not fit in a signed value.
    const std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(scaled)
                                             : static_cast<std::uint64_t>(scaled);
    std::string out = negative ? "-" : "";
    out += std::to_string(magnitude / 10000);
    std::string frac = std::to_string(magnitude % 10000);
    // The remainder needs its leading zeros back before trailing ones are dropped: for -10500 the
    // remainder 500 becomes "0500", then "05", and the text is "-1,05" with a comma separator.
    frac.insert(0, 4 - frac.size(), '0');
    while (!frac.empty() && frac.back() == '0') frac.pop_back();
    if (!frac.empty()) out += fs.DecimalSeparator + frac;
    return out;
}

}  // namespace

const char* VarTypeName(VarType type) {
    switch (type) {
        case VarType::Empty: return "Empty";
        case VarType::Null: return "Null";
        case VarType::Integer: return "Integer";
        case VarType::Float: return "Double";
        case VarType::Currency: return "Currency";
        case VarType::String: return "String";
        case VarType::DateTime: return "Date";
        case VarType::Boolean: return "Boolean";
        case VarType::Blob: return "Blob";
    }
    return "Unknown";
}

// Values up to 2^63 - 1 stay exact as Integer. From 2^63 on they become Float, where a double
// keeps only about 15 to 17 significant digits.
void Variant::set_unsigned(unsigned long long value) {
    if (value <= static_cast<unsigned long long>(std::numeric_limits<std::int64_t>::max())) {
        type_ = VarType::Integer;
        data_ = static_cast<std::int64_t>(value);
    } else {
        type_ = VarType::Float;
        data_ = static_cast<double>(value);
    }
}

Variant Variant::Null() {
    Variant v;
    v.type_ = VarType::Null;
    return v;
}

Variant Variant::FromDateTime(TDateTime value) {
    // The constructor tags the value Float. Only the tag changes below, as DateTime also keeps its
    // number as a double.
    Variant v(value);
    v.type_ = VarType::DateTime;
    return v;
}

Variant Variant::FromCurrency(double value) {
    // 9.2e14 times 10000 is 9.2e18, which still fits in int64, so the scaling below cannot
    // overflow. NaN and the infinities are refused here as well.
    if (!std::isfinite(value) || std::fabs(value) >= 9.2e14)
        throw EConvertError("Value out of range for Currency: " + FloatToStr(value));
    // Rounded on the value's decimal digits (as FormatFloat does), so that
    // 1.00005 becomes 1.0001 although its double lies just below the tie;
    // above 1e11 with the further digits the fourth decimal needs.
    return FromCurrencyScaled(DecimalNumber::FromDouble(value, 4).Scaled(4));
}

// Takes the value already scaled and does not multiply again: 15000 means 1.5. The cast to long
// long selects one integer constructor whatever type int64_t names on the platform.
Variant Variant::FromCurrencyScaled(std::int64_t value_times_10000) {
    Variant v(static_cast<long long>(value_times_10000));
    v.type_ = VarType::Currency;
    return v;
}

Variant Variant::FromBlob(std::string bytes) {
    Variant v(std::move(bytes));
    v.type_ = VarType::Blob;
    return v;
}

namespace {
// A failed conversion reaches the clerk's error dialog as it stands, so it
// speaks of the kinds of value in Portuguese.
const char* NomeDoTipo(VarType type) {
    switch (type) {
        case VarType::Empty: return "vazio";
        case VarType::Null: return "nulo";
        case VarType::Integer: return "inteiro";
        case VarType::Float: return "número";
        case VarType::Currency: return "moeda";
        case VarType::String: return "texto";
        case VarType::DateTime: return "data";
        case VarType::Boolean: return "lógico";
        case VarType::Blob: return "binário";
    }
    return "desconhecido";
}
}  // namespace

// Declared noreturn, which lets the converting methods end with this call and no return value. A
// Null read as an integer gives "Valor do tipo nulo não pode ser convertido em inteiro."
void Variant::cast_error(VarType to) const {
    throw EVariantTypeCastError(std::string("Valor do tipo ") + NomeDoTipo(type_) +
                                " não pode ser convertido em " + NomeDoTipo(to) + ".");
}

std::int64_t Variant::as_int(const FormatSettings& fs) const {
    std::int64_t out = 0;
    switch (type_) {
        case VarType::Empty: return 0;
        case VarType::Integer: return std::get<std::int64_t>(data_);
        case VarType::Boolean: return std::get<std::int64_t>(data_) ? -1 : 0;
        case VarType::Currency: {
            // Goes through double to share the half-to-even rule: 25000 is 2.5 and reads as 2.
            if (float_to_int(static_cast<double>(std::get<std::int64_t>(data_)) / kCurrencyScale, out)) return out;
            break;
        }
        case VarType::Float:
        case VarType::DateTime:
            if (float_to_int(std::get<double>(data_), out)) return out;
            break;
        case VarType::String: {
            const auto& s = std::get<std::string>(data_);
            // The integer reading comes first so that long whole numbers keep every digit; a
            // double is exact only up to 2^53. Text with decimals then goes through the float
            // reading and is rounded.
            if (TryStrToInt(s, out)) return out;
            double d;
            if (TryStrToFloat(s, d, fs) && float_to_int(d, out)) return out;
            break;
        }
        default: break;
    }
    cast_error(VarType::Integer);
}

double Variant::as_float(const FormatSettings& fs) const {
    switch (type_) {
        case VarType::Empty: return 0;
        case VarType::Integer: return static_cast<double>(std::get<std::int64_t>(data_));
        // True is -1 here as in as_int, so in a comparison a true Boolean equals the number -1 and
        // not 1.
        case VarType::Boolean: return std::get<std::int64_t>(data_) ? -1 : 0;
        case VarType::Currency: return static_cast<double>(std::get<std::int64_t>(data_)) / kCurrencyScale;
        case VarType::Float:
        case VarType::DateTime: return std::get<double>(data_);
        case VarType::String: {
            double d;
            if (TryStrToFloat(std::get<std::string>(data_), d, fs)) return d;
            break;
        }
        default: break;
    }
    cast_error(VarType::Float);
}

std::string Variant::as_string(const FormatSettings& fs) const {
    switch (type_) {
        case VarType::Empty: return {};
        case VarType::Integer: return std::to_string(std::get<std::int64_t>(data_));
        case VarType::Boolean: return std::get<std::int64_t>(data_) ? "True" : "False";
        case VarType::Currency: return currency_text(std::get<std::int64_t>(data_), fs);
        case VarType::Float: return FloatToStr(std::get<double>(data_), fs);
        case VarType::DateTime: return DateTimeToStr(std::get<double>(data_), fs);
        case VarType::String:
        // A Blob's bytes are returned unchanged, with no check that they are text.
        case VarType::Blob: return std::get<std::string>(data_);
        default: break;
    }
    cast_error(VarType::String);
}

TDateTime Variant::as_datetime(const FormatSettings& fs) const {
    switch (type_) {
        case VarType::String: {
            TDateTime t;
            if (TryStrToDateTime(std::get<std::string>(data_), t, fs)) return t;
            break;
        }
        case VarType::Null:
        // Null and Blob leave the switch here so that the error names a date; through as_float it
        // would name a number.
        case VarType::Blob: break;
        // The other types read as a day count, so Empty becomes day 0 and the Integer 2 becomes
        // day 2.
        default: return as_float(fs);
    }
    cast_error(VarType::DateTime);
}

bool Variant::as_bool(const FormatSettings& fs) const {
    switch (type_) {
        case VarType::Empty: return false;
        case VarType::Integer:
        case VarType::Boolean:
        // Currency is tested on its scaled integer, so even 0.0001 counts as true.
        case VarType::Currency: return std::get<std::int64_t>(data_) != 0;
        case VarType::Float:
        case VarType::DateTime: return std::get<double>(data_) != 0;
        case VarType::String: {
            const auto& s = std::get<std::string>(data_);
            double d;
            // Numbers are tried before words: "0" is false and any other number is true. Only text
            // that is no number reaches TryStrToBool.
            if (TryStrToFloat(s, d, fs)) return d != 0;
            bool b;
            if (TryStrToBool(s, b)) return b;
            break;
        }
        default: break;
    }
    cast_error(VarType::Boolean);
}

double Variant::as_currency() const {
    return static_cast<double>(currency_scaled()) / kCurrencyScale;
}

std::int64_t Variant::currency_scaled() const {
    if (type_ == VarType::Currency) return std::get<std::int64_t>(data_);
    // Recurses once, because FromCurrency returns a Currency value that the line above answers.
    // Text is read with the global format settings, and a number beyond the Currency range throws
    // EConvertError.
    return FromCurrency(as_float()).currency_scaled();
}

// The reference points into this Variant, so it must not be used after the Variant is changed or
// destroyed. Empty throws here, unlike in the conversions.
const std::string& Variant::blob() const {
    if (type_ != VarType::Blob && type_ != VarType::String) cast_error(VarType::Blob);
    return std::get<std::string>(data_);
}

std::int64_t Variant::as_int() const { return as_int(GetFormatSettings()); }
double Variant::as_float() const { return as_float(GetFormatSettings()); }
std::string Variant::as_string() const { return as_string(GetFormatSettings()); }
TDateTime Variant::as_datetime() const { return as_datetime(GetFormatSettings()); }
bool Variant::as_bool() const { return as_bool(GetFormatSettings()); }

namespace {

bool is_number_like(VarType t) {
    return t == VarType::Integer || t == VarType::Float || t == VarType::Currency ||
           t == VarType::DateTime || t == VarType::Boolean;
}

bool is_text_like(VarType t) { return t == VarType::String || t == VarType::Blob; }

}  // namespace

bool operator==(const Variant& a, const Variant& b) {
    const VarType ta = a.type(), tb = b.type();
    // Settled first, since as_float would read Empty as 0 and throw on Null. Empty and Null are
    // unequal to each other.
    if (ta == VarType::Empty || tb == VarType::Empty || ta == VarType::Null || tb == VarType::Null)
        return ta == tb;
    if (is_text_like(ta) && is_text_like(tb)) return a.blob() == b.blob();
    if (ta == VarType::Currency && tb == VarType::Currency)
        return a.currency_scaled() == b.currency_scaled();
    // Compared as integers because 2^53 and 2^53 + 1 become the same double.
    if (ta == VarType::Integer && tb == VarType::Integer) return a.as_int() == b.as_int();
    if (is_number_like(ta) && is_number_like(tb)) return a.as_float() == b.as_float();
    // A text against a number: equal when the text reads as that number.
    const Variant& text = is_text_like(ta) ? a : b;
    // Exactly one side is text-like by now, as the pairs of two texts and two numbers have
    // returned above.
    const Variant& number = is_text_like(ta) ? b : a;
    double d;
    // A Blob never equals a number, even when its bytes spell one.
    if (text.type() != VarType::String || !TryStrToFloat(text.blob(), d)) return false;
    return d == number.as_float();
}

std::ostream& operator<<(std::ostream& os, const Variant& v) {
    os << VarTypeName(v.type());
    switch (v.type()) {
        case VarType::Empty:
        case VarType::Null: return os;
        case VarType::String: return os << "(\"" << v.blob() << "\")";
        case VarType::Blob: return os << "(" << v.blob().size() << " bytes)";
        // Invariant settings keep the printed form independent of the user's separators and date
        // format.
        default: return os << "(" << v.as_string(FormatSettings::Invariant()) << ")";
    }
}

std::string VarToStr(const Variant& v, const FormatSettings& fs) {
    // as_string throws on Null, so Null is answered before it; Empty already converts to "".
    return v.is_null() ? std::string() : v.as_string(fs);
}
std::string VarToStr(const Variant& v) { return VarToStr(v, GetFormatSettings()); }
bool VarIsNull(const Variant& v) { return v.is_null(); }
bool VarIsEmpty(const Variant& v) { return v.is_empty(); }
bool VarIsClear(const Variant& v) { return v.is_clear(); }
bool VarIsFloat(const Variant& v) {
    return v.type() == VarType::Float || v.type() == VarType::Currency;
}
bool VarIsOrdinal(const Variant& v) {
    return v.type() == VarType::Integer || v.type() == VarType::Boolean;
}
bool VarIsNumeric(const Variant& v) { return VarIsOrdinal(v) || VarIsFloat(v); }
bool VarIsStr(const Variant& v) { return v.type() == VarType::String; }

}  // namespace rtl
