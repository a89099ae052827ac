#include "printing/certificates/observacao_por_pedido.hpp"

#include "platform/rtl/strutils.hpp"
#include "printing/certificates/host_form/certificado_inspecao.hpp"

namespace certificados {

namespace {
constexpr std::size_t kMaximoLinhasBloco = 8;
}

ReservaObservacao ReservaDaObservacao(std::size_t tamanho, int r0, int l, int largura) {
    const auto w = static_cast<std::size_t>(largura);
    if (tamanho == 0) return {0, r0 + l - 1};
    if (tamanho == 1 || tamanho > kMaximoLinhasBloco * w) return {0, r0};
    const int k = static_cast<int>((tamanho + w - 1) / w);
    return {k, r0 + l - 1 - k};
}

std::string ProximaFatia(std::string& texto, int largura, const TF_CertificadoInspecao& form) {
    const std::string fatia = rtl::Copy(texto, 1, largura);
    texto = rtl::Delete(texto, 1, largura);
    return form.RemoveQuebraLinha(rtl::Trim(fatia));
}

}  // namespace certificados
