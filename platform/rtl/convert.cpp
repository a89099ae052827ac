// Text to numbers, dates and Booleans with Delphi's acceptance rules.
#include "platform/rtl/convert.hpp"

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "platform/rtl/exceptions.hpp"
#include "platform/rtl/strutils.hpp"

namespace rtl {
namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }
// Control characters such as tab count as blanks too. The cast matters where char is signed:
// accented bytes would be negative and pass as blanks.
bool is_blank(char c) { return static_cast<unsigned char>(c) <= ' '; }

// Being noreturn, it lets the StrTo functions go on to return their value knowing that the
// conversion succeeded.
[[noreturn]] void fail(std::string_view text, const char* what) {
    throw EConvertError("'" + std::string(text) + "' is not a valid " + what);
}

// Reads text positions one by one; the date and time scanners share it.
struct Scanner {
    std::string_view s;
    std::size_t pos = 0;

    bool done() const { return pos >= s.size(); }
    void skip_blanks() {
        while (pos < s.size() && is_blank(s[pos])) ++pos;
    }
    // Blanks before the character are skipped, so "1 / 2" reads like "1/2". On a mismatch those
    // blanks stay consumed but the character itself does not, which lets callers try another one.
    bool take(char c) {
        skip_blanks();
        if (pos < s.size() && s[pos] == c) {
            ++pos;
            return true;
        }
        return false;
    }
    bool take_text_ci(std::string_view word) {
        skip_blanks();
        // An empty word is refused because it would match anywhere, so an unset AM or PM string
        // cannot mark a time. The subtraction cannot wrap, as pos stays within the text.
        if (word.empty() || s.size() - pos < word.size()) return false;
        if (!SameText(s.substr(pos, word.size()), word)) return false;
        pos += word.size();
        return true;
    }
    // Up to max_digits decimal digits; digits tells how many were read.
    bool number(int& value, int& digits, int max_digits = 4) {
        skip_blanks();
        value = 0;
        digits = 0;
        while (pos < s.size() && is_digit(s[pos])) {
            // Too many digits is a failure, not a place to stop: with a limit of 4, "12345" is
            // refused and not read as 1234 with a 5 left over. The limit also keeps value far from
            // overflow.
            if (++digits > max_digits) return false;
            value = value * 10 + (s[pos] - '0');
            ++pos;
        }
        return digits > 0;
    }
};

enum class DateOrder { DMY, MDY, YMD };

// The first D, M or Y outside quotes decides the order: "dd/mm/yyyy" gives DMY and "yyyy-mm-dd"
// gives YMD. Quoted literals are skipped so that their letters do not count, and a format without
// any of the three falls back to DMY.
DateOrder date_order(std::string_view short_date_format) {
    char quote = 0;
    for (char c : short_date_format) {
        if (quote) {
            if (c == quote) quote = 0;
            continue;
        }
        if (c == '"' || c == '\'') { quote = c; continue; }
        switch (std::toupper(static_cast<unsigned char>(c))) {
            case 'D': return DateOrder::DMY;
            case 'M': return DateOrder::MDY;
            case 'Y': return DateOrder::YMD;
            default: break;
        }
    }
    return DateOrder::DMY;
}

// Two-digit years slide with the current year (Delphi's century window).
int expand_year(int year, int digits, const FormatSettings& fs) {
    // The digit count matters as well as the value: "0025" is taken as the year 25, while "25"
    // goes through the window.
    if (digits > 2 || year > 99) return year;
    const int pivot = YearOf(Now()) - fs.TwoDigitYearCenturyWindow;
    // Puts the year in the pivot's century, then moves it up if it falls before the pivot. If the
    // current year were 2030 and the window 50, the pivot would be 1980: 85 becomes 1985, and 25
    // becomes 1925 and then 2025. With a window of 0 the year stays in the current century.
    year += pivot / 100 * 100;
    if (fs.TwoDigitYearCenturyWindow > 0 && year < pivot) year += 100;
    return year;
}

