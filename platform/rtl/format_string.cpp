/*
 * Expands a format string against a list of variants. One pass copies plain text and, for each
 * directive, parses it, converts an argument by its type letter and pads the result to the width.
 * Values, '*' sizes and explicit indexes all move one shared argument cursor, so the order in
 * which they are read is part of the behaviour. Bad directives and failed value conversions end in
 * the same EConvertError, which quotes the whole format string.
 */
#include "platform/rtl/format_string.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

#include "platform/rtl/exceptions.hpp"
#include "platform/rtl/format.hpp"
#include "platform/rtl/utf8.hpp"

namespace rtl {
namespace {

struct Directive {
    bool left = false;
    // -1 means not given, here and in `precision`; each type then applies its own default.
    int width = -1;
    int precision = -1;
    char type = 0;
};

// Good for one run(), since the argument cursor is not reset. It holds a view and references, so
// format, arguments and settings must outlive it.
class Formatter {
public:
    Formatter(std::string_view format, const std::vector<Variant>& args, const FormatSettings& fs)
        : format_(format), args_(args), fs_(fs) {}

    std::string run() {
        std::string out;
        for (std::size_t i = 0; i < format_.size();) {
            const char c = format_[i];
            if (c != '%') {
                out.push_back(c);
                ++i;
                continue;
            }
            if (i + 1 < format_.size() && format_[i + 1] == '%') {
                out.push_back('%');
                i += 2;
                continue;
            }
            out += one(i);
        }
        return out;
    }

private:
    std::string_view format_;
    const std::vector<Variant>& args_;
    const FormatSettings& fs_;
    std::size_t next_arg_ = 0;

    [[noreturn]] void invalid() const {
        throw EConvertError("Format '" + std::string(format_) +
                            "' invalid or incompatible with argument");
    }

    const Variant& take_arg() {
        // An explicit index is not checked when it is read; one past the end is caught here, when
        // the argument is taken.
        if (next_arg_ >= args_.size()) invalid();
        return args_[next_arg_++];
    }

    // Returns -1 when there are no digits, so callers can tell "absent" from 0. A '*' uses up an
    // argument, which must be of Integer type; numeric text is refused.
    int read_number(std::size_t& i, bool allow_star) {
        if (allow_star && i < format_.size() && format_[i] == '*') {
            ++i;
            const Variant& v = take_arg();
            if (v.type() != VarType::Integer) invalid();
            return static_cast<int>(v.as_int());
        }
        int n = -1;
        while (i < format_.size() && format_[i] >= '0' && format_[i] <= '9') {
            n = (n < 0 ? 0 : n * 10) + (format_[i] - '0');
            // Checked after each digit, so n * 10 cannot overflow an int.
            if (n > 100000) invalid();
            ++i;
        }
        return n;
    }

    // Formats the directive starting at format_[i] ('%') and moves i past it.
    std::string one(std::size_t& i) {
        ++i;
        Directive directive;
        // An index "n:" picks the argument; later directives continue from it.
        std::size_t look = i;
        // Reads ahead on a copy because digits may be an index or a width. In "%10d" no ':'
        // follows, so `i` stays put and 10 is read again as the width; "%1:s" selects the second
        // argument, as indexes start at 0. '*' is barred here, since a trial read must not use up
        // an argument.
        const int index = read_number(look, false);
        if (index >= 0 && look < format_.size() && format_[look] == ':') {
            next_arg_ = static_cast<std::size_t>(index);
            i = look + 1;
        }
        if (i < format_.size() && format_[i] == '-') {
            directive.left = true;
            ++i;
        }
        // Width comes first, then precision, then the value, so "%*.*f" takes its three arguments
        // in that order.
        directive.width = read_number(i, true);
        if (i < format_.size() && format_[i] == '.') {
            ++i;
            directive.precision = read_number(i, true);
            // A '.' with no digits, or a negative '*' value, counts as precision 0.
            if (directive.precision < 0) directive.precision = 0;
        }
        if (i >= format_.size()) invalid();
        directive.type = static_cast<char>(std::tolower(static_cast<unsigned char>(format_[i++])));
        return pad(convert(directive, take_arg()), directive);
    }

    std::int64_t integer_arg(const Variant& v) const {
        // The type decides, not the value: a Float holding 5.0 is refused for %d as well.
        if (v.type() == VarType::Float || v.type() == VarType::Currency ||
            v.type() == VarType::DateTime)
            invalid();
        try {
            return v.as_int(fs_);
        } catch (const EConvertError&) {
            invalid();
        }
    }

