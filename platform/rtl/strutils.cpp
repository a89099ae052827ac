/*
 * Changes case, compares, trims, searches, cuts and splits UTF-8 text held in byte strings. Case
 * folding goes through change_case, which rewrites ASCII and two-byte Latin-1 letters in place, so
 * folded text keeps its byte length; SameText and StringReplace depend on that.
 * CompareTextPortugues first compares with accents removed and then falls back on CompareText.
 * Functions that work with character positions take them 1-based and convert to bytes through the
 * utf8 helpers.
 */
#include "platform/rtl/strutils.hpp"

#include <algorithm>

#include "platform/rtl/utf8.hpp"

namespace rtl {
namespace {

// In UTF-8 the Latin-1 letters are 0xC3 followed by 0x80..0x9E (upper case)
// or 0xA0..0xBE (lower case), 0x20 apart; 0x97 and 0xB7 are the signs x and
// ÷. Working on the bytes keeps the common ASCII text fast.
constexpr unsigned char kLatin1Lead = 0xC3;

std::string change_case(std::string_view s, bool upper) {
    std::string out(s);
    for (std::size_t i = 0; i < out.size(); ++i) {
        auto c = static_cast<unsigned char>(out[i]);
        if (c < 0x80) {
            if (upper && c >= 'a' && c <= 'z') out[i] = static_cast<char>(c - 32);
            if (!upper && c >= 'A' && c <= 'Z') out[i] = static_cast<char>(c + 32);
        } else if (c == kLatin1Lead && i + 1 < out.size()) {
            // 0xC3 is never a continuation byte in UTF-8, so in valid text it begins a character
            // here. "ç" is C3 A7, and upper-casing makes it C3 87, "Ç". The ranges leave out 0x9F
            // and 0xBF, "ß" and "ÿ", which have no partner 0x20 away.
            auto n = static_cast<unsigned char>(out[i + 1]);
            if (upper && n >= 0xA0 && n <= 0xBE && n != 0xB7) out[i + 1] = static_cast<char>(n - 0x20);
            if (!upper && n >= 0x80 && n <= 0x9E && n != 0x97) out[i + 1] = static_cast<char>(n + 0x20);
            ++i;
        }
    }
    return out;
}

// The unsigned cast matters where char is signed: the bytes of accented letters would be negative
// there and would be trimmed as blanks.
bool is_trimmed(char c) { return static_cast<unsigned char>(c) <= ' '; }

// Byte offset of the 1-based character index (clamped to the text).
std::size_t byte_offset(std::string_view s, std::ptrdiff_t index) {
    if (index <= 1) return 0;
    // For index 3 in "ação" the two characters before it take 1 + 2 bytes, so the offset is 3. An
    // index past the end gives the size of the text.
    return utf8::left(s, static_cast<std::size_t>(index - 1)).size();
}

}  // namespace

std::string UpperCase(std::string_view s) { return change_case(s, true); }
std::string LowerCase(std::string_view s) { return change_case(s, false); }

int CompareText(std::string_view a, std::string_view b) {
    // The folded bytes are compared as unsigned values, so an accented capital, starting with
    // 0xC3, sorts after "Z". CompareTextPortugues avoids that order.
    const std::string ua = UpperCase(a), ub = UpperCase(b);
    const int c = ua.compare(ub);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

namespace {

// The base letter of each upper-case Latin-1 letter, indexed by its second
// UTF-8 byte less 0x80 (after 0xC3): "À".."Å" read "A", "Ç" "C" and so on;
// the sign x (0x97) stays itself (0).
constexpr char kLetraBase[0x1F] = {'A', 'A', 'A', 'A', 'A', 'A', 'A', 'C', 'E', 'E', 'E', 'E', 'I', 'I', 'I', 'I',
                                   'D', 'N', 'O', 'O', 'O', 'O', 'O', 0,   'O', 'U', 'U', 'U', 'U', 'Y', 'T'};

// The text upper-cased with each Latin-1 letter read as its base letter.
std::string sem_acentos(std::string_view s) {
    std::string out = UpperCase(s);
    // Compacts the string in place: j is the write position and never passes i, because a letter
    // shrinks from two bytes to one. "Ação" goes from six bytes to the four of "ACAO".
    std::size_t j = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const auto c = static_cast<unsigned char>(out[i]);
        if (c == kLatin1Lead && i + 1 < out.size()) {
            const auto n = static_cast<unsigned char>(out[i + 1]);
            // Two-byte characters outside the table's range, and the sign with entry 0, fall
            // through and are copied byte by byte.
            if (n >= 0x80 && n <= 0x9E && kLetraBase[n - 0x80] != 0) {
                out[j++] = kLetraBase[n - 0x80];
                ++i;
                continue;
            }
        }
        out[j++] = out[i];
    }
    out.resize(j);
    return out;
}

}  // namespace

int CompareTextPortugues(std::string_view a, std::string_view b) {
    // "AÇÃO" and "ACHA" compare as "ACAO" and "ACHA", and A before H decides.
    const int c = sem_acentos(a).compare(sem_acentos(b));
    if (c != 0) return c < 0 ? -1 : 1;
    // Texts alike but for accents are told apart here, the plain letter first: "ACAO" comes before
    // "AÇÃO". Without this step a sort would treat them as equal.
    return CompareText(a, b);
}

bool SameText(std::string_view a, std::string_view b) {
    // Folding keeps byte lengths, so texts of different size cannot match and are rejected without
    // building folded copies.
    return a.size() == b.size() && CompareText(a, b) == 0;
}

std::string TrimLeft(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size() && is_trimmed(s[i])) ++i;
    return std::string(s.substr(i));
}

