#pragma once
// Locale-dependent formats. Defaults are Brazilian Portuguese, as the ERP's
// users run it; every formatting/parsing function reads the process-wide
// current settings unless given an explicit FormatSettings.
#include <array>
#include <string>

namespace rtl {

struct FormatSettings {
    char DecimalSeparator = ',';
    char ThousandSeparator = '.';
    char DateSeparator = '/';
    char TimeSeparator = ':';
    std::string ShortDateFormat = "dd/mm/yyyy";
    std::string LongDateFormat = "dddd, d' de 'mmmm' de 'yyyy";
    std::string ShortTimeFormat = "hh:nn";
    std::string LongTimeFormat = "hh:nn:ss";
    std::string TimeAMString = "AM";
    std::string TimePMString = "PM";
    std::array<std::string, 12> ShortMonthNames{"jan", "fev", "mar", "abr", "mai", "jun",
                                                "jul", "ago", "set", "out", "nov", "dez"};
    std::array<std::string, 12> LongMonthNames{"janeiro", "fevereiro", "março",    "abril",
                                               "maio",    "junho",     "julho",    "agosto",
                                               "setembro", "outubro",  "novembro", "dezembro"};
    // Index 0 is Sunday, as DayOfWeek() - 1.
    std::array<std::string, 7> ShortDayNames{"dom", "seg", "ter", "qua", "qui", "sex", "sáb"};
    std::array<std::string, 7> LongDayNames{"domingo",      "segunda-feira", "terça-feira",
                                            "quarta-feira", "quinta-feira",  "sexta-feira",
                                            "sábado"};
    // A two-digit year is read within this many years before the current
    // year's century pivot (Delphi's sliding window): with 50 in 2026, "76"
    // is 1976 and "75" is 2075.
    int TwoDigitYearCenturyWindow = 50;

    static FormatSettings PtBR() { return {}; }
    // "." decimal, no grouping, ISO-like dates: for machine-readable text.
    static FormatSettings Invariant();
};

// Current process-wide settings. Replace them at start-up or in tests; the
// returned reference is valid until the next replacement.
const FormatSettings& GetFormatSettings();
void SetFormatSettings(const FormatSettings& settings);

// Replaces the current settings for a scope (tests), restoring them after.
class ScopedFormatSettings {
public:
    explicit ScopedFormatSettings(const FormatSettings& settings);
    ~ScopedFormatSettings();
    ScopedFormatSettings(const ScopedFormatSettings&) = delete;
    ScopedFormatSettings& operator=(const ScopedFormatSettings&) = delete;

private:
    FormatSettings saved_;
};

}  // namespace rtl
