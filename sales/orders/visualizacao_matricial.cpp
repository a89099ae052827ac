#include "sales/orders/visualizacao_matricial.hpp"

#include "platform/charprint/fonts.hpp"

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
        for (const auto& [linha, celulas] : folha.linhas()) {
            (void)celulas;
            report::PlacedItem texto;
            texto.kind = report::ItemKind::Text;
            texto.name = "Linha" + std::to_string(linha);
            texto.text = folha.row_text(linha);
            texto.left = kMargemMm;
            texto.top = kMargemMm + (linha - 1) * linha_mm;
            texto.width = g.colunas * coluna_mm;
            texto.height = 1.5 * linha_mm;
            texto.font.family = "DejaVu Sans Mono";
            texto.font.sizePt = kCorpoDezCpiPt * coluna_mm / (kPolegadaMm / 10);
            pagina.items.push_back(std::move(texto));
        }
        paginas.pages.push_back(std::move(pagina));
    }
    return paginas;
}

}  // namespace pedidos
