/*
 * Turns the text PostgreSQL sends for a column value into a variant. FieldTypeForOid picks a field
 * type from the column's type OID, and PgTextToVariant switches on that type to reach the number,
 * date or bytea parser, so the two switches have to agree. The parsers keep no state between
 * calls, and text that cannot be read as a number or date ends in EConvertError.
 */
#include "platform/data/pg_values.hpp"

#include <charconv>
#include <cstdint>
#include <cmath>
#include <limits>
#include <string>

#include "platform/rtl/exceptions.hpp"

namespace data {

// Built-in type OIDs are fixed in PostgreSQL, so they can be compared as constants. One not
// listed, such as a user-defined enum, becomes String and its text passes through unchanged.
FieldType FieldTypeForOid(Oid oid) {
    switch (oid) {
        case 20: case 21: case 23: case 26:  // int8 int2 int4 oid
        case 700: case 701: case 790: case 1700:  // float4 float8 money numeric
            return FieldType::Float;
        case 16: return FieldType::Boolean;
        case 17: return FieldType::Blob;
        case 1082: case 1083: case 1114: case 1184: case 1266:  // date time timestamp timestamptz timetz
            return FieldType::DateTime;
        default: return FieldType::String;
    }
}

namespace {
constexpr double kPow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                             1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// Plain decimals ("-123.4500") with at most 15 significant digits: the digits
// and the power of ten are both exact doubles, so one division gives the
// correctly rounded value. Returns false for anything else.
bool simple_decimal(const char* p, int n, double& out) {
    int i = 0;
    bool negative = false;
    if (i < n && p[i] == '-') { negative = true; ++i; }
    std::uint64_t mantissa = 0;
    int digits = 0, scale = 0;
    bool point = false;
    if (i == n) return false;
    for (; i < n; ++i) {
        char c = p[i];
        if (c >= '0' && c <= '9') {
            // Leading zeros are not significant: "0.00123" counts 3 digits but has scale 5.
            // Fifteen digits stay below 2^53, so the mantissa converts exactly.
            if (digits > 0 || c != '0') ++digits;
            if (digits > 15) return false;
            mantissa = mantissa * 10 + static_cast<unsigned>(c - '0');
            if (point) ++scale;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            return false;
        }
    }
    // 1e22 is the largest power of ten a double holds exactly, and the last entry of kPow10.
    if (scale > 22) return false;
    // "-123.4500" arrives here as mantissa 1234500 and scale 4: 1234500 / 1e4 = 123.45, then
    // negated.
    double v = static_cast<double>(mantissa) / kPow10[scale];
    out = negative ? -v : v;
    return true;
}
}  // namespace

double PgTextToDouble(const char* text, int length) {
    double value = 0;
    if (simple_decimal(text, length, value)) return value;
    auto r = std::from_chars(text, text + length, value);
    if (r.ec == std::errc() && r.ptr == text + length) return value;
    std::string s(text, static_cast<size_t>(length));
    if (s == "NaN") return std::numeric_limits<double>::quiet_NaN();
    if (s == "Infinity") return std::numeric_limits<double>::infinity();
    if (s == "-Infinity") return -std::numeric_limits<double>::infinity();
    // money and other forms: keep digits, sign and the decimal point
    std::string cleaned;
    // Drops currency signs and group separators: "$1,234.56" becomes "1234.56". Text without
    // digits, the empty one included, then fails the parse and throws.
    for (char c : s)
        if ((c >= '0' && c <= '9') || c == '-' || c == '.') cleaned += c;
    r = std::from_chars(cleaned.data(), cleaned.data() + cleaned.size(), value);
    if (r.ec != std::errc()) throw rtl::EConvertError("'" + s + "' is not a valid floating point value");
    return value;
}

namespace {
int digits(const char* p, int n) {
    int v = 0;
    for (int i = 0; i < n; ++i) v = v * 10 + (p[i] - '0');
    return v;
}
// Days from 1970-01-01 (Howard Hinnant's civil algorithm).
long long days_from_civil(long long y, unsigned m, unsigned d) {
    // Years run from March, so a leap day falls at the end of its year and the month formula needs
    // no leap case. 2000-03-01 gives era 5 and doe 0: 5 * 146097 - 719468 = 11017.
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long long>(doe) - 719468;
}
constexpr long long kEpochOffset = 25569;  // 1970-01-01 as a day count from 1899-12-30

double time_part(const char* p, int n) {
    // HH:MM:SS[.ffffff]
    if (n < 8) throw rtl::EConvertError("'" + std::string(p, static_cast<size_t>(n)) + "' is not a valid time");
    double secs = digits(p, 2) * 3600.0 + digits(p + 3, 2) * 60.0 + digits(p + 6, 2);
    if (n > 9 && p[8] == '.') {
        double scale = 0.1;
        for (int i = 9; i < n && p[i] >= '0' && p[i] <= '9'; ++i, scale /= 10) secs += (p[i] - '0') * scale;
    }
    // The result is a fraction of a day: "12:30:00" is 45000 seconds, about 0.5208.
    return secs / 86400.0;
}
}  // namespace

rtl::TDateTime PgTextToDateTime(const char* text, int length) {
    if (length >= 10 && text[4] == '-' && text[7] == '-') {
        long long days = days_from_civil(digits(text, 4), static_cast<unsigned>(digits(text + 5, 2)),
                                         static_cast<unsigned>(digits(text + 8, 2))) + kEpochOffset;
        double t = 0;
        if (length >= 19 && text[10] == ' ') {
            // Stops at the first character that is neither digit nor point, so a zone suffix such
            // as "+02" is left out and the time stays as the server printed it.
            int n = 8;
            while (11 + n < length && ((text[11 + n] >= '0' && text[11 + n] <= '9') || text[11 + n] == '.')) ++n;
            t = time_part(text + 11, n);
        }
        // The digits of a BC date read just like an AD one, so the suffix has to be refused before
        // a day count is returned.
        if (length > 10 && text[length - 3] == ' ' && text[length - 2] == 'B' && text[length - 1] == 'C')
            throw rtl::EConvertError("'" + std::string(text, static_cast<size_t>(length)) + "' is out of range");
        // Before the epoch the fraction still counts forward from midnight.
        return days < 0 ? static_cast<double>(days) - t : static_cast<double>(days) + t;
    }
    // A bare time is a fraction of day 0: "18:00:00" gives 0.75.
    if (length >= 8 && text[2] == ':') return time_part(text, length);
    if (std::string(text, static_cast<size_t>(length)) == "infinity") return 2958465.0;     // 9999-12-31
    if (std::string(text, static_cast<size_t>(length)) == "-infinity") return -693593.0;    // 0001-01-01
    throw rtl::EConvertError("'" + std::string(text, static_cast<size_t>(length)) + "' is not a valid date and time");
}

std::string PgByteaToBytes(const char* text, int length) {
    if (length >= 2 && text[0] == '\\' && text[1] == 'x') {
        std::string out;
        out.reserve(static_cast<size_t>((length - 2) / 2));
        auto hex = [](char c) -> int {
            if (c >= '0' && c <= '9') return c - '0';
            if (c >= 'a' && c <= 'f') return c - 'a' + 10;
            if (c >= 'A' && c <= 'F') return c - 'A' + 10;
            return 0;
        };
        for (int i = 2; i + 1 < length; i += 2) out += static_cast<char>(hex(text[i]) * 16 + hex(text[i + 1]));
        return out;
    }
    // Text without the \x prefix is taken as bytea's escape form. PQunescapeBytea allocates its
    // result, which PQfreemem releases after the copy; n carries the length because the bytes may
    // include zeros.
    size_t n = 0;
    unsigned char* raw = PQunescapeBytea(reinterpret_cast<const unsigned char*>(text), &n);
    std::string out(reinterpret_cast<char*>(raw), n);
    PQfreemem(raw);
    return out;
}

// NULL is not recognised here: PQgetvalue gives empty text for it, which would come out as false
// for Boolean and as EConvertError for Float, so it has to be told apart beforehand.
rtl::Variant PgTextToVariant(FieldType type, const char* text, int length) {
    switch (type) {
        case FieldType::Float: return rtl::Variant(PgTextToDouble(text, length));
        case FieldType::Boolean: return rtl::Variant(length > 0 && (text[0] == 't' || text[0] == 'T'));
        case FieldType::DateTime: return rtl::Variant::FromDateTime(PgTextToDateTime(text, length));
        case FieldType::Blob: return rtl::Variant::FromBlob(PgByteaToBytes(text, length));
        default: return rtl::Variant(std::string_view(text, static_cast<size_t>(length)));
    }
}

}  // namespace data
