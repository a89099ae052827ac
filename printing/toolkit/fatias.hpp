#pragma once
// Observation texts on the page: how many lines a text takes, and the slices
// it is printed in. Lengths and slices count characters, not bytes. Every
// family cuts its observations with these two functions; the variants are
// the families' rules.
#include <cstddef>
#include <string>

namespace impressao {

// How the next slice is cut from the front of the text still to print.
enum class Fatiamento {
    // Its next n characters, trimmed of blanks and control characters at
    // both ends, each carriage return and line feed left inside printed as
    // a blank (the per-order pages, the standard certificates and guides).
    Aparada,
    // As Aparada, after a text shorter than n has been padded with "X" up to
    // n: the last slice ends in "X" and an exhausted text gives n "X" (the
    // loose-invoice documents, the Pellardo and Sandrovel blocks).
    CompletaComX,
    // Its next n characters as they are, padded with "*" up to n (the
    // compact family).
    CompletaComAsteriscos,
};

// Cuts the next slice of `largura` characters from the front of `resto`,
// which loses them.
std::string ProximaFatia(std::string& resto, int largura, Fatiamento variante);

// How many printed lines an observation of `tamanho` characters takes in
// slices of `largura` characters.
enum class Dimensionamento {
    // A block at the foot of the item area of ⌈tamanho / largura⌉ lines, up
    // to `maximo`; a text of one character, or longer than `maximo` slices,
    // reserves nothing and follows the last item line (the Calbrio
    // certificates).
    Bloco,
    // The same block, where a single character reserves one line (the
    // Brontal and Colvado certificates, the per-order transit guides).
    BlocoDesdeUmCaractere,
    // The first `maximo` slices of a text of more than one character; what
    // lies beyond them is not printed (the fixed slices of the standard
    // certificates: with 126, the third slice prints from 253 characters).
    FatiasLimitadas,
    // ⌈tamanho / largura⌉ lines, however many.
    Teto,
};

int LinhasDaObservacao(std::size_t tamanho, int largura, Dimensionamento variante, int maximo = 8);

}  // namespace impressao
