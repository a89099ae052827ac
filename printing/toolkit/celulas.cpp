/*
 * Holds the non-template steps behind ImprimeCelulas: picking the printer component, fitting a
 * cell's text to its width and writing it.
 */
#include "printing/toolkit/celulas.hpp"

#include <stdexcept>

#include "core/shared/rotinas.hpp"
#include "platform/rtl/strutils.hpp"

namespace impressao {

charprint::TRDprint& Impressoras::operator[](Impressora impressora) const {
    charprint::TRDprint* componente = impressora == Impressora::RDprint1 ? rdprint1 : rdprint2;
    if (componente == nullptr)
        throw std::logic_error(std::string("o formulário não tem o componente ") +
                               (impressora == Impressora::RDprint1 ? "RDprint1" : "RDprint2"));
    return *componente;
}

void Escreve(charprint::TRDprint& impressora, int linha, int coluna, const std::string& texto, const Fonte& fonte) {
    // With no call made, whatever an earlier cell put at this place stays.
    if (texto.empty()) return;
    if (fonte) impressora.ImpF(linha, coluna, texto, *fonte, charprint::TColor::clNone);
    else impressora.Imp(linha, coluna, texto, charprint::TColor::clNone);
}

// `corta` counts only for left-aligned text with a width above 0: a width of 21 then keeps at most
// the first 21 characters, while right alignment returns before the cut.
std::string NaLargura(const std::string& texto, int largura, Alinhamento alinhamento, bool corta) {
    if (largura <= 0) return texto;
    if (alinhamento == Alinhamento::Direita) return Rotinas::AlinhaDireita(texto, largura);
    return corta ? rtl::Copy(texto, 1, largura) : texto;
}

}  // namespace impressao
