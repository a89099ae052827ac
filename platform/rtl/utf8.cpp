/*
 * Converts between UTF-8, code points and Windows-1252, and counts and cuts UTF-8 text by
 * character. One forward decoder, next, drives decode, length and substr, so these agree on where
 * characters begin even in malformed text. Cutting copies the original bytes, while decoding puts
 * U+FFFD in place of bad ones.
 */
#include "platform/rtl/utf8.hpp"

namespace rtl::utf8 {
namespace {

// Length of the sequence that starts at s[i] and its code point; an invalid
// or truncated sequence is one byte long and decodes to U+FFFD.
std::size_t next(std::string_view s, std::size_t i, char32_t& cp) {
    // Requires i < s.size(). The result is at least 1, so loops that add it to i move forward.
    const auto b0 = static_cast<unsigned char>(s[i]);
    std::size_t len = 0;
    if (b0 < 0x80) { cp = b0; return 1; }
    if ((b0 & 0xE0) == 0xC0) { len = 2; cp = b0 & 0x1F; }
    else if ((b0 & 0xF0) == 0xE0) { len = 3; cp = b0 & 0x0F; }
    else if ((b0 & 0xF8) == 0xF0) { len = 4; cp = b0 & 0x07; }
    else { cp = 0xFFFD; return 1; }
    // Checked before the continuation bytes are read, which would otherwise run past the view.
    if (i + len > s.size()) { cp = 0xFFFD; return 1; }
    for (std::size_t k = 1; k < len; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        // Only the lead byte is given up, so the byte that broke the sequence is read afresh: C3
        // 41 gives U+FFFD and then "A".
        if ((b & 0xC0) != 0x80) { cp = 0xFFFD; return 1; }
        // Each continuation byte adds six bits: for C3 A7, 3 shifted by six plus 0x27 gives 0xE7,
        // "ç".
        cp = (cp << 6) | (b & 0x3F);
    }
    return len;
}

// Code points of the bytes 0x80..0x9F in Windows-1252; 0 where undefined.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

}  // namespace

std::string to_cp1252(std::string_view utf8_text) {
    std::string out;
    out.reserve(utf8_text.size());
    for (char32_t cp : decode(utf8_text)) {
        // In these two ranges the code point equals the Windows-1252 byte. Others are looked up in
        // the table, and those not found there become '?'.
        if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) {
            out.push_back(static_cast<char>(cp));
            continue;
        }
        char byte = '?';
        for (int i = 0; i < 32; ++i)
            if (kCp1252High[i] != 0 && kCp1252High[i] == cp) byte = static_cast<char>(0x80 + i);
        out.push_back(byte);
    }
    return out;
}

std::string from_cp1252(std::string_view cp1252_bytes) {
    std::u32string cps;
    cps.reserve(cp1252_bytes.size());
    for (char c : cp1252_bytes) {
        const auto b = static_cast<unsigned char>(c);
        // 0x93 reads entry 19, U+201C. An undefined byte becomes '?' instead of putting a zero
        // code point into the text.
        if (b >= 0x80 && b < 0xA0) cps.push_back(kCp1252High[b - 0x80] ? kCp1252High[b - 0x80] : U'?');
        else cps.push_back(b);
    }
    return encode(cps);
}

std::size_t length(std::string_view s) {
    std::size_t n = 0;
    char32_t cp;
    // Counts code points, so a combining mark counts separately from its letter.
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
        // U+20AC takes this branch and becomes E2 82 AC.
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
    // Walks from the start, so the cost grows with the position. A first beyond the end stops at
    // s.size() and yields an empty string.
    while (i < s.size() && n < first) { i += next(s, i, cp); ++n; }
    const std::size_t begin = i;
    n = 0;
    while (i < s.size() && n < count) { i += next(s, i, cp); ++n; }
    return std::string(s.substr(begin, i - begin));
}

std::string left(std::string_view s, std::size_t n) { return substr(s, 0, n); }

std::string right(std::string_view s, std::size_t n) {
    const std::size_t len = length(s);
    // The comparison also keeps len - n from wrapping when fewer than n characters exist.
    return len <= n ? std::string(s) : substr(s, len - n);
}

}  // namespace rtl::utf8
