#include "platform/rtl/utf8.hpp"

namespace rtl::utf8 {
namespace {

// Length of the sequence that starts at s[i] and its code point; an invalid
// or truncated sequence is one byte long and decodes to U+FFFD.
std::size_t next(std::string_view s, std::size_t i, char32_t& cp) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    std::size_t len = 0;
    if (b0 < 0x80) { cp = b0; return 1; }
    if ((b0 & 0xE0) == 0xC0) { len = 2; cp = b0 & 0x1F; }
    else if ((b0 & 0xF0) == 0xE0) { len = 3; cp = b0 & 0x0F; }
    else if ((b0 & 0xF8) == 0xF0) { len = 4; cp = b0 & 0x07; }
    else { cp = 0xFFFD; return 1; }
    if (i + len > s.size()) { cp = 0xFFFD; return 1; }
    for (std::size_t k = 1; k < len; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        if ((b & 0xC0) != 0x80) { cp = 0xFFFD; return 1; }
        cp = (cp << 6) | (b & 0x3F);
    }
    return len;
}

}  // namespace

std::size_t length(std::string_view s) {
    std::size_t n = 0;
    char32_t cp;
    for (std::size_t i = 0; i < s.size(); i += next(s, i, cp)) ++n;
    return n;
}

std::u32string decode(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    char32_t cp;
    for (std::size_t i = 0; i < s.size();) {
        i += next(s, i, cp);
        out.push_back(cp);
    }
    return out;
}

std::string encode(char32_t cp) {
    std::string out;
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
    return out;
}

std::string encode(std::u32string_view cps) {
    std::string out;
    out.reserve(cps.size());
    for (char32_t cp : cps) out += encode(cp);
    return out;
}

std::string substr(std::string_view s, std::size_t first, std::size_t count) {
    std::size_t i = 0, n = 0;
    char32_t cp;
    while (i < s.size() && n < first) { i += next(s, i, cp); ++n; }
    const std::size_t begin = i;
    n = 0;
    while (i < s.size() && n < count) { i += next(s, i, cp); ++n; }
    return std::string(s.substr(begin, i - begin));
}

std::string left(std::string_view s, std::size_t n) { return substr(s, 0, n); }

std::string right(std::string_view s, std::size_t n) {
    const std::size_t len = length(s);
    return len <= n ? std::string(s) : substr(s, len - n);
}

}  // namespace rtl::utf8
