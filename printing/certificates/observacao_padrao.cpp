/*
 * Sizes and cuts observation text for printing: a memo becomes a list of ready slices, an
 * invoice's observation one string that is measured in a separate call. Both counts come from
 * impressao::LinhasDaObservacao.
 */
#include "printing/certificates/observacao_padrao.hpp"

#include "core/shared/rotinas.hpp"
#include "platform/rtl/strutils.hpp"
#include "printing/toolkit/fatias.hpp"

namespace certificados {

std::vector<std::string> FatiasDoMemo(const std::string& memo, int largura, int maximo) {
    const int n = impressao::LinhasDaObservacao(rtl::Length(rtl::Trim(memo)), largura,
                                                impressao::Dimensionamento::FatiasLimitadas, maximo);
    std::string resto = memo;
    std::vector<std::string> fatias;
    for (int i = 0; i < n; ++i) fatias.push_back(impressao::ProximaFatia(resto, largura, impressao::Fatiamento::Aparada));
    return fatias;
}

std::string BlocoDeObservacao(const std::string& observacao, int largura) {
    if (observacao.empty()) return {};
    // The asterisks fill exactly one line, so "Obs:" opens the second: at 132, an observation of
    // 10 characters gives a block of 146.
    return Rotinas::ReplicaCaractere('*', largura) + "Obs:" + observacao;
}

int LinhasDoBloco(const std::string& bloco, int largura) {
    return impressao::LinhasDaObservacao(rtl::Length(bloco), largura, impressao::Dimensionamento::Teto);
}

}  // namespace certificados
