#pragma once
// Numbers and dates to text, with Delphi's masks and rules. Each function
// reads the current FormatSettings or takes explicit ones.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/rtl/datetime.hpp"
#include "platform/rtl/format_settings.hpp"

namespace rtl {

// Number masks: up to three sections "positive;negative;zero" (an empty or
// missing section falls back to the positive one, which then shows "-" for
// a negative value). In a section: '0' a digit always shown, '#' a digit
// shown when significant, '.' the decimal separator, ',' anywhere turns on
// thousands grouping, "xx" or 'xx' literal text, any other character as is.
// Rounds half away from zero on the value's 15 significant digits (so 1.005
// with "0.00" gives "1,01"). A value that rounds to zero uses the zero
// section and shows no sign. An empty mask gives FloatToStr.
// Examples (pt-BR): ",0.00" 1234.5 -> "1.234,50"; "00" 5 -> "05".
std::string FormatFloat(std::string_view mask, double value);
std::string FormatFloat(std::string_view mask, double value, const FormatSettings& fs);

// Shortest form with up to 15 significant digits: 1234.5 -> "1234,5",
// 0.1 + 0.2 -> "0,3", 1e20 -> "1E20", 1e-7 -> "1E-7".
std::string FloatToStr(double value);
std::string FloatToStr(double value, const FormatSettings& fs);

enum class FloatFormat { General, Fixed, Number };
// General: FloatToStr with `precision` significant digits; Fixed: `digits`
// decimals, no grouping; Number: `digits` decimals with grouping.
std::string FloatToStrF(double value, FloatFormat format, int precision, int digits);
std::string FloatToStrF(double value, FloatFormat format, int precision, int digits,
                        const FormatSettings& fs);

std::string IntToStr(std::int64_t value);

// Date-time masks, letters case-insensitive: d dd ddd dddd ddddd (short
// date) dddddd (long date); m mm mmm mmmm (minutes right after h/hh);
// yy yyyy; h hh; n nn; s ss; z zzz; t (short time) tt (long time);
// c (short date, then long time unless midnight); am/pm a/p ampm (12-hour
// clock); '/' and ':' print the date and time separators; "xx" 'xx' literal.
std::string FormatDateTime(std::string_view mask, TDateTime value);
std::string FormatDateTime(std::string_view mask, TDateTime value, const FormatSettings& fs);

std::string DateToStr(TDateTime value);  // ShortDateFormat
std::string DateToStr(TDateTime value, const FormatSettings& fs);
std::string TimeToStr(TDateTime value);  // LongTimeFormat
std::string TimeToStr(TDateTime value, const FormatSettings& fs);
std::string DateTimeToStr(TDateTime value);  // "c": time left out at midnight
std::string DateTimeToStr(TDateTime value, const FormatSettings& fs);

}  // namespace rtl
