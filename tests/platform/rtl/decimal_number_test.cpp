// Decimal numbers held as digits: a double read to the decimals asked for,
// rounding half away from zero on the digits, and values longer than a
// double holds kept exactly.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>

#include "platform/rtl/decimal_number.hpp"
#include "platform/rtl/exceptions.hpp"
#include "platform/rtl/variant.hpp"

using rtl::DecimalNumber;

namespace {

struct DoubleCase {
    double value;
    int places;
    const char* text;
};
// GoogleTest prints a parameter through this operator, so a failing row shows its expected text
// instead of raw bytes.
std::ostream& operator<<(std::ostream& os, const DoubleCase& c) { return os << c.text; }

class DecimalFromDouble : public testing::TestWithParam<DoubleCase> {};

// 1.005 is stored slightly below the tie, so rounding the binary value would give 1.00. The table
// expects 1.01, which needs the rounding to work on the decimal digits the double stands for.
TEST_P(DecimalFromDouble, ReadsTheDoubleToThePlacesAsked) {
    EXPECT_EQ(DecimalNumber::FromDouble(GetParam().value, GetParam().places).ToString(), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Table, DecimalFromDouble,
    testing::Values(DoubleCase{0, 2, "0.00"}, DoubleCase{1.005, 2, "1.01"}, DoubleCase{1.00005, 4, "1.0001"},
                    DoubleCase{-1.00005, 4, "-1.0001"}, DoubleCase{2.49995, 4, "2.5000"},
                    DoubleCase{-0.004, 0, "0"}, DoubleCase{999.995, 2, "1000.00"}, DoubleCase{1234.5, 0, "1235"},
                    // Beyond 15 significant digits, the digits a double still holds.
                    DoubleCase{12345678901234.56, 2, "12345678901234.56"},
                    DoubleCase{100000000000000.5, 4, "100000000000000.5000"},
                    DoubleCase{123456789012.3456, 4, "123456789012.3456"},
                    DoubleCase{1e20, 2, "100000000000000000000.00"}, DoubleCase{0.000123, 3, "0.000"}));

TEST(DecimalNumber, KeepsDigitsADoubleCannotAndRoundsOnThem) {
    // Sign, whole digits and decimals come in separately, and the leading zeros are dropped from
    // the text.
    const DecimalNumber n(true, "0012345678901234567", "895");
    EXPECT_EQ(n.ToString(), "-12345678901234567.895");
    // The first separator is the decimal one, the second the thousands one. The decimals 895 round
    // up to 90.
    EXPECT_EQ(n.Rounded(2).ToString(',', '.'), "-12.345.678.901.234.567,90");
    EXPECT_EQ(n.Rounded(0).ToString(), "-12345678901234568");
    // The carry runs through both parts: 99.995 goes up to 100.00 and gains a digit.
    EXPECT_EQ(DecimalNumber(false, "99", "995").Rounded(2).ToString(), "100.00");
    EXPECT_EQ(DecimalNumber(true, "0", "004").Rounded(2).ToString(), "0.00") << "no negative zero";
    // An empty whole part reads as zero, so this is 0.5, which rounds to 1.
    EXPECT_EQ(DecimalNumber(false, "", "5").Rounded(0).ToString(), "1");
    EXPECT_DOUBLE_EQ(DecimalNumber(false, "1234", "56").ToDouble(), 1234.56);
    EXPECT_THROW(DecimalNumber(false, "1a", ""), rtl::EConvertError);
    EXPECT_THROW(DecimalNumber::FromDouble(std::numeric_limits<double>::quiet_NaN(), 2), rtl::EConvertError);
}

TEST(DecimalNumber, ScaledFitsAnInt64OrRefuses) {
    EXPECT_EQ(DecimalNumber(false, "1", "23456").Scaled(4), 12346);
    // 9223372036854775807 is the largest value of an int64, and its negative fits too. The next
    // case is one unit higher and must throw instead of wrapping round.
    EXPECT_EQ(DecimalNumber(true, "922337203685477", "5807").Scaled(4), -9223372036854775807LL);
    EXPECT_THROW(DecimalNumber(false, "922337203685477", "5808").Scaled(4), rtl::EConvertError);
}

TEST(DecimalNumber, CurrencyKeepsTheFourthDecimalOfLargeAmounts) {
    // The amount times 10000 has no exact double, since doubles near 1e18 lie 128 apart.
    // Multiplying in floating point would lose the last digits, so the scaling has to go through
    // the decimal digits.
    EXPECT_EQ(rtl::Variant::FromCurrency(100000000000000.5).currency_scaled(), 1000000000000005000LL);
    EXPECT_EQ(rtl::Variant::FromCurrency(-100000000000000.5).currency_scaled(), -1000000000000005000LL);
    EXPECT_EQ(rtl::Variant::FromCurrency(123456789012.3456).currency_scaled(), 1234567890123456LL);
}

}  // namespace
