#pragma once
// Date-time as a day count from 1899-12-30 with the time of day as the
// fraction, so "+ 0.125" is three hours later and subtracting two values
// gives days. Before the epoch the fraction still counts forwards from
// midnight: -1.25 is 1899-12-29 06:00.
#include <cstdint>
#include <memory>

namespace rtl {

using TDateTime = double;

constexpr double HoursPerDay = 24;
constexpr double MinsPerDay = 24 * 60;
constexpr double SecsPerDay = 24 * 60 * 60;
constexpr double MSecsPerDay = 24.0 * 60 * 60 * 1000;

// Civil calendar parts (proleptic Gregorian), month 1..12, day 1..31.
struct DateTimeParts {
    int year = 1899;
    int month = 12;
    int day = 30;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
    bool operator==(const DateTimeParts&) const = default;
};

bool IsLeapYear(int year);
int DaysInAMonth(int year, int month);
bool IsValidDate(int year, int month, int day);
bool IsValidTime(int hour, int minute, int second, int millisecond);

// Throw EConvertError on an invalid date or time.
TDateTime EncodeDate(int year, int month, int day);
TDateTime EncodeTime(int hour, int minute, int second, int millisecond);
TDateTime EncodeDateTime(int year, int month, int day, int hour, int minute, int second,
                         int millisecond);
bool TryEncodeDate(int year, int month, int day, TDateTime& result);
bool TryEncodeTime(int hour, int minute, int second, int millisecond, TDateTime& result);

// Rounded to the nearest millisecond (a carry into the next day included).
DateTimeParts ToParts(TDateTime value);
TDateTime FromParts(const DateTimeParts& parts);  // throws EConvertError when invalid
void DecodeDate(TDateTime value, int& year, int& month, int& day);
void DecodeTime(TDateTime value, int& hour, int& minute, int& second, int& millisecond);

TDateTime DateOf(TDateTime value);  // midnight of the same day
TDateTime TimeOf(TDateTime value);  // time of day only (fraction)
int YearOf(TDateTime value);
int MonthOf(TDateTime value);
int DayOf(TDateTime value);
// 1 = Sunday ... 7 = Saturday.
int DayOfWeek(TDateTime value);
// Month arithmetic keeps the time; the day is clamped to the target month's
// last day (31 Jan + 1 month = 28/29 Feb).
TDateTime IncMonth(TDateTime value, int months = 1);
TDateTime IncDay(TDateTime value, int days = 1);
TDateTime StartOfTheMonth(TDateTime value);  // midnight of day 1
TDateTime EndOfTheMonth(TDateTime value);    // 23:59:59.999 of the last day
int DaysBetweenDates(TDateTime a, TDateTime b);  // whole days, |a - b|

// Time source. Production code asks rtl::Now()/Date(); tests install a
// FixedClock to make "today" a known date.
class Clock {
public:
    virtual ~Clock() = default;
    virtual TDateTime Now() const = 0;
};

// Local wall-clock time of this machine.
class SystemClock : public Clock {
public:
    TDateTime Now() const override;
};

// Returns a set value; tests move it by hand.
class FixedClock : public Clock {
public:
    explicit FixedClock(TDateTime now) : now_(now) {}
    TDateTime Now() const override { return now_; }
    void Set(TDateTime now) { now_ = now; }
    void Advance(double days) { now_ += days; }

private:
    TDateTime now_;
};

// The clock in use (SystemClock until replaced). Thread-safe to read and swap.
std::shared_ptr<Clock> GetClock();
void SetClock(std::shared_ptr<Clock> clock);  // nullptr restores the system clock

// Installs a clock for a scope (tests), restoring the previous one after.
class ScopedClock {
public:
    explicit ScopedClock(std::shared_ptr<Clock> clock);
    ~ScopedClock();
    ScopedClock(const ScopedClock&) = delete;
    ScopedClock& operator=(const ScopedClock&) = delete;

private:
    std::shared_ptr<Clock> saved_;
};

TDateTime Now();   // date and time from the current clock
TDateTime Date();  // today at midnight
TDateTime Time();  // time of day only

}  // namespace rtl
