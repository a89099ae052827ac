#pragma once
// Fonts of a character printer: a font set (TFonte) chooses pitch and style;
// the component's default pitch (FonteTamanhoPadrao) fills in a set that
// names no pitch.
#include <cstdint>
#include <initializer_list>
#include <string>

#include "platform/rtl/color.hpp"

namespace charprint {

enum class TTipoFonte : std::uint8_t {
    negrito,
    italico,
    sublinhado,
    expandido,
    normal,
    comp12,
    comp15,
    comp17,
    comp20,
};

// A set of TTipoFonte, written as {TTipoFonte::comp17} or {} like a Pascal set.
class TFonte {
public:
    constexpr TFonte() = default;
    constexpr TFonte(std::initializer_list<TTipoFonte> tipos) {
        for (auto t : tipos) bits_ |= bit(t);
    }
    constexpr bool contem(TTipoFonte t) const { return (bits_ & bit(t)) != 0; }
    constexpr TFonte com(TTipoFonte t) const { TFonte f = *this; f.bits_ |= bit(t); return f; }
    constexpr bool vazia() const { return bits_ == 0; }
    constexpr bool operator==(const TFonte&) const = default;

    // "[comp17, negrito]" for journals and test messages.
    std::string texto() const;

private:
    static constexpr std::uint16_t bit(TTipoFonte t) { return std::uint16_t(1u << unsigned(t)); }
    std::uint16_t bits_ = 0;
};

// Lines per inch of a page.
enum class TTamanhoQteLPP : std::uint8_t { Seis, Oito };

// Default character pitch of a component, in characters per inch.
enum class TFonteTamanhoPadrao : std::uint8_t { S05cpp, S10cpp, S12cpp, S15cpp, S17cpp, S20cpp };

// Colour of printed text, the kits' one colour; character printers print in
// one colour only, and the layouts pass TColor::clNone.
using TColor = rtl::TColor;

int linhas_por_polegada(TTamanhoQteLPP lpp);

// Width of one character in 1/120 inch: an exact integer for every pitch a
// dot-matrix printer has (condensed 10 cpi is 120/7 = 17.14 cpi).
int largura_120(TFonteTamanhoPadrao pitch);

// The pitch a set prints in, with the style members kept: a set naming no
// pitch takes the default; S05cpp is expanded 10 cpi. When a set names
// several pitches the densest wins, so text never grows wider than asked.
TFonte resolver(TFonte fonte, TFonteTamanhoPadrao padrao);

// Width of one character of a resolved set in 1/120 inch (expanded doubles it).
int largura_120(TFonte resolvida);

}  // namespace charprint
