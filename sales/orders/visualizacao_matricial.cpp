#include "sales/orders/visualizacao_matricial.hpp"

#include "platform/charprint/accents.hpp"
#include "platform/charprint/fonts.hpp"
#include "platform/rtl/utf8.hpp"

namespace pedidos {

namespace {

constexpr double kMargemMm = 10;
constexpr double kPolegadaMm = 25.4;
// The fixed-pitch font's advance is 0.602 of its size: at this size one
// character is a tenth of an inch wide.
constexpr double kCorpoDezCpiPt = 7.2 / 0.60205;

}  // namespace

report::Document PaginasMatriciais(const charprint::Documento& documento, const std::string& titulo) {
    report::Document paginas;
    paginas.title = titulo;
    paginas.unit = report::Unit::Millimetre;
    for (const charprint::Pagina& folha : documento.paginas) {
        const charprint::Geometria& g = folha.geometria();
        const double coluna_mm = kPolegadaMm * charprint::largura_120(g.pitch) / 120.0;
        const double linha_mm = kPolegadaMm / charprint::linhas_por_polegada(g.lpp);
        report::Page pagina;
        pagina.number = static_cast<int>(paginas.pages.size()) + 1;
        pagina.width = 2 * kMargemMm + g.colunas * coluna_mm;
        pagina.height = 2 * kMargemMm + g.linhas * linha_mm;
        // One text a word, at its own column: a screen font's advance is
        // rounded to whole pixels, and a whole row drawn at once would drift
        // off the printer's columns towards the right.
        const double corpo = kCorpoDezCpiPt * coluna_mm / (kPolegadaMm / 10);
        for (const auto& [linha, celulas] : folha.linhas()) {
            std::u32string texto;
            for (const charprint::Celula& c : celulas)
                texto += documento.acentuacao == charprint::Acentuacao::transliterar
                             ? static_cast<char32_t>(charprint::transliterar(c.caractere))
                             : c.caractere;
            std::size_t i = 0;
            while (i < texto.size()) {
                if (texto[i] == U' ') {
                    ++i;
                    continue;
                }
                std::size_t fim = i;
                while (fim < texto.size() && texto[fim] != U' ') ++fim;
                report::PlacedItem palavra;
                palavra.kind = report::ItemKind::Text;
                palavra.name = "Linha" + std::to_string(linha);
                palavra.text = rtl::utf8::encode(texto.substr(i, fim - i));
                palavra.left = kMargemMm + static_cast<double>(i) * coluna_mm;
                palavra.top = kMargemMm + (linha - 1) * linha_mm;
                palavra.width = static_cast<double>(fim - i + 1) * coluna_mm;
                palavra.height = 1.5 * linha_mm;
                palavra.font.family = "DejaVu Sans Mono";
                palavra.font.sizePt = corpo;
                pagina.items.push_back(std::move(palavra));
                i = fim;
            }
        }
        paginas.pages.push_back(std::move(pagina));
    }
    return paginas;
}

}  // namespace pedidos
