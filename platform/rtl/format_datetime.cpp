// Date-time formatting with Delphi's specifiers (case-insensitive).
#include <cctype>
#include <string>

#include "platform/rtl/format.hpp"

namespace rtl {
namespace {

// The cast through unsigned char is required: std::toupper is undefined for the negative values
// that a signed char takes on UTF-8 bytes.
char up(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }

// Callers pass `at` within `s`: the subtraction is unsigned, so a position past the end would wrap
// to a huge length and let the loop read outside the text.
bool starts_with_ci(std::string_view s, std::size_t at, std::string_view what) {
    if (s.size() - at < what.size()) return false;
    for (std::size_t i = 0; i < what.size(); ++i)
        if (up(s[at + i]) != up(what[i])) return false;
    return true;
}

// `width` is a minimum and nothing is cut: padded(5, 2) gives "05", padded(12, 1) stays "12".
std::string padded(int value, int width) {
    std::string s = std::to_string(value);
    if (static_cast<int>(s.size()) < width) s.insert(0, static_cast<std::size_t>(width) - s.size(), '0');
    return s;
}

// Whether an am/pm marker follows `from` outside quotes: then h and hh use
// the 12-hour clock.
bool twelve_hour_from(std::string_view mask, std::size_t from) {
    // The scan looks forward only and sees just the mask in hand, so at 14h "hh am/pm" gives "02
    // pm" while "am/pm hh" gives "pm 14". `from` must lie outside quotes, since the quote state
    // starts closed.
    char quote = 0;
    for (std::size_t i = from; i < mask.size(); ++i) {
        const char c = mask[i];
        if (quote) {
            if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (starts_with_ci(mask, i, "AM/PM") || starts_with_ci(mask, i, "A/P") ||
                   starts_with_ci(mask, i, "AMPM")) {
            return true;
        }
    }
    return false;
}

// Splits the value once, then appends text to out_ as it walks a mask. Nested formats go through
// the same write() and land in the same buffer. It keeps a reference to the settings, so they must
// outlive the writer.
class DateTimeWriter {
public:
    DateTimeWriter(TDateTime value, const FormatSettings& fs)
        : value_(value), p_(ToParts(value)), fs_(fs) {}

    void write(std::string_view mask, int depth) {
        // Without this limit a ShortDateFormat that itself contains "ddddd" would recurse forever.
        // Beyond it, a nested format adds no text.
        if (depth > 2) return;  // nested formats refer to other formats at most twice
        // Last specifier letter seen. Separators and quoted text leave it alone, which is how
        // "hh:mm" still finds the hour before its minutes. It is local to the call, so a nested
        // format does not inherit an hour.
        char last = 0;
        for (std::size_t i = 0; i < mask.size();) {
            const char c = mask[i];
            if (c == '"' || c == '\'') {
                // An unclosed quote takes the rest of the mask as literal text; `i` then ends past
                // the mask and the loop stops.
                const auto close = mask.find(c, i + 1);
                const auto end = close == std::string_view::npos ? mask.size() : close;
                out_.append(mask.substr(i + 1, end - i - 1));
                i = end + 1;
                continue;
            }
            if (c == '/') { out_.push_back(fs_.DateSeparator); ++i; continue; }
            if (c == ':') { out_.push_back(fs_.TimeSeparator); ++i; continue; }
            char token = up(c);
            // Bytes of multi-byte UTF-8 characters fall outside A to Z too, so they are copied one
            // by one and arrive intact.
            if (token < 'A' || token > 'Z') { out_.push_back(c); ++i; continue; }
            // Handled before the run count below, because a marker mixes different letters and
            // reports its own length.
            if (token == 'A') { i += write_ampm(mask, i); last = 'A'; continue; }
            std::size_t count = 1;
            while (i + count < mask.size() && up(mask[i + count]) == token) ++count;
            // Must come before `last` is updated: `last` then holds N, so in "hh:mm dd/mm" the
            // first mm is minutes and the second is the month.
            if (token == 'M' && last == 'H') token = 'N';
            last = token;
            write_token(token, count, mask, i, depth);
            i += count;
        }
    }

    std::string take() { return std::move(out_); }

private:
    TDateTime value_;
    DateTimeParts p_;
    const FormatSettings& fs_;
    std::string out_;

    int weekday_index() const { return DayOfWeek(value_) - 1; }

    // Returns how many mask characters were used. Hours 0 to 11 count as am, so noon is pm. An 'a'
    // that starts no marker is copied as plain text.
    std::size_t write_ampm(std::string_view mask, std::size_t i) {
        const bool am = p_.hour < 12;
        if (starts_with_ci(mask, i, "AM/PM")) {
            out_.append(mask.substr(am ? i : i + 3, 2));  // keeps the mask's letter case
            return 5;
        }
        if (starts_with_ci(mask, i, "A/P")) {
            out_.push_back(mask[am ? i : i + 2]);
            return 3;
        }
        if (starts_with_ci(mask, i, "AMPM")) {
            out_.append(am ? fs_.TimeAMString : fs_.TimePMString);
            return 4;
        }
        out_.push_back(mask[i]);
        return 1;
    }

    // `token` can differ from the mask's letter (N for an m after an hour); `mask` and `at` serve
    // the am/pm lookahead and the copying of unknown letters.
    void write_token(char token, std::size_t count, std::string_view mask, std::size_t at,
                     int depth) {
        const int n = static_cast<int>(count);
        switch (token) {
            case 'Y':
                // One or two letters give the year's last two digits (2005 as "05"), three or more
                // give four digits.
                out_ += n <= 2 ? padded(p_.year % 100, 2) : padded(p_.year, 4);
                break;
            case 'M':
                // The letter count doubles as the width: March is "3" for m and "03" for mm. The
                // name arrays start at 0, hence month - 1.
                if (n <= 2) out_ += padded(p_.month, n);
                else if (n == 3) out_ += fs_.ShortMonthNames[static_cast<std::size_t>(p_.month - 1)];
                else out_ += fs_.LongMonthNames[static_cast<std::size_t>(p_.month - 1)];
                break;
            case 'D':
                if (n <= 2) out_ += padded(p_.day, n);
                else if (n == 3) out_ += fs_.ShortDayNames[static_cast<std::size_t>(weekday_index())];
                else if (n == 4) out_ += fs_.LongDayNames[static_cast<std::size_t>(weekday_index())];
                else if (n == 5) write(fs_.ShortDateFormat, depth + 1);
                else write(fs_.LongDateFormat, depth + 1);
                break;
            case 'H': {
                int hour = p_.hour;
                if (twelve_hour_from(mask, at)) {
                    // On the 12-hour clock 0 and 12 both show as 12, and 13 shows as 1.
                    hour %= 12;
                    if (hour == 0) hour = 12;
                }
                out_ += padded(hour, n >= 2 ? 2 : 1);
                break;
            }
            case 'N': out_ += padded(p_.minute, n >= 2 ? 2 : 1); break;
            case 'S': out_ += padded(p_.second, n >= 2 ? 2 : 1); break;
            // Milliseconds are padded, not scaled or shortened: 5 gives "5", "05" or "005" for z,
            // zz, zzz, and 123 stays "123" even for a single z.
            case 'Z': out_ += padded(p_.millisecond, n >= 3 ? 3 : n); break;
            case 'T': write(n == 1 ? fs_.ShortTimeFormat : fs_.LongTimeFormat, depth + 1); break;
            case 'C':
                write(fs_.ShortDateFormat, depth + 1);
                if (p_.hour || p_.minute || p_.second || p_.millisecond) {
                    out_.push_back(' ');
                    write(fs_.LongTimeFormat, depth + 1);
                }
                break;
            // Letters with no meaning as a specifier are copied as the whole run, in the mask's
            // own case.
            default: out_.append(mask.substr(at, count)); break;
        }
    }
};

}  // namespace

std::string FormatDateTime(std::string_view mask, TDateTime value, const FormatSettings& fs) {
    DateTimeWriter writer(value, fs);
    // An empty mask means the general format, date plus any time.
    writer.write(mask.empty() ? std::string_view("c") : mask, 0);
    return writer.take();
}

std::string FormatDateTime(std::string_view mask, TDateTime value) {
    return FormatDateTime(mask, value, GetFormatSettings());
}

std::string DateToStr(TDateTime value, const FormatSettings& fs) {
    return FormatDateTime(fs.ShortDateFormat, value, fs);
}
std::string DateToStr(TDateTime value) { return DateToStr(value, GetFormatSettings()); }

std::string TimeToStr(TDateTime value, const FormatSettings& fs) {
    return FormatDateTime(fs.LongTimeFormat, value, fs);
}
std::string TimeToStr(TDateTime value) { return TimeToStr(value, GetFormatSettings()); }

std::string DateTimeToStr(TDateTime value, const FormatSettings& fs) {
    return FormatDateTime("c", value, fs);
}
std::string DateTimeToStr(TDateTime value) { return DateTimeToStr(value, GetFormatSettings()); }

}  // namespace rtl