bool scan_date(Scanner& sc, TDateTime& result, const FormatSettings& fs) {
    int n1, n2, n3 = 0, l1, l2, l3 = 0;
    if (!sc.number(n1, l1) || !sc.take(fs.DateSeparator) || !sc.number(n2, l2)) return false;
    // The third number is optional, but a second separator commits to it: "1/2" is a date in the
    // current year, "1/2/" is refused.
    const bool has_third = sc.take(fs.DateSeparator);
    if (has_third && !sc.number(n3, l3)) return false;
    int y, m, d, ly;
    const DateOrder order = date_order(fs.ShortDateFormat);
    if (!has_third) {
        y = YearOf(Now());
        // Four digits make expand_year leave the current year alone.
        ly = 4;
        if (order == DateOrder::MDY) { m = n1; d = n2; }
        else if (order == DateOrder::DMY) { d = n1; m = n2; }
        else { m = n1; d = n2; }
    } else {
        // The digit count is carried along with whichever number is the year, since expand_year
        // needs both.
        switch (order) {
            case DateOrder::DMY: d = n1; m = n2; y = n3; ly = l3; break;
            case DateOrder::MDY: m = n1; d = n2; y = n3; ly = l3; break;
            default: y = n1; ly = l1; m = n2; d = n3; break;
        }
    }
    y = expand_year(y, ly, fs);
    return TryEncodeDate(y, m, d, result);
}

bool scan_time(Scanner& sc, TDateTime& result, const FormatSettings& fs) {
    int hour, minute = 0, second = 0, msec = 0, len;
    if (!sc.number(hour, len, 2)) return false;
    bool has_minutes = false;
    if (sc.take(fs.TimeSeparator)) {
        if (!sc.number(minute, len, 2)) return false;
        has_minutes = true;
        if (sc.take(fs.TimeSeparator)) {
            if (!sc.number(second, len, 2)) return false;
            // The point is accepted besides the configured separator, so with a comma configured
            // both "10:20:30,5" and "10:20:30.5" are read.
            if (sc.take(fs.DecimalSeparator) || sc.take('.')) {
                if (!sc.number(msec, len, 3)) return false;
                while (len++ < 3) msec *= 10;  // ",5" is half a second
            }
        }
    }
    // Stays -1 when there is no marker, since 0 already stands for AM. The configured strings are
    // tried before the plain "AM" and "PM".
    int base_hour = -1;
    if (sc.take_text_ci(fs.TimeAMString) || sc.take_text_ci("AM")) base_hour = 0;
    else if (sc.take_text_ci(fs.TimePMString) || sc.take_text_ci("PM")) base_hour = 12;
    if (base_hour >= 0) {
        // With a marker the clock runs from 1 to 12: 12 AM becomes 0, 12 PM becomes 12 and 1 PM
        // becomes 13. Minutes may then be missing, so "3 PM" is a time.
        if (hour == 0 || hour > 12) return false;
        if (hour == 12) hour = 0;
        hour += base_hour;
    } else if (!has_minutes) {
        return false;  // a lone number is not a time
    }
    return TryEncodeTime(hour, minute, second, msec, result);
}

// Lets blanks follow the value while refusing other leftovers.
bool at_end(Scanner& sc) {
    sc.skip_blanks();
    return sc.done();
}

}  // namespace

