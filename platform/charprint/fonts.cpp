/*
 * Reduces font sets to one pitch plus style and gives character widths in 1/120 inch. resolver
 * keeps the style members and adds a single pitch, from the set or else from the default;
 * largura_120 then reads the width of that result. Both scan kPitchWidths from the top and stop at
 * the first match, so the order of that table decides which pitch wins.
 */
#include "platform/charprint/fonts.hpp"

#include <array>
#include <utility>

namespace charprint {
namespace {

// The order here, not the caller's, is the order in texto(): {comp17, negrito} gives "[negrito,
// comp17]", and an empty set gives "[]".
constexpr std::array<std::pair<TTipoFonte, const char*>, 9> kNames{{
    {TTipoFonte::negrito, "negrito"},
    {TTipoFonte::italico, "italico"},
    {TTipoFonte::sublinhado, "sublinhado"},
    {TTipoFonte::expandido, "expandido"},
    {TTipoFonte::normal, "normal"},
    {TTipoFonte::comp12, "comp12"},
    {TTipoFonte::comp15, "comp15"},
    {TTipoFonte::comp17, "comp17"},
    {TTipoFonte::comp20, "comp20"},
}};

// Densest first: the first one a set holds is its pitch.
constexpr std::array<std::pair<TTipoFonte, int>, 5> kPitchWidths{{
    {TTipoFonte::comp20, 6},
    {TTipoFonte::comp17, 7},
    {TTipoFonte::comp15, 8},
    {TTipoFonte::comp12, 10},
    {TTipoFonte::normal, 12},
}};

}  // namespace

std::string TFonte::texto() const {
    std::string out = "[";
    for (const auto& [tipo, name] : kNames) {
        if (!contem(tipo)) continue;
        if (out.size() > 1) out += ", ";
        out += name;
    }
    return out + "]";
}

int linhas_por_polegada(TTamanhoQteLPP lpp) { return lpp == TTamanhoQteLPP::Oito ? 8 : 6; }

int largura_120(TFonteTamanhoPadrao pitch) {
    switch (pitch) {
        // Equals what resolver makes of this pitch: normal plus expandido, 2 * 12 = 24.
        case TFonteTamanhoPadrao::S05cpp: return 24;
        case TFonteTamanhoPadrao::S10cpp: return 12;
        case TFonteTamanhoPadrao::S12cpp: return 10;
        case TFonteTamanhoPadrao::S15cpp: return 8;
        case TFonteTamanhoPadrao::S17cpp: return 7;
        case TFonteTamanhoPadrao::S20cpp: return 6;
    }
    // Reached only by a value outside the enum; 10 cpi is the fallback, as in resolver.
    return 12;
}

TFonte resolver(TFonte fonte, TFonteTamanhoPadrao padrao) {
    TFonte estilo;
    for (auto t : {TTipoFonte::negrito, TTipoFonte::italico, TTipoFonte::sublinhado, TTipoFonte::expandido})
        if (fonte.contem(t)) estilo = estilo.com(t);
    // A pitch in the set overrides the default: {negrito, comp12, comp17} becomes {negrito,
    // comp17}. {expandido} names no pitch, so with S12cpp it becomes {expandido, comp12}.
    for (const auto& [tipo, width] : kPitchWidths)
        if (fonte.contem(tipo)) return estilo.com(tipo);
    switch (padrao) {
        case TFonteTamanhoPadrao::S05cpp: return estilo.com(TTipoFonte::normal).com(TTipoFonte::expandido);
        case TFonteTamanhoPadrao::S10cpp: return estilo.com(TTipoFonte::normal);
        case TFonteTamanhoPadrao::S12cpp: return estilo.com(TTipoFonte::comp12);
        case TFonteTamanhoPadrao::S15cpp: return estilo.com(TTipoFonte::comp15);
        case TFonteTamanhoPadrao::S17cpp: return estilo.com(TTipoFonte::comp17);
        case TFonteTamanhoPadrao::S20cpp: return estilo.com(TTipoFonte::comp20);
    }
    return estilo.com(TTipoFonte::normal);
}

// Expects a set from resolver; one without a pitch counts as 12. comp17 with expandido gives 2 * 7
// = 14.
int largura_120(TFonte resolvida) {
    int width = 12;
    for (const auto& [tipo, w] : kPitchWidths) {
        if (resolvida.contem(tipo)) { width = w; break; }
    }
    return resolvida.contem(TTipoFonte::expandido) ? 2 * width : width;
}

}  // namespace charprint
