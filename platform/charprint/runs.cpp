/*
 * Builds runs in one left-to-right pass, extending the last one until the font changes or an
 * unwritten cell intervenes.
 */
#include "platform/charprint/runs.hpp"

namespace charprint {

std::vector<Trecho> trechos(const std::vector<Celula>& linha) {
    std::vector<Trecho> out;
    bool open = false;
    for (std::size_t i = 0; i < linha.size(); ++i) {
        const Celula& cell = linha[i];
        // Written cells 1, 2 and 4 in one font yield runs at columns 1 and 4.
        if (!cell.escrita) {
            open = false;
            continue;
        }
        if (!open || !(out.back().fonte == cell.fonte)) {
            out.push_back({static_cast<int>(i) + 1, cell.fonte, {}});
            open = true;
        }
        out.back().texto.push_back(cell.caractere);
    }
    return out;
}

}  // namespace charprint
