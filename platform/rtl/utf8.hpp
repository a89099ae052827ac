#pragma once
// UTF-8 text measured and cut in characters (code points), never bytes:
// every width on screen and on paper counts "Março" as 5.
#include <cstddef>
#include <string>
#include <string_view>

namespace rtl::utf8 {

// Code points of s; an invalid byte counts as one character.
std::size_t length(std::string_view s);

// Decodes to code points; an invalid byte becomes U+FFFD.
std::u32string decode(std::string_view s);
std::string encode(std::u32string_view cps);
std::string encode(char32_t cp);

// Up to count characters starting at character index first (0-based).
std::string substr(std::string_view s, std::size_t first, std::size_t count = std::string::npos);
// First / last n characters.
std::string left(std::string_view s, std::size_t n);
std::string right(std::string_view s, std::size_t n);

// Windows-1252 ("ANSI" on Portuguese Windows), the byte form of texts that
// other programs store or read that way. Characters it cannot hold become '?'.
std::string to_cp1252(std::string_view utf8_text);
std::string from_cp1252(std::string_view cp1252_bytes);

}  // namespace rtl::utf8
