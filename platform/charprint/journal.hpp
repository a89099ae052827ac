#pragma once
// The calls a job received, in order, each with what became of it: a layout
// that prints outside the page loses text silently on paper, so the journal
// is where a test or a support person sees it.
#include "platform/charprint/fonts.hpp"
#include "platform/charprint/page.hpp"

#include <string>
#include <vector>

namespace charprint {

struct Chamada {
    std::string impressora;  // component name
    std::string operacao;    // "ImpF", "Imp", "ImpDireita", "LinhaHorizontal", "Novapagina"
    int pagina = 0;          // page the call landed on (for Novapagina: the new page)
    int linha = 0;
    int coluna = 0;
    std::string texto;
    TFonte fonte;  // as the caller gave it ({} for the default font)
    Colocacao resultado = Colocacao::colocada;
};

// One line per call, e.g.
//   RDprint1 p1 ImpF(16, 8, "CARNE", [comp17])
//   RDprint1 p1 ImpF(50, 150, "2026", [comp17]) DESCARTADA
std::string journal_text(const std::vector<Chamada>& chamadas);

}  // namespace charprint
