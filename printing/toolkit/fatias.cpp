/*
 * Cuts a text into slices for printing and works out how many lines it takes. Slicing consumes the
 * caller's string, while the line count needs just the length, so a caller can reserve space
 * before cutting.
 */
#include "printing/toolkit/fatias.hpp"

#include <algorithm>

#include "core/shared/rotinas.hpp"
#include "platform/rtl/strutils.hpp"
#include "printing/certificates/host_form/quebra_linha.hpp"

namespace impressao {

std::string ProximaFatia(std::string& resto, int largura, Fatiamento variante) {
    if (variante == Fatiamento::CompletaComX) {
        const auto tamanho = static_cast<int>(rtl::Length(resto));
        // The padding joins the caller's text before the cut, so the same slice takes it away
        // again: "AB" at width 5 gives "ABXXX" and leaves nothing.
        if (tamanho < largura) resto += Rotinas::ReplicaCaractere('X', largura - tamanho);
    }
    std::string fatia = rtl::Copy(resto, 1, largura);
    resto = rtl::Delete(resto, 1, largura);
    if (variante == Fatiamento::CompletaComAsteriscos)
        return fatia + Rotinas::ReplicaCaractere('*', largura - static_cast<int>(rtl::Length(fatia)));
    return certificados::SemQuebrasDeLinha(rtl::Trim(fatia));
}

int LinhasDaObservacao(std::size_t tamanho, int largura, Dimensionamento variante, int maximo) {
    const auto w = static_cast<std::size_t>(largura);
    // Rounds up in whole numbers: 253 characters at 126 give 378 / 126 = 3. The width must be
    // above 0.
    const auto teto = static_cast<int>((tamanho + w - 1) / w);
    switch (variante) {
        case Dimensionamento::Bloco:
            return tamanho <= 1 || teto > maximo ? 0 : teto;
        case Dimensionamento::BlocoDesdeUmCaractere:
            return teto > maximo ? 0 : teto;
        case Dimensionamento::FatiasLimitadas:
            return tamanho <= 1 ? 0 : std::min(teto, maximo);
        case Dimensionamento::Teto:
            return teto;
    }
    return 0;
}

}  // namespace impressao
