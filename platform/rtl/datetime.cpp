/*
 * Converts calendar dates and times of day to TDateTime day counts and back. Encoding validates
 * the parts, counts days with integer arithmetic and adds the time as a fraction. Decoding goes
 * through split and ToParts, which round to a millisecond, and functions such as DateOf and
 * IncMonth decode, change the parts and encode again. The current time comes from a replaceable
 * Clock held in one shared slot, with a mutex around reading and swapping it.
 */
#include "platform/rtl/datetime.hpp"

#include <chrono>
#include <cmath>
#include <ctime>
#include <mutex>
#include <string>

#include "platform/rtl/exceptions.hpp"

namespace rtl {
namespace {

// An integer, so that split can take days and remainder with exact division.
constexpr std::int64_t kMSecsPerDay = 86'400'000;

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm).
constexpr std::int64_t days_from_civil(std::int64_t y, unsigned m, unsigned d) {
    // Years run from March here: January and February count as the end of the year before, so a
    // leap day comes last and shifts no other month.
    y -= m <= 2;
    // An era is 400 years, or 146097 days. The -399 makes the division round down for negative
    // years.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    // Day of the March-based year, from 0. With March as month 0, (153 * n + 2) / 5 is the number
    // of days before month n: April gives 155 / 5 = 31, May 308 / 5 = 61.
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

void civil_from_days(std::int64_t z, int& year, int& month, int& day) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    // Removes the leap days passed so far in the era before dividing by 365, so the last day of a
    // leap year stays in its own year.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // January and February were counted with the year before, so the calendar year is one more.
    year = static_cast<int>(static_cast<std::int64_t>(yoe) + era * 400 + (month <= 2));
}

// TDateTime's day 0 on the 1970 scale, -25569: subtracted when encoding, added when decoding.
constexpr std::int64_t kEpochOffset = days_from_civil(1899, 12, 30);

// Whole day number and milliseconds into the day, Delphi's rounding: the
// whole value is rounded to a millisecond first, so 23:59:59.9996 carries
// into the next day.
void split(TDateTime value, std::int64_t& days, std::int64_t& msecs) {
    const auto total = static_cast<std::int64_t>(std::llround(value * kMSecsPerDay));
    days = total / kMSecsPerDay;  // truncates towards zero, like the value's day part
    // The sign is dropped because the time counts forwards even before the epoch: -1.25 gives a
    // total of -108,000,000, hence day -1 and 21,600,000 ms, or 06:00. Likewise -0.25 and 0.25
    // both decode to day 0 at 06:00.
    msecs = std::llabs(total) % kMSecsPerDay;
}

std::string two(int v) { return (v < 10 ? "0" : "") + std::to_string(v); }

std::mutex& clock_mutex() {
    static std::mutex m;
    return m;
}

// Hands out the shared slot itself, so hold clock_mutex while reading or assigning through the
// reference. The system clock is created on first use.
std::shared_ptr<Clock>& clock_slot() {
    static std::shared_ptr<Clock> clock = std::make_shared<SystemClock>();
    return clock;
}

}  // namespace

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInAMonth(int year, int month) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Must precede the table lookup, which would otherwise read outside the array.
    if (month < 1 || month > 12) return 0;
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

bool IsValidDate(int year, int month, int day) {
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
           day <= DaysInAMonth(year, month);
}

bool IsValidTime(int hour, int minute, int second, int millisecond) {
    return hour >= 0 && hour < 24 && minute >= 0 && minute < 60 && second >= 0 && second < 60 &&
           millisecond >= 0 && millisecond < 1000;
}

// Leaves result untouched when the date is invalid. 1970-01-01 is 0 on the 1970 scale and becomes
// 0 + 25569 = 25569.
bool TryEncodeDate(int year, int month, int day, TDateTime& result) {
    if (!IsValidDate(year, month, day)) return false;
    result = static_cast<double>(days_from_civil(year, static_cast<unsigned>(month),
                                                 static_cast<unsigned>(day)) -
                                 kEpochOffset);
    return true;
}

bool TryEncodeTime(int hour, int minute, int second, int millisecond, TDateTime& result) {
    if (!IsValidTime(hour, minute, second, millisecond)) return false;
    // Whole milliseconds first, then a single division: 06:00 is 21,600,000 / 86,400,000 = 0.25.
    // Valid parts keep the result below 1.
    const std::int64_t ms = ((hour * 60LL + minute) * 60 + second) * 1000 + millisecond;
    result = static_cast<double>(ms) / kMSecsPerDay;
    return true;
}

TDateTime EncodeDate(int year, int month, int day) {
    TDateTime result;
    if (!TryEncodeDate(year, month, day, result))
        throw EConvertError("Invalid argument to date encode: " + std::to_string(year) + "-" +
                            two(month) + "-" + two(day));
    return result;
}

TDateTime EncodeTime(int hour, int minute, int second, int millisecond) {
    TDateTime result;
    if (!TryEncodeTime(hour, minute, second, millisecond, result))
        throw EConvertError("Invalid argument to time encode: " + two(hour) + ":" + two(minute) +
                            ":" + two(second) + "." + std::to_string(millisecond));
    return result;
}

TDateTime EncodeDateTime(int year, int month, int day, int hour, int minute, int second,
                         int millisecond) {
    // The date is encoded first, so its error is the one reported when both halves are invalid.
    // For 1899-12-29 06:00 the date is -1 and the time 0.25, which gives -1.25.
    const TDateTime date = EncodeDate(year, month, day);
    const TDateTime time = EncodeTime(hour, minute, second, millisecond);
    // Before the epoch the time still counts forwards from that day's midnight.
    return date < 0 ? date - time : date + time;
}

