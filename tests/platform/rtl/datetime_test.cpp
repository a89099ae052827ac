/*
 * Checks that a TDateTime is a count of days from 30 December 1899 with the time of day as its
 * fraction, and that the calendar helpers and the clock agree with that. The encoders build a
 * value from parts, the decoders and ToParts take it apart, and the round trip must be exact to
 * the millisecond. The clock test puts a FixedClock behind Now, Date and Time for as long as a
 * ScopedClock lives.
 */
#include <gtest/gtest.h>

#include "platform/rtl/datetime.hpp"
#include "platform/rtl/exceptions.hpp"

using namespace rtl;

TEST(DateTime, DayCountFromEpochWithTimeAsFraction) {
    EXPECT_EQ(EncodeDate(1899, 12, 30), 0);
    EXPECT_EQ(EncodeDate(2000, 1, 1), 36526);
    EXPECT_EQ(EncodeDate(2026, 12, 17), 46373);
    EXPECT_EQ(EncodeDate(1899, 12, 29), -1);
    EXPECT_DOUBLE_EQ(EncodeTime(3, 0, 0, 0), 0.125);
    // Before the epoch the fraction still counts forward from midnight: day -1 at 06:00 is written
    // -1.25, not -0.75.
    EXPECT_DOUBLE_EQ(EncodeDateTime(1899, 12, 29, 6, 0, 0, 0), -1.25);

    // Arithmetic in days: three hours after 22:30 is 01:30 the next day.
    const DateTimeParts later = ToParts(EncodeDateTime(2026, 12, 31, 22, 30, 0, 0) + 0.125);
    EXPECT_EQ(later, (DateTimeParts{2027, 1, 1, 1, 30, 0, 0}));

    int y, m, d, h, n, s, ms;
    const TDateTime t = EncodeDateTime(2024, 2, 29, 23, 59, 58, 999);
    DecodeDate(t, y, m, d);
    DecodeTime(t, h, n, s, ms);
    EXPECT_EQ((DateTimeParts{y, m, d, h, n, s, ms}), (DateTimeParts{2024, 2, 29, 23, 59, 58, 999}));
    EXPECT_EQ(FromParts(ToParts(t)), t);
}

TEST(DateTime, InvalidPartsThrowConvertError) {
    EXPECT_THROW(EncodeDate(2023, 2, 29), EConvertError);
    EXPECT_THROW(EncodeDate(2026, 13, 1), EConvertError);
    EXPECT_THROW(EncodeDate(2026, 4, 31), EConvertError);
    EXPECT_THROW(EncodeTime(24, 0, 0, 0), EConvertError);
    EXPECT_THROW(EncodeTime(12, 60, 0, 0), EConvertError);
    TDateTime out = 7;
    EXPECT_FALSE(TryEncodeDate(2026, 0, 1, out));
    // A failed try leaves the output as it was.
    EXPECT_EQ(out, 7);
}

TEST(DateTime, CalendarHelpers) {
    const TDateTime thu = EncodeDateTime(2026, 12, 17, 10, 0, 0, 0);
    EXPECT_EQ(DayOfWeek(thu), 5);
    EXPECT_EQ(DayOfWeek(EncodeDate(1899, 12, 30)), 7);  // Saturday
    EXPECT_EQ(DayOfWeek(EncodeDate(1899, 12, 24)), 1);  // Sunday, before the epoch
    EXPECT_EQ(DateOf(thu), EncodeDate(2026, 12, 17));
    EXPECT_DOUBLE_EQ(TimeOf(thu), EncodeTime(10, 0, 0, 0));

    // Month steps clamp the day and keep the time.
    EXPECT_EQ(IncMonth(EncodeDate(2024, 1, 31)), EncodeDate(2024, 2, 29));
    EXPECT_EQ(IncMonth(EncodeDate(2024, 3, 31), -1), EncodeDate(2024, 2, 29));
    // November plus 14 months passes two year ends: 2 reach January 2027, 12 more January 2028.
    EXPECT_EQ(IncMonth(EncodeDate(2026, 11, 15), 14), EncodeDate(2028, 1, 15));
    EXPECT_EQ(IncMonth(EncodeDate(2026, 1, 15), -13), EncodeDate(2024, 12, 15));
    EXPECT_DOUBLE_EQ(IncMonth(thu, 1), EncodeDateTime(2027, 1, 17, 10, 0, 0, 0));

    EXPECT_EQ(StartOfTheMonth(thu), EncodeDate(2026, 12, 1));
    EXPECT_EQ(ToParts(EndOfTheMonth(EncodeDate(2024, 2, 10))),
              (DateTimeParts{2024, 2, 29, 23, 59, 59, 999}));
    // The later date comes first and the count is still positive; the 15.5 days between them give
    // 15 whole days.
    EXPECT_EQ(DaysBetweenDates(EncodeDate(2026, 12, 17), EncodeDate(2026, 12, 1) + 0.5), 15);
}

TEST(Clock, FixedClockReplacesTheSystemClockForAScope) {
    const TDateTime fixed = EncodeDateTime(2026, 12, 17, 14, 30, 0, 0);
    {
        auto clock = std::make_shared<FixedClock>(fixed);
        ScopedClock scoped(clock);
        EXPECT_EQ(Now(), fixed);
        EXPECT_EQ(Date(), EncodeDate(2026, 12, 17));
        EXPECT_DOUBLE_EQ(Time(), EncodeTime(14, 30, 0, 0));
        // The test keeps its own pointer so it can move the installed clock: 14:30 plus half a day
        // is 02:30 on the 18th.
        clock->Advance(0.5);
        EXPECT_EQ(Date(), EncodeDate(2026, 12, 18));
    }
    // Back on the system clock: a current, plausible date.
    EXPECT_GT(YearOf(Now()), 2000);
    EXPECT_NE(Now(), fixed);
}
