/*
 * Keeps a page as a sparse map of rows, each created at full width by the first write that puts a
 * character on it. escrever is the one way in; text_at and font_at read through celula, which
 * gives null outside the grid and for rows without text. Indexing relies on every row being
 * exactly `colunas` wide, which holds because the geometry is validated and cannot change once a
 * row exists.
 */
#include "platform/charprint/page.hpp"

#include "platform/rtl/utf8.hpp"

#include <stdexcept>

namespace charprint {
namespace {

bool is_control(char32_t cp) { return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F); }

void validate(const Geometria& g) {
    if (g.linhas < 1 || g.colunas < 1)
        throw std::invalid_argument("Tamanho de página inválido: " + std::to_string(g.linhas) + " linhas x " +
                                    std::to_string(g.colunas) + " colunas");
}

}  // namespace

Pagina::Pagina(Geometria geometria) : geometria_(geometria) { validate(geometria_); }

void Pagina::mudar_geometria(const Geometria& geometria) {
    // Existing rows keep their old width, so a wider geometry would let celula index past their
    // end.
    if (!vazia()) throw std::logic_error("A geometria de uma página já impressa não muda");
    validate(geometria);
    geometria_ = geometria;
}

Colocacao Pagina::escrever(int linha, int coluna, std::string_view texto_utf8, TFonte resolvida) {
    if (linha < 1 || linha > geometria_.linhas || coluna < 1 || coluna > geometria_.colunas)
        return Colocacao::descartada;
    const std::u32string texto = rtl::utf8::decode(texto_utf8);
    // Returns before a row is created, so the page stays empty and can still change its geometry.
    if (texto.empty()) return Colocacao::colocada;
    // Starting at column 78 of 80 leaves 80 - 78 + 1 = 3 cells; a five-character text writes three
    // and reports `cortada`.
    const auto room = static_cast<std::size_t>(geometria_.colunas - coluna + 1);
    const std::size_t n = std::min(room, texto.size());
    auto& cells = linhas_[linha];
    if (cells.empty()) cells.resize(static_cast<std::size_t>(geometria_.colunas));
    for (std::size_t i = 0; i < n; ++i) {
        auto& cell = cells[static_cast<std::size_t>(coluna - 1) + i];
        cell.caractere = is_control(texto[i]) ? U' ' : texto[i];
        cell.fonte = resolvida;
        // Tells a printed blank from a cell never written, which font_at needs.
        cell.escrita = true;
    }
    return n < texto.size() ? Colocacao::cortada : Colocacao::colocada;
}

const Celula* Pagina::celula(int row, int col) const {
    if (col < 1 || col > geometria_.colunas) return nullptr;
    const auto it = linhas_.find(row);
    if (it == linhas_.end()) return nullptr;
    return &it->second[static_cast<std::size_t>(col - 1)];
}

std::string Pagina::text_at(int row, int col, int len) const {
    std::u32string out;
    for (int c = col; c < col + len; ++c) {
        const Celula* cell = celula(row, c);
        out.push_back(cell ? cell->caractere : U' ');
    }
    return rtl::utf8::encode(out);
}

std::string Pagina::row_text(int row) const {
    std::string text = text_at(row, 1, geometria_.colunas);
    // For an all-blank row the search returns npos, and npos + 1 wraps to 0, so everything is
    // erased.
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

TFonte Pagina::font_at(int row, int col) const {
    const Celula* cell = celula(row, col);
    return cell && cell->escrita ? cell->fonte : TFonte{};
}

// The map is sorted by row number, so its last key is the highest row.
int Pagina::ultima_linha() const { return linhas_.empty() ? 0 : linhas_.rbegin()->first; }

const Pagina& Documento::pagina(int page) const {
    if (page < 1 || page > page_count())
        throw std::out_of_range("Página " + std::to_string(page) + " não existe (" + std::to_string(page_count()) +
                                " impressas)");
    return paginas[static_cast<std::size_t>(page - 1)];
}

}  // namespace charprint
