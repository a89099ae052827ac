/*
 * Holds a decimal number as digit strings and rounds it by carrying on the digits, so no binary
 * error enters. FromDouble prints the double to get its digits, builds the number through the
 * checking constructor and rounds it. Rounded is the shared step that FromDouble and Scaled rely
 * on. A zero integer part is held as an empty string and a zero has no minus sign, which IsZero,
 * ToString and the carry depend on.
 */
#include "platform/rtl/decimal_number.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

#include "platform/rtl/exceptions.hpp"

namespace rtl {

namespace {

constexpr int kShownDigits = 15;   // as a double is shown everywhere
constexpr int kDoubleDigits = 17;  // enough to tell any two doubles apart

// True for an empty string, so either half of a number may be left out.
bool all_digits(std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// "d.ddd…e±XX" of |value| with `digits` significant digits: the digits and
// the position of the decimal point counted from the first digit.
void scientific(double value, int digits, std::string& mantissa, int& point) {
    // Splits the printed form: 1234.5 with 15 digits prints as 1.23450000000000e+03, giving
    // mantissa 123450000000000 and point 4. For 0.05 the exponent is -2 and point is -1, meaning
    // one zero between the decimal point and the first digit.
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*e", digits - 1, std::fabs(value));
    const std::string_view s(buf);
    const auto e = s.find('e');
    mantissa.clear();
    for (std::size_t i = 0; i < e; ++i)
        if (s[i] != '.') mantissa.push_back(s[i]);
    int exponent = 0;
    // from_chars accepts a minus sign but not a plus, so the plus is skipped.
    std::from_chars(s.data() + e + 1 + (s[e + 1] == '+' ? 1 : 0), s.data() + s.size(), exponent);
    point = exponent + 1;
}

}  // namespace

DecimalNumber::DecimalNumber(bool negative, std::string_view integer_digits, std::string_view fraction_digits) {
    if (!all_digits(integer_digits) || !all_digits(fraction_digits))
        throw EConvertError("'" + std::string(integer_digits) + "." + std::string(fraction_digits) +
                            "' is not a valid decimal number");
    const auto first = integer_digits.find_first_not_of('0');
    integer_ = first == std::string_view::npos ? std::string() : std::string(integer_digits.substr(first));
    fraction_ = std::string(fraction_digits);
    // Set last, because IsZero reads the two digit strings assigned above.
    negative_ = negative && !IsZero();
}

DecimalNumber DecimalNumber::FromDouble(double value, int places) {
    if (!std::isfinite(value)) throw EConvertError("Invalid floating point operation");
    if (value == 0) return DecimalNumber().Rounded(places);
    std::string mantissa;
    int point = 0;
    // This first pass only finds where the decimal point lies, which decides how many digits are
    // worth asking for.
    scientific(value, kDoubleDigits, mantissa, point);
    // Integer digits plus wanted decimals, held between 15 and 17: 1234567890123.456 to 4 places
    // needs 13 + 4 = 17, while 1.5 to 2 places stays at 15.
    const int wanted = std::clamp(std::max(point, 0) + std::max(places, 0), kShownDigits, kDoubleDigits);
    // Sets point again too, since rounding to fewer digits can carry into a higher power of ten.
    scientific(value, wanted, mantissa, point);

    std::string integer, fraction;
    if (point <= 0) {
        fraction = std::string(static_cast<std::size_t>(-point), '0') + mantissa;
    } else if (point >= static_cast<int>(mantissa.size())) {
        // The number is longer than its known digits, so zeros fill the rest: 1e20 has point 21
        // and 17 digits, hence 4 zeros.
        integer = mantissa + std::string(static_cast<std::size_t>(point) - mantissa.size(), '0');
    } else {
        integer = mantissa.substr(0, static_cast<std::size_t>(point));
        fraction = mantissa.substr(static_cast<std::size_t>(point));
    }
    return DecimalNumber(value < 0, integer, fraction).Rounded(places);
}

bool DecimalNumber::IsZero() const {
    return integer_.empty() && fraction_.find_first_not_of('0') == std::string::npos;
}

// Negative places count as 0. A shorter fraction is padded with zeros, so the result has exactly
// the requested decimals.
DecimalNumber DecimalNumber::Rounded(int places) const {
    const std::size_t keep = static_cast<std::size_t>(std::max(places, 0));
    DecimalNumber out = *this;
    if (fraction_.size() <= keep) {
        out.fraction_.resize(keep, '0');
        return out;
    }
    // The first dropped digit alone decides, and the sign plays no part, which gives half away
    // from zero. Round from the full digits: 0.446 to one place is 0.4, but going through 0.45
    // would give 0.5.
    const bool up = fraction_[keep] >= '5';
    out.fraction_.resize(keep);
    if (up) {
        // Carry from the last kept decimal through the integer part.
        std::string digits = out.integer_ + out.fraction_;
        std::size_t i = digits.size();
        while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
        // All digits were 9, or there were none: 9.995 to 2 places turns 999 into 000, then 1000,
        // which splits into 10 and 00. With 0.5 to 0 places the empty string becomes 1.
        if (i == 0) digits.insert(digits.begin(), '1');
        else ++digits[i - 1];
        const std::size_t integer_length = digits.size() - keep;
        out.integer_ = digits.substr(0, integer_length);
        out.fraction_ = digits.substr(integer_length);
    }
    // Rounding may leave zero, so -0.004 to 2 places loses its minus sign.
    out.negative_ = negative_ && !out.IsZero();
    return out;
}

std::string DecimalNumber::ToString(char decimal_separator, char thousands_separator) const {
    std::string out;
    if (negative_) out.push_back('-');
    if (integer_.empty()) {
        out.push_back('0');
    } else {
        for (std::size_t i = 0; i < integer_.size(); ++i) {
            out.push_back(integer_[i]);
            const std::size_t rest = integer_.size() - 1 - i;
            // rest is the number of integer digits still to come: in 1234567 separators follow the
            // 1 (6 left) and the 4 (3 left). A null character turns grouping off.
            if (thousands_separator && rest > 0 && rest % 3 == 0) out.push_back(thousands_separator);
        }
    }
    if (!fraction_.empty()) {
        out.push_back(decimal_separator);
        out += fraction_;
    }
    return out;
}

double DecimalNumber::ToDouble() const {
    // A point and no grouping is the form from_chars reads, whatever the locale.
    const std::string text = ToString('.');
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error == std::errc::result_out_of_range)
        return negative_ ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
    return value == 0 ? 0.0 : value;
}

std::int64_t DecimalNumber::Scaled(int places) const {
    const DecimalNumber r = Rounded(places);
    // Exactly places decimals are present, so joining the halves multiplies by 10^places: 12.345
    // to 2 places is 12.35, then 1235.
    const std::string digits = r.integer_ + r.fraction_;
    constexpr std::string_view kMax = "9223372036854775807";
    const auto first = digits.find_first_not_of('0');
    const std::string_view significant =
        first == std::string::npos ? std::string_view() : std::string_view(digits).substr(first);
    // Checked before accumulating, so the loop below cannot overflow. Digit strings of equal
    // length compare in numeric order once leading zeros are gone. The limit applies to the
    // magnitude, so the lowest int64 value is refused as well.
    if (significant.size() > kMax.size() || (significant.size() == kMax.size() && significant > kMax))
        throw EConvertError("'" + ToString() + "' is out of range for a scaled integer");
    std::int64_t value = 0;
    for (char c : significant) value = value * 10 + (c - '0');
    return r.negative_ ? -value : value;
}

}  // namespace rtl