bool TryStrToFloat(std::string_view text, double& result, const FormatSettings& fs) {
    std::string_view t = text;
    while (!t.empty() && is_blank(t.front())) t.remove_prefix(1);
    while (!t.empty() && is_blank(t.back())) t.remove_suffix(1);
    // The pattern: [sign] digits [sep digits] [E [sign] digits], a digit on
    // either side of the separator. Copied with '.' as the mark for from_chars
    // (locale-free); fields read from the database pass here, so no heap.
    char small[64];
    std::string large;
    char* plain = small;
    // Each character read adds at most one to the copy, so a buffer as long as the text is enough;
    // only text of 64 characters or more needs the heap.
    if (t.size() >= sizeof small) {
        large.resize(t.size() + 1);
        plain = large.data();
    }
    std::size_t n = 0, i = 0;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) {
        // from_chars accepts a leading minus but not a leading plus, so the plus is dropped from
        // the copy.
        if (t[i] == '-') plain[n++] = '-';
        ++i;
    }
    int mantissa_digits = 0;
    while (i < t.size() && is_digit(t[i])) { plain[n++] = t[i++]; ++mantissa_digits; }
    if (i < t.size() && t[i] == fs.DecimalSeparator) {
        plain[n++] = '.';
        ++i;
        while (i < t.size() && is_digit(t[i])) { plain[n++] = t[i++]; ++mantissa_digits; }
    }
    // Digits on both sides of the separator are counted together: with a comma, ",5" and "5," pass
    // but "," alone does not.
    if (mantissa_digits == 0) return false;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        plain[n++] = 'e';
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) plain[n++] = t[i++];
        int exp_digits = 0;
        while (i < t.size() && is_digit(t[i])) { plain[n++] = t[i++]; ++exp_digits; }
        if (exp_digits == 0) return false;
    }
    // Whatever the pattern did not consume makes the text invalid, including thousands separators,
    // or a point when the comma is configured.
    if (i != t.size()) return false;
    double value = 0;
    const auto [end, ec] = std::from_chars(plain, plain + n, value);
    // Values too large for a double, such as "1e999", are refused here, and result keeps its old
    // value as on the other failures.
    if (ec != std::errc() || end != plain + n || !std::isfinite(value)) return false;
    result = value;
    return true;
}

bool TryStrToFloat(std::string_view text, double& result) {
    return TryStrToFloat(text, result, GetFormatSettings());
}

double StrToFloat(std::string_view text, const FormatSettings& fs) {
    double v;
    if (!TryStrToFloat(text, v, fs)) fail(text, "floating point value");
    return v;
}

double StrToFloat(std::string_view text) { return StrToFloat(text, GetFormatSettings()); }

double StrToFloatDef(std::string_view text, double fallback, const FormatSettings& fs) {
    double v;
    return TryStrToFloat(text, v, fs) ? v : fallback;
}

double StrToFloatDef(std::string_view text, double fallback) {
    return StrToFloatDef(text, fallback, GetFormatSettings());
}

bool TryStrToInt(std::string_view text, std::int64_t& result) {
    std::size_t i = 0;
    while (i < text.size() && is_blank(text[i])) ++i;
    bool negative = false;
    // The sign comes before the base prefix, so "-$10" is -16.
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    int base = 10;
    if (i < text.size() && text[i] == '$') { base = 16; ++i; }
    else if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    std::uint64_t magnitude = 0;
    const char* first = text.data() + i;
    const char* last = text.data() + text.size();
    const auto [end, ec] = std::from_chars(first, last, magnitude, base);
    // Needs digits up to the very end: unlike leading blanks, trailing ones are refused, and so is
    // a second sign, because the unsigned from_chars takes none.
    if (ec != std::errc() || end != last) return false;
    // The negative side reaches one further, so -9223372036854775808 is accepted and the same
    // number without its sign is not.
    const std::uint64_t limit = negative ? std::uint64_t{1} << 63 : (std::uint64_t{1} << 63) - 1;
    if (magnitude > limit) return false;
    // Negating while still unsigned avoids signed overflow for the lowest value.
    result = negative ? static_cast<std::int64_t>(0 - magnitude) : static_cast<std::int64_t>(magnitude);
    return true;
}

std::int64_t StrToInt(std::string_view text) {
    std::int64_t v;
    if (!TryStrToInt(text, v)) fail(text, "integer value");
    return v;
}

std::int64_t StrToIntDef(std::string_view text, std::int64_t fallback) {
    std::int64_t v;
    return TryStrToInt(text, v) ? v : fallback;
}

