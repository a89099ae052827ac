/*
 * Checks how text becomes numbers, dates, times and booleans, and what happens when it cannot. The
 * default settings use a decimal comma and day/month/year order; a few calls pass the invariant
 * settings to show that the separators come from there. Accepted texts are paired with their
 * values, while refused texts must raise EConvertError and, where the Try and Def forms are
 * tested, leave the output untouched or return the fallback. The date tests run under a fixed
 * clock because short dates are completed from the current day.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "platform/rtl/convert.hpp"
#include "platform/rtl/exceptions.hpp"

using namespace rtl;

TEST(StrToFloat, ReadsWithTheSettingsDecimalSeparator) {
    // Surrounding blanks are ignored, and digits may be missing on one side of the separator: ",5"
    // is 0.5 and "7," is 7.
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"12,5", 12.5}, {" 12,5 ", 12.5}, {"-0,5", -0.5}, {",5", 0.5},
        {"7,", 7},      {"+3", 3},        {"1E3", 1000},  {"2,5e-2", 0.025},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_DOUBLE_EQ(StrToFloat(c.text), c.value);
    }
    EXPECT_DOUBLE_EQ(StrToFloat("12.5", FormatSettings::Invariant()), 12.5);
}

TEST(StrToFloat, RejectsWhatDelphiRejects) {
    // A dot is refused both as decimal and as thousands separator, so "12.5" never turns silently
    // into 125. A lone separator or sign and an exponent without digits fail as well.
    for (const char* bad : {"12.5", "1.234,5", "abc", "", "  ", "-", ",", "1,2,3", "12,5x", "1E",
                            "R$ 5"}) {
        SCOPED_TRACE(bad);
        // A value no parse would produce here, so any write to out on failure is noticed.
        double out = 99;
        EXPECT_FALSE(TryStrToFloat(bad, out));
        EXPECT_EQ(out, 99);
        EXPECT_EQ(StrToFloatDef(bad, 7), 7);
        EXPECT_THROW(StrToFloat(bad), EConvertError);
    }
    try {
        StrToFloat("12.5");
        // FAIL returns from the test instead of throwing, so the catch below cannot swallow it.
        FAIL();
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), "'12.5' is not a valid floating point value");
    }
}

TEST(StrToInt, DecimalAndHexWithRangeCheck) {
    EXPECT_EQ(StrToInt("42"), 42);
    EXPECT_EQ(StrToInt(" -7"), -7);
    EXPECT_EQ(StrToInt("$FF"), 255);
    EXPECT_EQ(StrToInt("0x10"), 16);
    EXPECT_EQ(StrToInt("-9223372036854775808"), INT64_MIN);
    // Blanks are accepted in front, as in " -7", but not behind, as in "12 ". 9223372036854775808
    // is one above the 64-bit maximum and must be refused, not wrapped; the matching negative
    // number is still in range.
    for (const char* bad : {"4,2", "12 ", "", "-", "abc", "9223372036854775808", "1e3"}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(StrToIntDef(bad, -1), -1);
        EXPECT_THROW(StrToInt(bad), EConvertError);
    }
    try {
        StrToInt("x1");
        FAIL();
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), "'x1' is not a valid integer value");
    }
}

class StrToDateTest : public ::testing::Test {
protected:
    // "Today" is fixed so two-digit years and day/month-only input are known.
    ScopedClock clock_{std::make_shared<FixedClock>(EncodeDate(2026, 12, 17))};
};

// Two-digit years fall in the hundred years that start 50 before the clock's year. With 2026 that
// is 1976 to 2075, so 76 becomes 1976 and 75 becomes 2075. A text without a year, such as "5/3",
// takes 2026.
TEST_F(StrToDateTest, ReadsShortDateOrderAndTwoDigitYears) {
    const struct {
        const char* text;
        TDateTime value;
    } cases[] = {
        {"17/12/2026", EncodeDate(2026, 12, 17)},
        {"1/2/2026", EncodeDate(2026, 2, 1)},
        {" 01/02/2026 ", EncodeDate(2026, 2, 1)},
        {"17/12/26", EncodeDate(2026, 12, 17)},
        {"17/12/76", EncodeDate(1976, 12, 17)},
        {"17/12/75", EncodeDate(2075, 12, 17)},
        {"5/3", EncodeDate(2026, 3, 5)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(StrToDate(c.text), c.value);
    }
    FormatSettings iso = FormatSettings::Invariant();  // yyyy/mm/dd with '-'
    EXPECT_EQ(StrToDate("2026-12-17", iso), EncodeDate(2026, 12, 17));
}

TEST_F(StrToDateTest, InvalidDatesThrowConvertError) {
    // A day past the month's end is refused, not carried into March. Missing separators, trailing
    // text and a five-digit year fail too.
    for (const char* bad : {"31/02/2026", "17122026", "2026-12-17", "", "17/12/2026 x",
                            "aa/bb/cccc", "17/13/2026", "17/12/20261"}) {
        SCOPED_TRACE(bad);
        TDateTime out = 1;
        EXPECT_FALSE(TryStrToDate(bad, out));
        EXPECT_EQ(out, 1);
        EXPECT_THROW(StrToDate(bad), EConvertError);
    }
    try {
        StrToDate("31/02/2026");
        FAIL();
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), "'31/02/2026' is not a valid date");
    }
}

// Date and time are each optional in StrToDateTime: a date alone means midnight, and a time alone
// gives just the fraction of a day. A bare "14" is neither. Fractions of a second follow the
// decimal comma, so "1,5" seconds is 1 second and 500 ms.
TEST_F(StrToDateTest, DateTimeAndTimeAlone) {
    EXPECT_DOUBLE_EQ(StrToDateTime("17/12/2026 14:30"), EncodeDateTime(2026, 12, 17, 14, 30, 0, 0));
    EXPECT_DOUBLE_EQ(StrToDateTime("17/12/2026 14:30:15"),
                     EncodeDateTime(2026, 12, 17, 14, 30, 15, 0));
    EXPECT_DOUBLE_EQ(StrToDateTime("17/12/2026"), EncodeDate(2026, 12, 17));
    EXPECT_DOUBLE_EQ(StrToDateTime("14:30"), EncodeTime(14, 30, 0, 0));
    EXPECT_DOUBLE_EQ(StrToTime("2:05 PM"), EncodeTime(14, 5, 0, 0));
    EXPECT_DOUBLE_EQ(StrToTime("12:00:01,5"), EncodeTime(12, 0, 1, 500));
    for (const char* bad : {"17/12/2026 25:00", "14", "17/12/2026 14:30 x", "14:61"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(StrToDateTime(bad), EConvertError);
    }
}

// The words match in any case and with blanks around them; other text must read as a number, where
// anything but zero is true. "2,5" shows that the number follows the decimal comma.
TEST(StrToBool, TrueFalseOrNumbers) {
    EXPECT_TRUE(StrToBool("True"));
    EXPECT_TRUE(StrToBool(" TRUE "));
    EXPECT_FALSE(StrToBool("false"));
    EXPECT_TRUE(StrToBool("-1"));
    EXPECT_TRUE(StrToBool("2,5"));
    EXPECT_FALSE(StrToBool("0"));
    for (const char* bad : {"Sim", "", "T", "yes"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(StrToBool(bad), EConvertError);
        EXPECT_TRUE(StrToBoolDef(bad, true));
    }
    EXPECT_EQ(BoolToStr(true, true), "True");
    // Without the second argument the result is numeric, and "-1" is a text StrToBool reads back
    // as true.
    EXPECT_EQ(BoolToStr(true), "-1");
}
