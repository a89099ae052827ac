/*
 * Keeps the process-wide settings in one static object and replaces them by assigning over it, so
 * a reference handed out earlier shows the new values afterwards. The scoped class copies the old
 * settings before installing its own and assigns them back when destroyed, so nested scopes must
 * end in reverse order.
 */
#include "platform/rtl/format_settings.hpp"

namespace rtl {
namespace {

// Built on first use, so static initialisers in other files can already call it.
FormatSettings& current() {
    static FormatSettings settings;
    return settings;
}

}  // namespace

FormatSettings FormatSettings::Invariant() {
    FormatSettings fs;
    fs.DecimalSeparator = '.';
    fs.ThousandSeparator = ',';
    fs.DateSeparator = '-';
    fs.TimeSeparator = ':';
    // The '/' prints DateSeparator, so the text reads like 2026-01-31.
    fs.ShortDateFormat = "yyyy/mm/dd";
    fs.LongDateFormat = "yyyy/mm/dd";
    fs.ShortTimeFormat = "hh:nn";
    fs.LongTimeFormat = "hh:nn:ss";
    fs.ShortMonthNames = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    fs.LongMonthNames = {"January", "February", "March",     "April",   "May",      "June",
                         "July",    "August",   "September", "October", "November", "December"};
    fs.ShortDayNames = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    fs.LongDayNames = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday",
                       "Saturday"};
    return fs;
}

const FormatSettings& GetFormatSettings() { return current(); }

void SetFormatSettings(const FormatSettings& settings) { current() = settings; }

ScopedFormatSettings::ScopedFormatSettings(const FormatSettings& settings)
    : saved_(GetFormatSettings()) {
    SetFormatSettings(settings);
}

ScopedFormatSettings::~ScopedFormatSettings() { SetFormatSettings(saved_); }

}  // namespace rtl
