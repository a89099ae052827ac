#pragma once
// A printed page as a grid of character cells, each with its own font. The
// page is a buffer: text lands anywhere in any order and a later write
// replaces earlier cells one by one, so layouts may print a footer first and
// go back up for the body.
#include "platform/charprint/accents.hpp"
#include "platform/charprint/fonts.hpp"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace charprint {

struct Geometria {
    int linhas = 66;
    int colunas = 80;
    TTamanhoQteLPP lpp = TTamanhoQteLPP::Seis;
    TFonteTamanhoPadrao pitch = TFonteTamanhoPadrao::S10cpp;
    bool operator==(const Geometria&) const = default;
};

struct Celula {
    char32_t caractere = U' ';
    TFonte fonte;  // resolved (always names its pitch) once written
    bool escrita = false;
};

// What became of one placement.
enum class Colocacao { colocada, cortada, descartada };

class Pagina {
public:
    explicit Pagina(Geometria geometria);

    const Geometria& geometria() const { return geometria_; }
    // Only an empty page may change its geometry.
    void mudar_geometria(const Geometria& geometria);
    bool vazia() const { return linhas_.empty(); }

    // Text at a 1-based row and column. A start outside the page drops the
    // whole call; text running past the last column is cut there. Control
    // characters print as blanks.
    Colocacao escrever(int linha, int coluna, std::string_view texto_utf8, TFonte resolvida);

    // len cells from (row, col) as UTF-8; never-written cells read as blanks.
    std::string text_at(int row, int col, int len) const;
    // The whole row without trailing blanks.
    std::string row_text(int row) const;
    // Font of a cell; an empty set for a cell never written.
    TFonte font_at(int row, int col) const;
    // Last row holding a written cell, 0 on an empty page.
    int ultima_linha() const;

    // Written rows only, by 1-based row number; each holds `colunas` cells.
    const std::map<int, std::vector<Celula>>& linhas() const { return linhas_; }

private:
    const Celula* celula(int row, int col) const;

    Geometria geometria_;
    std::map<int, std::vector<Celula>> linhas_;
};

// The pages one component printed in one job.
struct Documento {
    std::string impressora;  // component name, e.g. "RDprint1"
    Acentuacao acentuacao = Acentuacao::transliterar;
    std::vector<Pagina> paginas;

    int page_count() const { return static_cast<int>(paginas.size()); }
    // 1-based page number; throws std::out_of_range for a page that does not exist.
    const Pagina& pagina(int page) const;
    std::string text_at(int page, int row, int col, int len) const { return pagina(page).text_at(row, col, len); }
    std::string row_text(int page, int row) const { return pagina(page).row_text(row); }
    TFonte font_at(int page, int row, int col) const { return pagina(page).font_at(row, col); }
};

}  // namespace charprint
