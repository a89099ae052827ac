#pragma once
// Text helpers over UTF-8 that count characters, not bytes. Positions are
// 1-based as in the application code ("Pos" returns 0 when absent).
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace rtl {

// Letters with Portuguese (Latin-1) accents change case too: "ação" <-> "AÇÃO".
std::string UpperCase(std::string_view s);
std::string LowerCase(std::string_view s);
// Case-insensitive comparison (accents folded by case only): <0, 0, >0.
int CompareText(std::string_view a, std::string_view b);
bool SameText(std::string_view a, std::string_view b);
// Case-insensitive comparison in the order a Brazilian reader expects: a
// letter first compares as its base letter, so an accent or a cedilla only
// breaks a tie ("FÍGADO" < "FRANGO", "AÇÃO" < "ACHA"). 0 exactly when
// CompareText gives 0, so it may stand in for it wherever text is sorted.
int CompareTextPortugues(std::string_view a, std::string_view b);

// Remove leading/trailing characters <= ' ' (blanks, tabs, line breaks).
std::string Trim(std::string_view s);
std::string TrimLeft(std::string_view s);
std::string TrimRight(std::string_view s);

// Character length of s ("Março" is 5).
std::size_t Length(std::string_view s);
// 1-based character position of sub in s, 0 when absent (or sub is empty).
std::size_t Pos(std::string_view sub, std::string_view s);
// count characters from 1-based character index; out-of-range parts are
// simply left out (Copy("abc", 3, 10) == "c", Copy("abc", 5, 1) == "").
std::string Copy(std::string_view s, std::ptrdiff_t index, std::ptrdiff_t count);
// Removes count characters from 1-based index.
std::string Delete(std::string_view s, std::ptrdiff_t index, std::ptrdiff_t count);

std::string StringOfChar(char c, std::ptrdiff_t count);
// Every occurrence (all = true) or the first; case-insensitive on request.
std::string StringReplace(std::string_view s, std::string_view from, std::string_view to,
                          bool all = true, bool ignore_case = false);
// Characters added on the left/right to reach width characters; never cuts.
std::string PadLeft(std::string_view s, std::size_t width, char fill = ' ');
std::string PadRight(std::string_view s, std::size_t width, char fill = ' ');

bool StartsText(std::string_view prefix, std::string_view s);  // case-insensitive
bool EndsText(std::string_view suffix, std::string_view s);
bool ContainsText(std::string_view s, std::string_view sub);

// Split on one separator character, keeping empty pieces.
std::vector<std::string> SplitString(std::string_view s, char separator);

// Doubles every quote character and wraps the text in it: 'a''b'.
std::string QuotedStr(std::string_view s, char quote = '\'');

}  // namespace rtl
