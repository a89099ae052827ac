/*
 * Checks how numbers become text, either through a mask or in a general form. FormatFloat rounds
 * on decimal digits and then picks the mask section by the rounded value, while FloatToStr writes
 * at most fifteen significant digits. Calls without settings use the current default, comma for
 * decimals and dot for thousands, which a ScopedFormatSettings replaces until it leaves scope.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/rtl/format.hpp"

using namespace rtl;

namespace {

struct MaskCase {
    const char* mask;
    double value;
    const char* expected;
};

}  // namespace

// pt-BR: "," decimal, "." thousands.
TEST(FormatFloat, DelphiMasksWithPtBrSeparators) {
    // Sections split by semicolons serve positive, negative and zero values. With
    // "#,##0.00;(#,##0.00);zero", -5 takes the second section and gets no minus of its own, giving
    // "(5,00)"; when the second section is empty, the first is used with a minus, giving "-5,00".
    // Digits beyond the mask's places are kept, so "00" prints 123 in full.
    const MaskCase cases[] = {
        {",0.00", 1234.5, "1.234,50"},
        {",0.00", 1234567.891, "1.234.567,89"},
        {",0.00", 0, "0,00"},
        {",0.00", -1234.5, "-1.234,50"},
        {",0.00", 999.995, "1.000,00"},
        {"###,###,##0.000", 1234567.8915, "1.234.567,892"},
        {"###,###,##0.000", 0.5, "0,500"},
        {"###,###,##0.000", 1234567890123.0, "1.234.567.890.123,000"},
        {" ,0.000;- ,0.000", 1234.5, " 1.234,500"},
        {" ,0.000;- ,0.000", -1234.5, "- 1.234,500"},
        {" ,0.000;- ,0.000", 0, " 0,000"},
        {"00", 5, "05"},
        {"00", 123, "123"},
        {"00", 4.5, "05"},
        {"00", -4.5, "-05"},
        {",0.000", 12.3456, "12,346"},
        {"0.##", 1, "1"},
        {"0.##", 1.5, "1,5"},
        {"#.##", 0.5, ",5"},
        {"#,##0.00;(#,##0.00);zero", -5, "(5,00)"},
        {"#,##0.00;(#,##0.00);zero", 0, "zero"},
        {"#,##0.00;;zero", -5, "-5,00"},
        {"\"R$ \"#,##0.00", 1234.5, "R$ 1.234,50"},
        {"'Total: '0", 7, "Total: 7"},
        {"00-00", 1234, "12-34"},
        {"Total:,0", 12345, "Total:12.345"},
        {"###,###0.000", 1234567.5, "1.234.567,500"},
        {"###,##0.#", 12.25, "12,3"},
        {"###,##0.#", 12, "12"},
        {"#,###,###,##0.00", -9876543.214, "-9.876.543,21"},
        {"", 1234.5, "1234,5"},
    };
    for (const auto& c : cases) {
        // Several rows share a mask, so the trace carries the value as well.
        SCOPED_TRACE(std::string(c.mask) + " with " + std::to_string(c.value));
        EXPECT_EQ(FormatFloat(c.mask, c.value), c.expected);
    }
}

// Rounding works on the decimal digits, half away from zero, so values whose
// double lies just below the tie still round up as the user reads them.
TEST(FormatFloat, RoundsHalfAwayFromZeroOnDecimalDigits) {
    // 0.125 and 2.5 are exact in binary, so they are true ties: rounding to even would give 0,12
    // and 2, where 0,13 and 3 are expected.
    const MaskCase cases[] = {
        {"0.00", 1.005, "1,01"},   {"0.00", 2.675, "2,68"},   {"0.00", 0.125, "0,13"},
        {"0.00", -0.125, "-0,13"}, {"0", 0.5, "1"},            {"0", 2.5, "3"},
        {"0", -2.5, "-3"},         {"0.00", 0.1 + 0.2, "0,30"}, {"0.000", 1.0005, "1,001"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.mask) + " with " + std::to_string(c.value));
        EXPECT_EQ(FormatFloat(c.mask, c.value), c.expected);
    }
}

TEST(FormatFloat, ValueRoundingToZeroUsesZeroSectionWithoutSign) {
    EXPECT_EQ(FormatFloat("0.00", -0.001), "0,00");
    EXPECT_EQ(FormatFloat("0.00;(0.00);-", -0.001), "-");
    // 0.004 is positive, but at two places it rounds to 0.00, so the third section is used.
    // Choosing the section before rounding would print "0,00".
    EXPECT_EQ(FormatFloat("0.00;(0.00);-", 0.004), "-");
    EXPECT_EQ(FormatFloat("0.00", -0.0), "0,00");
}

TEST(FormatFloat, ExplicitAndScopedSettings) {
    const FormatSettings invariant = FormatSettings::Invariant();
    EXPECT_EQ(FormatFloat(",0.00", 1234.5, invariant), "1,234.50");
    EXPECT_EQ(FloatToStr(2.5, invariant), "2.5");
    {
        // The braces end the override before the last check, which expects the comma settings
        // back.
        ScopedFormatSettings scoped(invariant);
        EXPECT_EQ(FormatFloat(",0.00", 1234.5), "1,234.50");
    }
    EXPECT_EQ(FormatFloat(",0.00", 1234.5), "1.234,50");
}

TEST(FloatToStr, ShortestFormWithFifteenDigits) {
    // Sixteen digits do not fit, so 1234567890123456 is rounded to fifteen and takes an exponent,
    // while 123456789012345 still prints in full. On the small side 0.00001 stays plain and 1e-7
    // takes an exponent.
    const struct {
        double value;
        const char* expected;
    } cases[] = {
        {1234.5, "1234,5"},     {0.1 + 0.2, "0,3"},     {100, "100"},
        {-0.75, "-0,75"},       {0, "0"},               {1e20, "1E20"},
        {1e-7, "1E-7"},         {-2.5e-6, "-2,5E-6"},   {0.00001, "0,00001"},
        {123456789012345.0, "123456789012345"},
        {1234567890123456.0, "1,23456789012346E15"},
        {1.0 / 3, "0,333333333333333"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(FloatToStr(c.value), c.expected);
    }
    EXPECT_EQ(FloatToStr(std::nan("")), "NAN");
    // Infinity has no digits to lay out, so the mask is passed over.
    EXPECT_EQ(FormatFloat("0.00", -INFINITY), "-INF");
}

TEST(FloatToStrF, FixedAndNumber) {
    EXPECT_EQ(FloatToStrF(1234.567, FloatFormat::Fixed, 15, 2), "1234,57");
    EXPECT_EQ(FloatToStrF(1234.567, FloatFormat::Number, 15, 2), "1.234,57");
    EXPECT_EQ(FloatToStrF(1234.567, FloatFormat::Number, 15, 0), "1.235");
    // In General form the 4 counts significant digits, so 1234.567 becomes 1235; in the Fixed and
    // Number calls the last argument sets the decimals.
    EXPECT_EQ(FloatToStrF(1234.567, FloatFormat::General, 4, 0), "1235");
}