std::string TrimRight(std::string_view s) {
    std::size_t n = s.size();
    while (n > 0 && is_trimmed(s[n - 1])) --n;
    return std::string(s.substr(0, n));
}

std::string Trim(std::string_view s) { return TrimLeft(TrimRight(s)); }

std::size_t Length(std::string_view s) { return utf8::length(s); }

std::size_t Pos(std::string_view sub, std::string_view s) {
    if (sub.empty()) return 0;
    const auto at = s.find(sub);
    if (at == std::string_view::npos) return 0;
    // Turns the byte offset into a character position: "o" in "ação" is found at byte 5, three
    // characters come before it, and the result is 4.
    return utf8::length(s.substr(0, at)) + 1;
}

std::string Copy(std::string_view s, std::ptrdiff_t index, std::ptrdiff_t count) {
    if (count <= 0) return {};
    // A start before the text moves to the first character and count stays whole, so Copy("abc",
    // -1, 2) gives "ab". Delete treats such an index differently and changes nothing.
    if (index < 1) index = 1;
    return utf8::substr(s, static_cast<std::size_t>(index - 1), static_cast<std::size_t>(count));
}

std::string Delete(std::string_view s, std::ptrdiff_t index, std::ptrdiff_t count) {
    if (count <= 0 || index < 1) return std::string(s);
    const std::size_t from = byte_offset(s, index);
    // Measures the removed characters in bytes. Delete("ação", 2, 2) has from 1 and to 5, which
    // leaves "ao".
    const std::size_t to = from + utf8::left(s.substr(from), static_cast<std::size_t>(count)).size();
    return std::string(s.substr(0, from)) + std::string(s.substr(to));
}

std::string StringOfChar(char c, std::ptrdiff_t count) {
    return count > 0 ? std::string(static_cast<std::size_t>(count), c) : std::string();
}

std::string StringReplace(std::string_view s, std::string_view from, std::string_view to, bool all,
                          bool ignore_case) {
    // An empty search text would match at every position without moving pos, and the loop below
    // would not end.
    if (from.empty()) return std::string(s);
    // Case folding keeps byte lengths (Latin-1 letters stay two bytes), so
    // offsets found in the folded text hold in the original.
    const std::string hay = ignore_case ? UpperCase(s) : std::string(s);
    const std::string needle = ignore_case ? UpperCase(from) : std::string(from);
    std::string out;
    std::size_t pos = 0;
    while (true) {
        const auto at = hay.find(needle, pos);
        if (at == std::string::npos) break;
        out.append(s.substr(pos, at - pos));
        out.append(to);
        // The search resumes after the match in the original, so inserted text is not searched
        // again: replacing "a" by "aa" ends, and "aa" by "b" in "aaa" gives "ba".
        pos = at + needle.size();
        if (!all) break;
    }
    out.append(s.substr(pos));
    return out;
}

std::string PadLeft(std::string_view s, std::size_t width, char fill) {
    const std::size_t len = utf8::length(s);
    // The test also keeps width - len from wrapping, as both are unsigned. fill is a single byte,
    // so only an ASCII fill adds one character for each unit of width.
    return len >= width ? std::string(s) : std::string(width - len, fill) + std::string(s);
}

std::string PadRight(std::string_view s, std::size_t width, char fill) {
    const std::size_t len = utf8::length(s);
    return len >= width ? std::string(s) : std::string(s) + std::string(width - len, fill);
}

bool StartsText(std::string_view prefix, std::string_view s) {
    return s.size() >= prefix.size() && SameText(s.substr(0, prefix.size()), prefix);
}

bool EndsText(std::string_view suffix, std::string_view s) {
    // The size test must come first, or the subtraction would wrap and substr would throw.
    return s.size() >= suffix.size() && SameText(s.substr(s.size() - suffix.size()), suffix);
}

bool ContainsText(std::string_view s, std::string_view sub) {
    // An empty sub is found at offset 0 and gives true, whereas Pos reports it as absent.
    return UpperCase(s).find(UpperCase(sub)) != std::string::npos;
}

std::vector<std::string> SplitString(std::string_view s, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const auto at = s.find(separator, start);
        if (at == std::string_view::npos) {
            // What follows the last separator is added even when empty, so there is one piece more
            // than there are separators: "a;" split at ';' gives "a" and an empty piece.
            parts.emplace_back(s.substr(start));
            return parts;
        }
        parts.emplace_back(s.substr(start, at - start));
        start = at + 1;
    }
}

std::string QuotedStr(std::string_view s, char quote) {
    std::string out(1, quote);
    for (char c : s) {
        out.push_back(c);
        if (c == quote) out.push_back(quote);
    }
    out.push_back(quote);
    return out;
}

}  // namespace rtl
