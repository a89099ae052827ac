#pragma once
// A decimal number held as its digits: exact whatever its length, for values
// that must keep every digit typed (more than a double holds) and for
// rounding on decimal digits rather than on binary fractions.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace rtl {

class DecimalNumber {
public:
    DecimalNumber() = default;  // zero
    // From digit strings ('0'..'9' only; anything else throws EConvertError).
    // Leading zeros of the integer part are dropped; a zero is never negative.
    DecimalNumber(bool negative, std::string_view integer_digits, std::string_view fraction_digits);

    // The double's decimal digits rounded to `places` decimals, half away
    // from zero. Read with 15 significant digits, as a double is shown
    // everywhere (1.00005 is 1.0001 although its double lies below the tie),
    // but with as many more as reach the last place, up to the 17 a double
    // holds. NaN and infinities throw EConvertError.
    static DecimalNumber FromDouble(double value, int places);

    bool Negative() const { return negative_; }
    bool IsZero() const;
    // Integer part without leading zeros ("" when it is zero) and the
    // fraction's digits as held.
    const std::string& IntegerDigits() const { return integer_; }
    const std::string& FractionDigits() const { return fraction_; }

    // Exactly `places` decimals, rounded half away from zero.
    DecimalNumber Rounded(int places) const;

    // "-1234.50"; with a thousands separator "-1.234,50" style grouping. The
    // fraction is written as held; a zero integer part as "0".
    std::string ToString(char decimal_separator = '.', char thousands_separator = '\0') const;
    // The nearest double.
    double ToDouble() const;
    // The value times 10^places after rounding to places, as an integer.
    // Throws EConvertError when it does not fit.
    std::int64_t Scaled(int places) const;

private:
    bool negative_ = false;
    std::string integer_;
    std::string fraction_;
};

}  // namespace rtl
