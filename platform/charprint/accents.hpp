#pragma once
// Characters a dot-matrix printer can take: accented letters either in the
// printer's code page (PC-850 holds every Portuguese letter) or reduced to
// plain ASCII for printers whose code page is unknown.
#include <string>
#include <string_view>

namespace charprint {

enum class Acentuacao { transliterar, pc850 };

// The one-byte ASCII stand-in of a character: "Ç" -> "C", "º" -> "o",
// "─" -> "-"; "?" when there is none. ASCII comes back unchanged.
char transliterar(char32_t cp);

// Bytes for the printer: PC-850 where the code page has the character, the
// ASCII stand-in otherwise (and always with `transliterar`).
std::string codificar(std::u32string_view texto, Acentuacao acentuacao);

}  // namespace charprint
