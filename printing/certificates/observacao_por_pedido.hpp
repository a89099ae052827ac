#pragma once
// The observation block of a per-order page: how many rows at the bottom of
// the item area an observation reserves, and the slices it is printed in.
#include <cstddef>
#include <string>

#include "printing/toolkit/fatias.hpp"

namespace certificados {

class TF_CertificadoInspecao;

struct ReservaObservacao {
    int linhas;           // k: rows reserved at the bottom of the item area (0 to 8)
    int ultima_enchimento; // fill: last row that takes a filler line
};

// For an observation of `tamanho` characters on a page whose item area holds
// rows r0 .. r0 + l - 1, in slices of `largura` characters. A text longer
// than eight slices reserves no block, and under Bloco neither does a single
// character: they follow the last item line (fill = r0).
ReservaObservacao ReservaDaObservacao(std::size_t tamanho, int r0, int l, int largura,
                                      impressao::Dimensionamento variante = impressao::Dimensionamento::Bloco);

// Cuts the next slice from the front of the text: its first `largura`
// characters, trimmed, with line breaks as blanks (the toolkit's
// Fatiamento::Aparada, the rule of the form's RemoveQuebraLinha). The text
// loses those characters; an exhausted text gives an empty slice.
std::string ProximaFatia(std::string& texto, int largura, const TF_CertificadoInspecao& form);

}  // namespace certificados
