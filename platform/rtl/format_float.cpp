// Number formatting with Delphi's masks. Values are first turned into their
// decimal digits (15 significant, as Delphi does for a double), and all
// rounding happens on those digits, half away from zero.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/rtl/format.hpp"

namespace rtl {
namespace {

// |value| = 0.d1 d2 d3 ... x 10^exponent; digits empty for zero.
struct Decimal {
    // Taken from the sign bit, so it is also set for -0.0.
    bool negative = false;
    // Starts with a nonzero digit and has no trailing zeros, which lets is_zero() simply test for
    // empty.
    std::string digits;
    // When positive, the number of integer digits: 1234.5 is "12345" with exponent 4, and 0.05 is
    // "5" with exponent -1.
    int exponent = 0;

    bool is_zero() const { return digits.empty(); }
};

// Needs a finite value, since infinities and NaN print without an 'e' to find; both callers return
// special_value() for those first. `precision` must be at least 1.
Decimal to_decimal(double value, int precision) {
    Decimal d;
    d.negative = std::signbit(value);
    if (value == 0) return d;
    char buf[64];
    // This first rounding hides binary noise: 1.005 is stored slightly low, but at 15 digits
    // becomes exactly "1005", so a later cut to two decimals sees a real 5 and rounds up.
    std::snprintf(buf, sizeof buf, "%.*e", precision - 1, std::fabs(value));
    // buf: "d.dddde+XX"
    std::string s(buf);
    const auto e = s.find('e');
    for (std::size_t i = 0; i < e; ++i)
        if (s[i] != '.') d.digits.push_back(s[i]);
    // "%e" puts one digit before the point and Decimal puts none, so the exponent grows by one:
    // 1234.5 prints as e+03 and is stored as 4.
    d.exponent = std::stoi(s.substr(e + 1)) + 1;
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
    return d;
}

// Keeps `decimals` digits after the decimal point, rounding half away from zero.
void round_to(Decimal& d, int decimals) {
    const int keep = d.exponent + decimals;  // digits that stay
    // No stored digit lies past the cut, so there is nothing to round.
    if (keep >= static_cast<int>(d.digits.size())) return;
    // The first dropped place is a zero ahead of the stored digits, so the value is below half a
    // unit: 0.04 to zero decimals has keep -1 and becomes zero.
    if (keep < 0) {
        d.digits.clear();
        return;
    }
    // `keep` may be 0 here: 0.5 to zero decimals tests its only digit, leaves no digits, and the
    // carry below turns it into 1.
    const bool up = d.digits[static_cast<std::size_t>(keep)] >= '5';
    d.digits.resize(static_cast<std::size_t>(keep));
    if (up) {
        int i = keep - 1;
        while (i >= 0 && d.digits[static_cast<std::size_t>(i)] == '9') {
            d.digits[static_cast<std::size_t>(i)] = '0';
            --i;
        }
        // The carry ran through every kept digit. 9.99 to one decimal keeps "99", which turns to
        // "00" and then "100" with exponent 2; stripping the zeros leaves "1", that is 10.
        if (i < 0) {
            d.digits.insert(d.digits.begin(), '1');
            ++d.exponent;
        } else {
            ++d.digits[static_cast<std::size_t>(i)];
        }
    }
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
}

// Empty for values below 1; a leading zero comes from the mask or the caller. Places beyond the
// stored digits are filled with zeros: "15" with exponent 4 gives "1500".
std::string integer_digits(const Decimal& d) {
    if (d.exponent <= 0) return {};
    std::string s = d.digits.substr(0, static_cast<std::size_t>(d.exponent));
    s.resize(static_cast<std::size_t>(d.exponent), '0');
    return s;
}

// The first `count` digits after the decimal point.
std::string fraction_digits(const Decimal& d, int count) {
    std::string s;
    for (int k = 0; k < count; ++k) {
        // Negative for the zeros between the point and the first digit: 0.05 has exponent -1, so k
        // = 0 gives '0' and k = 1 gives '5'. Past the stored digits it is '0' again.
        const int at = d.exponent + k;  // index into digits
        s.push_back(at >= 0 && at < static_cast<int>(d.digits.size())
                        ? d.digits[static_cast<std::size_t>(at)]
                        : '0');
    }
    return s;
}

// A ';' inside quotes does not split. The result has at least one entry, even for an empty mask,
// and its views point into `mask`, which must stay alive.
std::vector<std::string_view> split_sections(std::string_view mask) {
    std::vector<std::string_view> sections;
    std::size_t start = 0;
    char quote = 0;
    for (std::size_t i = 0; i < mask.size(); ++i) {
        const char c = mask[i];
        if (quote) {
            if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == ';') {
            sections.push_back(mask.substr(start, i - start));
            start = i + 1;
        }
    }
    sections.push_back(mask.substr(start));
    return sections;
}

// What one mask section asks for.
struct Layout {
    int int_places = 0;     // '0'/'#' before the decimal point
    int min_int = 0;        // integer digits always shown (from the first '0')
    int dec_places = 0;     // '0'/'#' after the decimal point
    int min_dec = 0;        // decimals always shown (up to the last '0')
    bool has_point = false;
    bool grouping = false;
};

// Counts placeholders by the same quote and point rules that render() follows; the two must change
// together. "#,##0.0#" gives int_places 4, min_int 1, dec_places 2, min_dec 1 and grouping.
Layout analyse(std::string_view section) {
    Layout l;
    int first_zero = -1;
    char quote = 0;
    for (char c : section) {
        if (quote) {
            if (c == quote) quote = 0;
            continue;
        }
        switch (c) {
            case '"':
            case '\'': quote = c; break;
            case '0':
            case '#':
                if (l.has_point) {
                    ++l.dec_places;
                    if (c == '0') l.min_dec = l.dec_places;
                } else {
                    if (c == '0' && first_zero < 0) first_zero = l.int_places;
                    ++l.int_places;
                }
                break;
            case '.': l.has_point = true; break;
            case ',': l.grouping = true; break;
            default: break;
        }
    }
    // A '#' to the right of the first '0' is therefore shown as well: "0##" has first_zero 0 and
    // min_int 3, so 5 prints as "005".
    l.min_int = first_zero < 0 ? 0 : l.int_places - first_zero;
    return l;
}

// Expects `d` already rounded to l.dec_places, because further decimals are simply dropped here.
std::string render(std::string_view section, const Layout& l, const Decimal& d, bool minus,
                   const FormatSettings& fs) {
    std::string digits = integer_digits(d);
    if (static_cast<int>(digits.size()) < l.min_int)
        digits.insert(0, static_cast<std::size_t>(l.min_int) - digits.size(), '0');
    // Trailing zeros are trimmed only down to min_dec: 1.5 with "0.0##" starts as "500" and ends
    // as "5".
    std::string frac = fraction_digits(d, l.dec_places);
    while (static_cast<int>(frac.size()) > l.min_dec && frac.back() == '0') frac.pop_back();

    const int n = static_cast<int>(digits.size());
    std::string out;
    // The sign goes ahead of everything, literals included: -5 with "R$ 0" gives "-R$ 5".
    if (minus) out.push_back('-');

    // A separator follows a digit when a multiple of three digits remains. Padding zeros are part
    // of `digits` and are grouped too: 5 with ",0000" gives "0.005".
    auto emit_digit = [&](int j) {
        out.push_back(digits[static_cast<std::size_t>(j)]);
        const int rest = n - 1 - j;
        if (l.grouping && rest > 0 && rest % 3 == 0) out.push_back(fs.ThousandSeparator);
    };
    auto emit_all_integer_digits = [&] {
        for (int j = 0; j < n; ++j) emit_digit(j);
    };

    int int_k = 0, dec_k = 0;
    bool point_done = false;
    char quote = 0;
    for (char c : section) {
        if (quote) {
            if (c == quote) quote = 0;
            else out.push_back(c);
            continue;
        }
        switch (c) {
            case '"':
            case '\'': quote = c; break;
            case '0':
            case '#':
                if (point_done) {
                    // Places whose decimals were trimmed print nothing, but literals around them
                    // still do.
                    if (dec_k < static_cast<int>(frac.size())) out.push_back(frac[static_cast<std::size_t>(dec_k)]);
                    ++dec_k;
                } else {
                    // Placeholders align to the right of the integer digits;
                    // digits beyond the mask's places all go to the first one.
                    const int j = n - l.int_places + int_k;
                    // 12345 with "00-00" has n 5 and four places, so the first place starts at j =
                    // 1 and writes "12", and the others write "3", "-", "45": "123-45". When there
                    // are fewer digits than places, j is negative and the place stays blank.
                    if (int_k == 0) {
                        for (int k = 0; k <= j; ++k) emit_digit(k);
                    } else if (j >= 0) {
                        emit_digit(j);
                    }
                    ++int_k;
                }
                break;
            case '.':
                if (!point_done) {
                    point_done = true;
                    // With no placeholder before the point, the integer part would otherwise be
                    // lost: 12.5 with ".00" gives "12,50".
                    if (l.int_places == 0) emit_all_integer_digits();
                    // When all decimals were trimmed the separator goes too: 3 with "0.##" is "3".
                    if (!frac.empty()) out.push_back(fs.DecimalSeparator);
                }
                break;
            case ',': break;
            default: out.push_back(c); break;
        }
    }
    return out;
}

std::string special_value(double value) {
    // Tested first because NaN fails every comparison and would otherwise come out as "INF".
    if (std::isnan(value)) return "NAN";
    return value < 0 ? "-INF" : "INF";
}

}  // namespace

// Picks a section by the value's sign, rounds to that section's decimals, and picks again if the
// result is zero.
std::string FormatFloat(std::string_view mask, double value, const FormatSettings& fs) {
    if (mask.empty()) return FloatToStr(value, fs);
    if (!std::isfinite(value)) return special_value(value);
    const auto sections = split_sections(mask);
    auto section_or_positive = [&](std::size_t i) {
        return i < sections.size() && !sections[i].empty() ? sections[i] : sections[0];
    };

    // -0.0 is not below zero, so it takes the zero section and gets no sign.
    std::string_view section = value < 0 ? section_or_positive(1)
                             : value == 0 ? section_or_positive(2)
                                          : sections[0];
    // A negative section brings its own marks, so no '-' is added: -5 with "0;(0)" gives "(5)".
    bool has_own_negative = value < 0 && sections.size() > 1 && !sections[1].empty();
    Layout layout = analyse(section);
    Decimal d = to_decimal(value, 15);
    // Rounding must come before the zero test, or -0.004 with "0.00" would print as "-0,00".
    round_to(d, layout.dec_places);
    if (d.is_zero() && value != 0) {
        // Shown as zero: the zero section, and no sign.
        section = section_or_positive(2);
        // The zero section may have other placeholders, so its layout is read anew; `d` has no
        // digits left and needs no second rounding.
        layout = analyse(section);
        has_own_negative = true;
    }
    const bool minus = value < 0 && !has_own_negative;
    return render(section, layout, d, minus, fs);
}

std::string FormatFloat(std::string_view mask, double value) {
    return FormatFloat(mask, value, GetFormatSettings());
}

// `precision` matters only for General. Fixed and Number build a mask and go through FormatFloat,
// which works on 15 digits.
std::string FloatToStrF(double value, FloatFormat format, int precision, int digits,
                        const FormatSettings& fs) {
    if (!std::isfinite(value)) return special_value(value);
    if (precision < 1) precision = 1;
    // 17 digits identify any double exactly, and the limit keeps to_decimal()'s text within its
    // buffer.
    if (precision > 17) precision = 17;
    if (format == FloatFormat::General) {
        const Decimal d = to_decimal(value, precision);
        if (d.is_zero()) return "0";
        std::string out = d.negative ? "-" : "";
        // Plain notation holds while the integer part fits in `precision` digits and the value is
        // not too small. At 15 digits 1e14 is written out and 1e15 becomes "1E15"; 0.00001 has
        // exponent -4 and stays plain, 0.000001 becomes "1E-6".
        if (d.exponent > precision || d.exponent < -4) {
            // Scientific: d[,ddd]E[-]x
            out.push_back(d.digits[0]);
            if (d.digits.size() > 1) {
                out.push_back(fs.DecimalSeparator);
                out.append(d.digits.substr(1));
            }
            // Appended piece by piece: a prefix glued onto a temporary
            // string trips GCC 12's -Wrestrict at -O3 (a false alarm).
            out.push_back('E');
            out += std::to_string(d.exponent - 1);
            return out;
        }
        std::string int_part = integer_digits(d);
        out += int_part.empty() ? "0" : int_part;
        // Stored digits past the point: 1234.5 has 5 - 4 = 1, 0.05 has 1 + 1 = 2 ("05"), and 1500
        // has 2 - 4 = -2, so no fraction.
        const int frac_len = static_cast<int>(d.digits.size()) - d.exponent;
        if (frac_len > 0) {
            out.push_back(fs.DecimalSeparator);
            out += fraction_digits(d, frac_len);
        }
        return out;
    }
    std::string mask = format == FloatFormat::Number ? "#,##0" : "0";
    // built in place; "." + std::string(...) trips GCC 12's -O3 -Wrestrict
    if (digits > 0) mask.append(1, '.').append(static_cast<std::size_t>(digits), '0');
    return FormatFloat(mask, value, fs);
}

std::string FloatToStrF(double value, FloatFormat format, int precision, int digits) {
    return FloatToStrF(value, format, precision, digits, GetFormatSettings());
}

std::string FloatToStr(double value, const FormatSettings& fs) {
    return FloatToStrF(value, FloatFormat::General, 15, 0, fs);
}

std::string FloatToStr(double value) { return FloatToStr(value, GetFormatSettings()); }

std::string IntToStr(std::int64_t value) { return std::to_string(value); }

}  // namespace rtl