DateTimeParts ToParts(TDateTime value) {
    std::int64_t days, ms;
    split(value, days, ms);
    DateTimeParts p;
    civil_from_days(days + kEpochOffset, p.year, p.month, p.day);
    p.millisecond = static_cast<int>(ms % 1000);
    ms /= 1000;
    p.second = static_cast<int>(ms % 60);
    ms /= 60;
    p.minute = static_cast<int>(ms % 60);
    p.hour = static_cast<int>(ms / 60);
    return p;
}

TDateTime FromParts(const DateTimeParts& p) {
    return EncodeDateTime(p.year, p.month, p.day, p.hour, p.minute, p.second, p.millisecond);
}

void DecodeDate(TDateTime value, int& year, int& month, int& day) {
    const DateTimeParts p = ToParts(value);
    year = p.year;
    month = p.month;
    day = p.day;
}

void DecodeTime(TDateTime value, int& hour, int& minute, int& second, int& millisecond) {
    const DateTimeParts p = ToParts(value);
    hour = p.hour;
    minute = p.minute;
    second = p.second;
    millisecond = p.millisecond;
}

// Rebuilds midnight from the decoded parts instead of cutting off the fraction, so a value that
// rounds up to midnight yields the new day. Throws EConvertError if the decoded year is outside 1
// to 9999.
TDateTime DateOf(TDateTime value) {
    const DateTimeParts p = ToParts(value);
    return EncodeDate(p.year, p.month, p.day);
}

// Not negative even before the epoch: -1.25 gives 0.25.
TDateTime TimeOf(TDateTime value) {
    const DateTimeParts p = ToParts(value);
    return EncodeTime(p.hour, p.minute, p.second, p.millisecond);
}

int YearOf(TDateTime value) { return ToParts(value).year; }
int MonthOf(TDateTime value) { return ToParts(value).month; }
int DayOf(TDateTime value) { return ToParts(value).day; }

int DayOfWeek(TDateTime value) {
    std::int64_t days, ms;
    // The second "+ 7) % 7" below keeps the weekday in 0..6 for days before the epoch, where %
    // yields negatives: day -8 gives -2, then 5, a Friday.
    split(value, days, ms);
    // Day 0 (1899-12-30) was a Saturday.
    const std::int64_t w = ((days + 6) % 7 + 7) % 7;  // 0 = Sunday
    return static_cast<int>(w) + 1;
}

TDateTime IncMonth(TDateTime value, int months) {
    DateTimeParts p = ToParts(value);
    // Counts months from year 0 so that year borders need no special case: January 2023 plus 1 is
    // 24277, which splits into year 2023 and remainder 1, February. Results outside years 1 to
    // 9999 make FromParts throw.
    std::int64_t index = static_cast<std::int64_t>(p.year) * 12 + (p.month - 1) + months;
    p.year = static_cast<int>(index / 12);
    p.month = static_cast<int>(index % 12) + 1;
    if (p.day > DaysInAMonth(p.year, p.month)) p.day = DaysInAMonth(p.year, p.month);
    return FromParts(p);
}

TDateTime IncDay(TDateTime value, int days) { return value + days; }

TDateTime StartOfTheMonth(TDateTime value) {
    const DateTimeParts p = ToParts(value);
    return EncodeDate(p.year, p.month, 1);
}

TDateTime EndOfTheMonth(TDateTime value) {
    const DateTimeParts p = ToParts(value);
    return EncodeDateTime(p.year, p.month, DaysInAMonth(p.year, p.month), 23, 59, 59, 999);
}

int DaysBetweenDates(TDateTime a, TDateTime b) {
    // The added half millisecond absorbs floating-point error, so a difference of 2.9999999999
    // still counts as 3 days.
    return static_cast<int>(std::trunc(std::fabs(a - b) + 0.5 / kMSecsPerDay));
}

TDateTime SystemClock::Now() const {
    const auto now = std::chrono::system_clock::now();
    // Seconds and milliseconds come from this one reading, so they cannot disagree across a second
    // boundary.
    const auto ms_total =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
    const std::time_t secs = static_cast<std::time_t>(ms_total / 1000);
    std::tm local{};
    localtime_r(&secs, &local);
    // tm_sec may be 60 in a leap second, which EncodeTime would reject, hence the cap at 59.
    return EncodeDateTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                          local.tm_min, local.tm_sec < 60 ? local.tm_sec : 59,
                          static_cast<int>(ms_total % 1000));
}

std::shared_ptr<Clock> GetClock() {
    // The lock covers only copying the pointer. The caller's copy keeps the clock alive if another
    // thread swaps it meanwhile.
    std::lock_guard lock(clock_mutex());
    return clock_slot();
}

void SetClock(std::shared_ptr<Clock> clock) {
    if (!clock) clock = std::make_shared<SystemClock>();
    std::lock_guard lock(clock_mutex());
    clock_slot() = std::move(clock);
}

// The current clock is saved in the initializer, before SetClock replaces it. Nested scopes must
// end in reverse order to restore the right clock.
ScopedClock::ScopedClock(std::shared_ptr<Clock> clock) : saved_(GetClock()) {
    SetClock(std::move(clock));
}

ScopedClock::~ScopedClock() { SetClock(std::move(saved_)); }

TDateTime Now() { return GetClock()->Now(); }
// Date and Time each read the clock anew, so a pair of calls can straddle midnight. Take both from
// a single Now() when they must match.
TDateTime Date() { return DateOf(Now()); }
TDateTime Time() { return TimeOf(Now()); }

}  // namespace rtl
