/*
 * Formats the journal as text in call order: component, page, operation and arguments, then a word
 * for the outcome if text was cut or dropped.
 */
#include "platform/charprint/journal.hpp"

namespace charprint {

std::string journal_text(const std::vector<Chamada>& chamadas) {
    std::string out;
    for (const auto& c : chamadas) {
        out += c.impressora + " p" + std::to_string(c.pagina) + " " + c.operacao;
        // Takes no arguments, so its zero row and column are left out.
        if (c.operacao == "Novapagina") {
            out += "()\n";
            continue;
        }
        // Appended piece by piece: "(" + std::to_string(...) trips GCC 12's -O3 -Wrestrict.
        out += '(';
        out += std::to_string(c.linha);
        out += ", ";
        out += std::to_string(c.coluna);
        out += ", \"";
        out += c.texto;
        out += '"';
        // Shows the requested font before resolving, so "[]" means the default pitch was used.
        if (c.operacao == "ImpF" || c.operacao == "ImpDireita") out += ", " + c.fonte.texto();
        out += ")";
        if (c.resultado == Colocacao::cortada) out += " CORTADA";
        if (c.resultado == Colocacao::descartada) out += " DESCARTADA";
        out += "\n";
    }
    return out;
}

}  // namespace charprint
