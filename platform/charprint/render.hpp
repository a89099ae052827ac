#pragma once
// Pages drawn as a dot-matrix printer would put them on paper, in DejaVu
// Sans Mono stretched to each run's pitch: a PDF of a whole document for
// preview, a PNG of one page for looking at a print.
#include "platform/charprint/page.hpp"

#include <string>

namespace charprint {

struct OpcoesDesenho {
    double margem_pt = 18;  // blank border around the printable area
    double dpi = 150;       // PNG only
};

// Throws std::runtime_error when the file cannot be written.
void desenhar_pdf(const Documento& documento, const std::string& caminho, const OpcoesDesenho& opcoes = {});
void desenhar_png(const Pagina& pagina, const std::string& caminho, const OpcoesDesenho& opcoes = {});

}  // namespace charprint
