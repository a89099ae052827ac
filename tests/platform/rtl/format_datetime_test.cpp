/*
 * Checks how a mask turns a moment into text. The table runs its masks against one shared sample,
 * so the results differ only through the mask; the later tests cover separators taken from
 * settings and the rounding at the edge of a day.
 */
#include <gtest/gtest.h>

#include "platform/rtl/format.hpp"

using namespace rtl;

namespace {

// Thursday 5 March 2026, 14:07:09.045.
const TDateTime kSample = EncodeDateTime(2026, 3, 5, 14, 7, 9, 45);

}  // namespace

TEST(FormatDateTime, SpecifiersCaseInsensitive) {
    const struct {
        const char* mask;
        const char* expected;
    } cases[] = {
        {"DD", "05"},
        {"d", "5"},
        {"YY", "26"},
        {"YYYY", "2026"},
        {"DDMMYYYY", "05032026"},
        {"dd/mm/yyyy", "05/03/2026"},
        {"m/d/yy", "3/5/26"},
        {"hh:nn:ss", "14:07:09"},
        {"HH:MM", "14:07"},  // m right after h is minutes
        {"h:n:s.zzz", "14:7:9.045"},
        {"mmm", "mar"},
        {"MMMM", "março"},
        {"ddd", "qui"},
        {"dddd", "quinta-feira"},
        {"hh:nn am/pm", "02:07 pm"},
        {"h AM/PM", "2 PM"},
        {"h a/p", "2 p"},
        {"'Dia' dd", "Dia 05"},
        {"\"de\" mmmm \"de\" yyyy", "de março de 2026"},
        {"ddddd", "05/03/2026"},
        {"c", "05/03/2026 14:07:09"},
        {"t", "14:07"},
        {"tt", "14:07:09"},
        {"yyyymmddhhnnss", "20260305140709"},
    };
    for (const auto& c : cases) {
        // The trace names the mask, so a failure inside the loop can be tied to its row.
        SCOPED_TRACE(c.mask);
        EXPECT_EQ(FormatDateTime(c.mask, kSample), c.expected);
    }
}

TEST(FormatDateTime, SeparatorsComeFromSettings) {
    FormatSettings fs;
    fs.DateSeparator = '-';
    fs.TimeSeparator = '.';
    EXPECT_EQ(FormatDateTime("dd/mm/yyyy hh:nn", kSample, fs), "05-03-2026 14.07");
    // A quoted slash is plain text and stays a slash, though DateSeparator is a hyphen.
    EXPECT_EQ(FormatDateTime("dd'/'mm", kSample, fs), "05/03");
}

TEST(FormatDateTime, DateTimeToStrLeavesOutMidnightAndRoundsMilliseconds) {
    EXPECT_EQ(DateToStr(kSample), "05/03/2026");
    EXPECT_EQ(TimeToStr(kSample), "14:07:09");
    // DateOf drops the fraction, and a value without one prints as a date alone.
    EXPECT_EQ(DateTimeToStr(DateOf(kSample)), "05/03/2026");
    EXPECT_EQ(DateTimeToStr(kSample), "05/03/2026 14:07:09");
    // 23:59:59.9996 is the next midnight once rounded to a millisecond.
    const TDateTime almost = EncodeDate(2026, 12, 31) + (MSecsPerDay - 0.4) / MSecsPerDay;
    // The value lies 0.4 ms short of midnight. Rounding must happen before the parts are split, so
    // that the carry reaches day, month and year; rounding the milliseconds alone would leave the
    // date at 31/12/2026.
    EXPECT_EQ(FormatDateTime("dd/mm/yyyy hh:nn:ss.zzz", almost), "01/01/2027 00:00:00.000");
    // Before the epoch the fraction still counts from midnight.
    EXPECT_EQ(FormatDateTime("dd/mm/yyyy hh:nn", -1.25), "29/12/1899 06:00");
}
