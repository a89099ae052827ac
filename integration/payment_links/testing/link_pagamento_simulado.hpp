#pragma once
// A stand-in for the card-payment link client in tests of the screens that
// use it (order close, cancel dialog). A script shared by every instance the
// screens create answers each operation as told, records every call in
// order, and can run an effect of the test's choosing (for example clearing
// the order's link columns) as the real client would write them.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "integration/payment_links/link_pagamento.hpp"

namespace links_pagamento::testing {

struct ChamadaLinkPagamento {
    std::string operacao;   // "CriarLinkPagamento", ..., "getCamposJsonString"
    std::string argumento;  // the order key (for getCamposJsonString: the pair name)
};

struct RespostaSimulada {
    std::string resultado = "OK";
    std::string json{};                                     // put in AJsonRetorno when not empty
    std::string excecao{};                                  // not empty: the call raises rtl::Exception with this text
    std::function<void(const std::string& pedido)> efeito{};  // run before answering
};

class RoteiroLinkPagamento {
public:
    // Every later call of that operation gets this answer (the default: "OK").
    void Responde(const std::string& operacao, RespostaSimulada resposta) {
        respostas_[operacao] = std::move(resposta);
    }

    const std::vector<ChamadaLinkPagamento>& Chamadas() const { return chamadas_; }
    // The operations called, in order.
    std::vector<std::string> Operacoes() const;
    // Clients created through the installed factory.
    int Instancias() const { return instancias_; }

    // Used by the double.
    std::string Atende(const std::string& operacao, const std::string& pedido, std::string& AJsonRetorno);
    void Registra(const std::string& operacao, const std::string& argumento) {
        chamadas_.push_back({operacao, argumento});
    }
    void ContaInstancia() { ++instancias_; }

private:
    std::map<std::string, RespostaSimulada> respostas_;
    std::vector<ChamadaLinkPagamento> chamadas_;
    int instancias_ = 0;
};

class LinkPagamentoSimulado : public ILinkPagamento {
public:
    explicit LinkPagamentoSimulado(RoteiroLinkPagamento& roteiro) : roteiro_(roteiro) {}

    std::string CriarLinkPagamento(const std::string& AIdPedido, std::string& AJsonRetorno) override {
        return roteiro_.Atende("CriarLinkPagamento", AIdPedido, AJsonRetorno);
    }
    std::string LiberarNovoLinkPagamento(const std::string& AIdPedido) override {
        std::string retorno;
        return roteiro_.Atende("LiberarNovoLinkPagamento", AIdPedido, retorno);
    }
    std::string ConsultarPagamentoIDLink(const std::string& AIdPedido, std::string& AJsonRetorno) override {
        return roteiro_.Atende("ConsultarPagamentoIDLink", AIdPedido, AJsonRetorno);
    }
    std::string CancelarTransacao(const std::string& AIdPedido, std::string& AJsonRetorno) override {
        return roteiro_.Atende("CancelarTransacao", AIdPedido, AJsonRetorno);
    }
    std::string ExcluirLinkPagamento(const std::string& AIdPedido, std::string& AJsonRetorno) override {
        return roteiro_.Atende("ExcluirLinkPagamento", AIdPedido, AJsonRetorno);
    }
    // The real reading of the pair, recorded.
    std::string getCamposJsonString(const std::string& json, const std::string& value) override;

private:
    RoteiroLinkPagamento& roteiro_;
};

// Makes CriaLinkPagamento() hand out doubles on the script while it lives.
class LinkPagamentoSimuladoInstalado {
public:
    explicit LinkPagamentoSimuladoInstalado(RoteiroLinkPagamento& roteiro);

private:
    FabricaLinkPagamentoNoEscopo escopo_;
};

}  // namespace links_pagamento::testing