bool TryStrToDate(std::string_view text, TDateTime& result, const FormatSettings& fs) {
    Scanner sc{text};
    TDateTime d;
    // Scans into a local so that the caller's result changes only when the whole text is a date.
    if (!scan_date(sc, d, fs) || !at_end(sc)) return false;
    result = d;
    return true;
}

bool TryStrToDate(std::string_view text, TDateTime& result) {
    return TryStrToDate(text, result, GetFormatSettings());
}

TDateTime StrToDate(std::string_view text, const FormatSettings& fs) {
    TDateTime v;
    if (!TryStrToDate(text, v, fs)) fail(text, "date");
    return v;
}

TDateTime StrToDate(std::string_view text) { return StrToDate(text, GetFormatSettings()); }

TDateTime StrToDateDef(std::string_view text, TDateTime fallback) {
    TDateTime v;
    return TryStrToDate(text, v) ? v : fallback;
}

bool TryStrToTime(std::string_view text, TDateTime& result, const FormatSettings& fs) {
    Scanner sc{text};
    TDateTime t;
    if (!scan_time(sc, t, fs) || !at_end(sc)) return false;
    result = t;
    return true;
}

bool TryStrToTime(std::string_view text, TDateTime& result) {
    return TryStrToTime(text, result, GetFormatSettings());
}

TDateTime StrToTime(std::string_view text, const FormatSettings& fs) {
    TDateTime v;
    if (!TryStrToTime(text, v, fs)) fail(text, "time");
    return v;
}

TDateTime StrToTime(std::string_view text) { return StrToTime(text, GetFormatSettings()); }

bool TryStrToDateTime(std::string_view text, TDateTime& result, const FormatSettings& fs) {
    Scanner sc{text};
    TDateTime date;
    if (scan_date(sc, date, fs)) {
        TDateTime time = 0;
        // The time is optional, but anything other than blanks after the date must be a complete
        // time.
        if (!at_end(sc) && (!scan_time(sc, time, fs) || !at_end(sc))) return false;
        // In a TDateTime the fraction is the time of day even before day zero, so it has to move
        // away from zero: day -1 at 06:00 is -1.25, not -0.75.
        result = date < 0 ? date - time : date + time;
        return true;
    }
    // Starts again from the beginning of the text, since the failed date scan has already moved
    // its own scanner. A time alone gives a value without a date part.
    return TryStrToTime(text, result, fs);
}

bool TryStrToDateTime(std::string_view text, TDateTime& result) {
    return TryStrToDateTime(text, result, GetFormatSettings());
}

TDateTime StrToDateTime(std::string_view text, const FormatSettings& fs) {
    TDateTime v;
    if (!TryStrToDateTime(text, v, fs)) fail(text, "date and time");
    return v;
}

TDateTime StrToDateTime(std::string_view text) {
    return StrToDateTime(text, GetFormatSettings());
}

bool TryStrToBool(std::string_view text, bool& result) {
    double number;
    // Numbers are tried first, so "0" is False and any other number, such as "-1" or "2", is True.
    // The decimal separator is that of the current settings.
    if (TryStrToFloat(text, number)) {
        result = number != 0;
        return true;
    }
    const std::string t = Trim(text);
    if (SameText(t, "True")) { result = true; return true; }
    if (SameText(t, "False")) { result = false; return true; }
    return false;
}

bool StrToBool(std::string_view text) {
    bool v;
    if (!TryStrToBool(text, v)) fail(text, "boolean value");
    return v;
}

bool StrToBoolDef(std::string_view text, bool fallback) {
    bool v;
    return TryStrToBool(text, v) ? v : fallback;
}

std::string BoolToStr(bool value, bool use_bool_strs) {
    if (use_bool_strs) return value ? "True" : "False";
    // Both forms can be read back by TryStrToBool: "-1" is nonzero and therefore True.
    return value ? "-1" : "0";
}

}  // namespace rtl
