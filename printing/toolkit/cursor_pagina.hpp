#pragma once
// The page cursor of a layout: the row the next line goes on, inside an item
// area of rows a .. b on one printer component, and the page breaks. A break
// prints the footer of its occasion, the "continues" mark of a full page,
// starts a new page, prints the next page's header and goes back to row a
// with the page totals cleared. Nothing here assumes a page length or a
// first row: each layout gives its own.
#include <functional>
#include <optional>
#include <string>

#include "platform/charprint/rdprint.hpp"
#include "printing/toolkit/celulas.hpp"
#include "printing/toolkit/ocasiao.hpp"

namespace impressao {

// Rows primeira_linha .. primeira_linha + linhas − 1 of every page.
struct AreaDeItens {
    int primeira_linha;
    int linhas;
    int ultima_linha() const { return primeira_linha + linhas - 1; }
    // The first row below the area: the row reached when the area is full.
    int fim() const { return primeira_linha + linhas; }
};

// The row of a "continues" mark on the page a break closes.
enum class LinhaDaMarca {
    UltimoItem,      // the row of the last item line
    AposUltimoItem,  // the row after it
    Atual,           // the current row when the footer has printed (footers may move it)
    UltimaUsada,     // the last row anything was printed on through the cursor
};

struct MarcaContinua {
    LinhaDaMarca linha;
    int coluna;
    Fonte fonte = kComp17;
    std::string texto = "CONTINUA...";
    // On a page without item lines (only lines after the items), this row
    // instead: the item row of an earlier page would fall inside them.
    std::optional<int> linha_sem_itens{};
    // On a page with items, this row instead when a line after the items
    // (a closing line, an observation line) took the mark's row.
    std::optional<int> linha_ocupada{};
    // At a break among the lines after the items (Ocasiao::Continuacao),
    // this row rule instead of `linha`.
    std::optional<LinhaDaMarca> linha_na_continuacao{};
};

// Weight and quantity of the item lines of the current page.
struct TotaisPagina {
    double peso = 0;
    double quantidade = 0;
};

class CursorPagina;
using Rodape = std::function<void(CursorPagina&, Ocasiao)>;

// A layout's footers by occasion. Each may be empty (no footer then).
struct Rodapes {
    Rodape toda_pagina;    // every page a full item area closes, and the last one unless ultima_pagina is set
    Rodape ultima_pagina;  // the last page only
    Rodape por_documento;  // a page that ends one document of several (empty: toda_pagina)
};

// Where the observation block of k rows at the foot of the item area begins.
enum class BlocoAoPe {
    // After item L − k of the whole document: on the first page only (the
    // Calbrio certificates print it there once and again at the end).
    PrimeiraPagina,
    // After L − k rows of every page.
    TodaPagina,
};

class CursorPagina {
public:
    struct Definicao {
        AreaDeItens area;
        Rodapes rodapes;
        std::optional<MarcaContinua> continua{};
        // Printed at the top of every page a break opens, the row at the
        // area's first row; it may move the row.
        std::function<void(CursorPagina&)> cabecalho{};
    };

    // The pages are those of `impressora`, which must outlive the cursor.
    CursorPagina(charprint::TRDprint& impressora, Definicao definicao);

    const AreaDeItens& area() const { return d_.area; }
    charprint::TRDprint& impressora() const { return impressora_; }
    int pagina() const { return pagina_; }

    int linha() const { return linha_; }
    // For footers that move the caller's row.
    void linha(int nova) { linha_ = nova; }
    // Rows of the area used on this page.
    int usadas() const { return linha_ - d_.area.primeira_linha; }
    bool cheia() const { return linha_ >= d_.area.fim(); }
    // Item lines printed in the whole document.
    int itens() const { return itens_; }
    int ultima_linha_item() const { return ultima_item_; }

    // The current row for a line that is not an item line; the row advances.
    int avanca();
    // The current row for an item line (counted, and remembered for the
    // "continues" mark); the row advances.
    int avanca_item();

    // A page break when the area is full; true when one happened.
    bool quebra_se_cheia(Ocasiao ocasiao);
    void quebra(Ocasiao ocasiao);
    // The footer of the last page; no break follows.
    void encerra();

    // Filler lines: `texto` on every row from the current one down to
    // `ultima`, inside the area.
    void preenche_ate(int ultima, int coluna, const std::string& texto, const Fonte& fonte = kComp17);

    // True when the block of `linhas` rows at the foot of the area begins at
    // the current row.
    bool no_bloco(int linhas, BlocoAoPe onde) const;

    TotaisPagina totais;

private:
    void rodape(Ocasiao ocasiao);

    charprint::TRDprint& impressora_;
    Definicao d_;
    int linha_;
    int pagina_ = 1;
    int itens_ = 0;
    int ultima_item_ = 0;
    int ultima_usada_ = 0;
    int itens_pagina_ = 0;
};

}  // namespace impressao
