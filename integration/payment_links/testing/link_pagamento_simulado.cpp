/*
 * Plays the link client from a script: the installed factory hands out doubles that all share one
 * RoteiroLinkPagamento, which records their calls and supplies the answers.
 */
#include "integration/payment_links/testing/link_pagamento_simulado.hpp"

#include "integration/payment_links/campos_json.hpp"
#include "platform/rtl/exceptions.hpp"

namespace links_pagamento::testing {

std::vector<std::string> RoteiroLinkPagamento::Operacoes() const {
    std::vector<std::string> operacoes;
    for (const ChamadaLinkPagamento& chamada : chamadas_) operacoes.push_back(chamada.operacao);
    return operacoes;
}

std::string RoteiroLinkPagamento::Atende(const std::string& operacao, const std::string& pedido,
                                         std::string& AJsonRetorno) {
    // Recorded first, so a call that raises still shows in the list. The effect also runs before
    // the exception, and the answer is a copy, so an effect may replace it in the script.
    Registra(operacao, pedido);
    const auto encontrada = respostas_.find(operacao);
    const RespostaSimulada resposta = encontrada == respostas_.end() ? RespostaSimulada{} : encontrada->second;
    if (resposta.efeito) resposta.efeito(pedido);
    if (!resposta.excecao.empty()) throw rtl::Exception(resposta.excecao);
    if (!resposta.json.empty()) AJsonRetorno = resposta.json;
    return resposta.resultado;
}

std::string LinkPagamentoSimulado::getCamposJsonString(const std::string& json, const std::string& value) {
    roteiro_.Registra("getCamposJsonString", value);
    // The qualified name reaches the free function; unqualified, the member would call itself.
    return links_pagamento::getCamposJsonString(json, value);
}

LinkPagamentoSimuladoInstalado::LinkPagamentoSimuladoInstalado(RoteiroLinkPagamento& roteiro)
    : escopo_([&roteiro]() -> std::unique_ptr<ILinkPagamento> {
          // The factory holds a reference, so the script must outlive this object.
          roteiro.ContaInstancia();
          return std::make_unique<LinkPagamentoSimulado>(roteiro);
      }) {}

}  // namespace links_pagamento::testing
