#pragma once
// A printed row split into runs: contiguous written cells in one font. Each
// run starts at the paper position of its first column (in the page's
// default pitch) and advances in its own pitch, on paper and on screen alike.
#include "platform/charprint/page.hpp"

#include <string>
#include <vector>

namespace charprint {

struct Trecho {
    int coluna = 1;  // 1-based first column
    TFonte fonte;    // resolved
    std::u32string texto;
};

std::vector<Trecho> trechos(const std::vector<Celula>& linha);

// Left edge of a column in 1/120 inch from the left of the printable area.
inline int posicao_120(const Geometria& g, int coluna) { return (coluna - 1) * largura_120(g.pitch); }

}  // namespace charprint
