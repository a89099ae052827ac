#pragma once
// Text to numbers, dates and Booleans, with Delphi's rules and failures.
// Each function reads the current FormatSettings or takes explicit ones.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/rtl/datetime.hpp"
#include "platform/rtl/format_settings.hpp"

namespace rtl {

// Text to numbers. Leading/trailing blanks are ignored; the decimal mark is
// the settings' DecimalSeparator (thousands separators are not accepted, as
// in Delphi). Failures throw EConvertError "'x' is not a valid floating
// point value" / "'x' is not a valid integer value".
double StrToFloat(std::string_view text);
double StrToFloat(std::string_view text, const FormatSettings& fs);
double StrToFloatDef(std::string_view text, double fallback);
double StrToFloatDef(std::string_view text, double fallback, const FormatSettings& fs);
bool TryStrToFloat(std::string_view text, double& result);
bool TryStrToFloat(std::string_view text, double& result, const FormatSettings& fs);

// Decimal digits with optional sign, or "$"/"0x" hexadecimal, as Delphi;
// leading blanks are allowed, anything after the number fails.
std::int64_t StrToInt(std::string_view text);
std::int64_t StrToIntDef(std::string_view text, std::int64_t fallback);
bool TryStrToInt(std::string_view text, std::int64_t& result);

// Dates in the order of ShortDateFormat (d/m/y for pt-BR), separated by
// DateSeparator; day and month of one or two digits; a two-digit year goes
// through TwoDigitYearCenturyWindow; "d/m" alone takes the current year.
// Times "h:n[:s[.z]]" with an optional AM/PM. Failures throw EConvertError
// "'x' is not a valid date" (time, date and time likewise).
TDateTime StrToDate(std::string_view text);
TDateTime StrToDate(std::string_view text, const FormatSettings& fs);
bool TryStrToDate(std::string_view text, TDateTime& result);
bool TryStrToDate(std::string_view text, TDateTime& result, const FormatSettings& fs);
TDateTime StrToTime(std::string_view text);
TDateTime StrToTime(std::string_view text, const FormatSettings& fs);
bool TryStrToTime(std::string_view text, TDateTime& result);
bool TryStrToTime(std::string_view text, TDateTime& result, const FormatSettings& fs);
// A date, optionally followed by a time; or a time alone.
TDateTime StrToDateTime(std::string_view text);
TDateTime StrToDateTime(std::string_view text, const FormatSettings& fs);
bool TryStrToDateTime(std::string_view text, TDateTime& result);
bool TryStrToDateTime(std::string_view text, TDateTime& result, const FormatSettings& fs);
TDateTime StrToDateDef(std::string_view text, TDateTime fallback);

// "True"/"False" (any case, blanks around ignored) or a number read by
// StrToFloat (non-zero is true), as Delphi; anything else ("Sim", "T", "")
// throws EConvertError "'x' is not a valid boolean value".
bool StrToBool(std::string_view text);
bool StrToBoolDef(std::string_view text, bool fallback);
bool TryStrToBool(std::string_view text, bool& result);
// "True"/"False", or "-1"/"0" when use_bool_strs is false (Delphi default).
std::string BoolToStr(bool value, bool use_bool_strs = false);

}  // namespace rtl