    double float_arg(const Variant& v) const {
        try {
            return v.as_float(fs_);
        } catch (const EConvertError&) {
            invalid();
        }
    }

    std::string convert(const Directive& directive, const Variant& v) const {
        switch (directive.type) {
            case 'd':
            case 'u': {
                std::int64_t n = integer_arg(v);
                // Negating in unsigned arithmetic gives the right magnitude even for the lowest
                // 64-bit value, whose positive counterpart does not fit in int64.
                std::string digits = std::to_string(n < 0 ? 0 - static_cast<std::uint64_t>(n)
                                                          : static_cast<std::uint64_t>(n));
                if (directive.precision > static_cast<int>(digits.size()))
                    digits.insert(0, static_cast<std::size_t>(directive.precision) - digits.size(), '0');
                // The sign is added after the zeros, so -5 with "%.3d" gives "-005". %u shares
                // this path and keeps the minus.
                return (n < 0 ? "-" : "") + digits;
            }
            case 'x': {
                char buf[32];
                // Negative numbers show their 64-bit two's complement pattern: -1 is sixteen F's.
                std::snprintf(buf, sizeof buf, "%llX",
                              static_cast<unsigned long long>(integer_arg(v)));
                std::string digits(buf);
                if (directive.precision > static_cast<int>(digits.size()))
                    digits.insert(0, static_cast<std::size_t>(directive.precision) - digits.size(), '0');
                return digits;
            }
            case 'f':
            case 'n': {
                const int decimals = directive.precision < 0 ? 2 : std::min(directive.precision, 18);
                std::string mask = directive.type == 'n' ? "#,##0" : "0";
                // built in place; "." + std::string(...) trips GCC 12's -O3 -Wrestrict
                if (decimals > 0) mask.append(1, '.').append(static_cast<std::size_t>(decimals), '0');
                return FormatFloat(mask, float_arg(v), fs_);
            }
            case 'g': {
                // FloatToStrF limits this to 1 to 17, so "%.0g" still shows one digit.
                const int precision = directive.precision < 0 ? 15 : directive.precision;
                return FloatToStrF(float_arg(v), FloatFormat::General, precision, 0, fs_);
            }
            case 'e': {
                const double value = float_arg(v);
                // Infinities and NaN have no exponent for the code below to split at.
                if (!std::isfinite(value)) return FloatToStr(value, fs_);
                // Precision counts all significant digits, one of them before the point: 1500 with
                // "%.3e" gives "1,50E+003".
                const int precision = directive.precision < 0 ? 15 : std::clamp(directive.precision, 1, 17);
                char buf[64];
                std::snprintf(buf, sizeof buf, "%.*E", precision - 1, value);
                std::string s(buf);
                for (char& c : s)
                    if (c == '.') c = fs_.DecimalSeparator;
                // Delphi writes at least three exponent digits: 1,5E+003.
                const auto e = s.find('E');
                // Skips the 'E' and the sign, which "%E" always writes. "03" is then padded to
                // "003", while "308" stays as it is.
                std::string exp = s.substr(e + 2);
                exp.insert(0, exp.size() < 3 ? 3 - exp.size() : 0, '0');
                return s.substr(0, e + 2) + exp;
            }
            case 's': {
                std::string s;
                try {
                    s = v.as_string(fs_);  // Null has no text, as in Delphi
                } catch (const EConvertError&) {
                    invalid();
                }
                if (directive.precision >= 0) s = utf8::left(s, static_cast<std::size_t>(directive.precision));
                return s;
            }
            default: invalid();
        }
    }

    static std::string pad(std::string s, const Directive& directive) {
        // Measured with utf8::length because a byte count would leave accented text short of its
        // width. Text already at or over the width is returned whole, and a negative '*' width
        // adds no padding.
        const std::size_t len = utf8::length(s);
        if (directive.width <= 0 || len >= static_cast<std::size_t>(directive.width)) return s;
        const std::string blanks(static_cast<std::size_t>(directive.width) - len, ' ');
        return directive.left ? s + blanks : blanks + s;
    }
};

}  // namespace

std::string Format(std::string_view format, const std::vector<Variant>& args,
                   const FormatSettings& fs) {
    return Formatter(format, args, fs).run();
}

std::string Format(std::string_view format, const std::vector<Variant>& args) {
    return Format(format, args, GetFormatSettings());
}

}  // namespace rtl
