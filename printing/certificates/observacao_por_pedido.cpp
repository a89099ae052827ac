/*
 * Splits the item area of a page between filler rows and an observation block at its bottom, and
 * cuts that block's text slice by slice.
 */
#include "printing/certificates/observacao_por_pedido.hpp"

#include "printing/toolkit/fatias.hpp"

namespace certificados {

namespace {
constexpr int kMaximoLinhasBloco = 8;
}

ReservaObservacao ReservaDaObservacao(std::size_t tamanho, int r0, int l, int largura,
                                      impressao::Dimensionamento variante) {
    if (tamanho == 0) return {0, r0 + l - 1};
    const int k = impressao::LinhasDaObservacao(tamanho, largura, variante, kMaximoLinhasBloco);
    if (k == 0) return {0, r0};
    // With r0 = 12, l = 10 and k = 3, fillers end at row 18 and the text has rows 19 to 21.
    return {k, r0 + l - 1 - k};
}

std::string ProximaFatia(std::string& texto, int largura, const TF_CertificadoInspecao& /*form*/) {
    return impressao::ProximaFatia(texto, largura, impressao::Fatiamento::Aparada);
}

}  // namespace certificados
