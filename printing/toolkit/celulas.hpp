#pragma once
// Layouts as tables of cells. A cell is one value printed at a row and a
// column: its width and alignment, the printer component and the font it
// prints in, the named rule that gives its text, and the occasions on which
// it moves. A family's page engine prints its layouts' tables; a new layout
// of the family is new tables, not new code.
//
// Cells never pre-cut a text unless their layout cuts it (`corta`): where
// two texts meet on the page, the printer kit's rules decide (a later text
// replaces earlier cells, text past the last column is dropped).
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/charprint/fonts.hpp"
#include "platform/charprint/rdprint.hpp"
#include "printing/toolkit/ocasiao.hpp"

namespace impressao {

// The printer components of the host's certificate form.
enum class Impressora { RDprint1, RDprint2 };

struct Impressoras {
    charprint::TRDprint* rdprint1 = nullptr;
    charprint::TRDprint* rdprint2 = nullptr;
    // Throws std::logic_error for a component the form does not have.
    charprint::TRDprint& operator[](Impressora impressora) const;
};

// A font set for ImpF, or none: the component's default font (Imp).
using Fonte = std::optional<charprint::TFonte>;
inline constexpr Fonte kFontePadrao = std::nullopt;
inline constexpr Fonte kComp17 = charprint::TFonte{charprint::TTipoFonte::comp17};
inline constexpr Fonte kComp20 = charprint::TFonte{charprint::TTipoFonte::comp20};
inline constexpr Fonte kNormal = charprint::TFonte{charprint::TTipoFonte::normal};
inline constexpr Fonte kExpandido = charprint::TFonte{charprint::TTipoFonte::expandido};

// One text at a row and column in a font; an empty text prints nothing.
void Escreve(charprint::TRDprint& impressora, int linha, int coluna, const std::string& texto, const Fonte& fonte);

enum class Alinhamento { Esquerda, Direita };

// The text of a cell in its width: right-aligned (blanks in front of the
// trimmed text, a longer text kept whole), or cut to the width when the
// layout cuts it. A width of 0 leaves the text as it is.
std::string NaLargura(const std::string& texto, int largura, Alinhamento alinhamento, bool corta);

// Added to every cell of a table when it prints: the row of an item line,
// a column base, the host's column shift.
struct Origem {
    int linha = 0;
    int coluna = 0;
};

// A cell's text from the layout's context; nothing is printed for nullopt.
template <class Contexto>
using Regra = std::function<std::optional<std::string>(const Contexto&)>;

// A cell printed elsewhere on one occasion: at another column, and at
// another row when `linha` is not 0, when `quando` holds (always when empty).
template <class Contexto>
struct Excecao {
    Ocasiao ocasiao;
    int coluna;
    int linha = 0;
    std::function<bool(const Contexto&)> quando{};
};

// A cell's moves. (A class with its own constructors: GCC 12 fails on a
// defaulted vector member of a class template initialized from braces.)
template <class Contexto>
struct Excecoes {
    std::vector<Excecao<Contexto>> lista;
    Excecoes() noexcept {}
    Excecoes(std::initializer_list<Excecao<Contexto>> excecoes) : lista(excecoes) {}
    explicit Excecoes(std::vector<Excecao<Contexto>> excecoes) : lista(std::move(excecoes)) {}
};

template <class Contexto>
struct Celula {
    int linha;
    int coluna;
    Regra<Contexto> valor;
    int largura = 0;
    Alinhamento alinhamento = Alinhamento::Esquerda;
    bool corta = false;
    Impressora impressora = Impressora::RDprint1;
    Fonte fonte = kComp17;
    Excecoes<Contexto> excecoes{};
};

template <class Contexto>
using TabelaDeCelulas = std::vector<Celula<Contexto>>;

// Prints the cells in the table's order (a later cell wins where two meet).
template <class Contexto>
void ImprimeCelulas(const TabelaDeCelulas<Contexto>& tabela, const Contexto& contexto, const Impressoras& impressoras,
                    Ocasiao ocasiao = Ocasiao::Final, Origem origem = {}) {
    for (const Celula<Contexto>& celula : tabela) {
        const std::optional<std::string> texto = celula.valor(contexto);
        if (!texto) continue;
        int linha = celula.linha;
        int coluna = celula.coluna;
        for (const Excecao<Contexto>& e : celula.excecoes.lista) {
            if (e.ocasiao != ocasiao || (e.quando && !e.quando(contexto))) continue;
            coluna = e.coluna;
            if (e.linha != 0) linha = e.linha;
            break;
        }
        Escreve(impressoras[celula.impressora], origem.linha + linha, origem.coluna + coluna,
                NaLargura(*texto, celula.largura, celula.alinhamento, celula.corta), celula.fonte);
    }
}

}  // namespace impressao
