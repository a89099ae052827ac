/*
 * Joins the rows with newlines; blank rows in between keep their line, and an empty page gives an
 * empty string.
 */
#include "platform/charprint/plain_text.hpp"

namespace charprint {

std::string texto_simples(const Pagina& pagina) {
    std::string out;
    for (int row = 1; row <= pagina.ultima_linha(); ++row) out += pagina.row_text(row) + "\n";
    return out;
}

std::string texto_simples(const Documento& documento) {
    std::string out;
    for (std::size_t i = 0; i < documento.paginas.size(); ++i) {
        // Goes between pages only: pages "A" and "B" give "A\n\fB\n".
        if (i > 0) out += '\f';
        out += texto_simples(documento.paginas[i]);
    }
    return out;
}

}  // namespace charprint
