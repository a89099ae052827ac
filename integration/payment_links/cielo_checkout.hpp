#pragma once
// TCieloCheckout: the client of the card-payment provider's checkout API
// ("Cielo" in the system's messages). For one order it creates, updates,
// reads and deletes the payment link, reads the payments made through the
// link or under the checkout order number, and captures or voids the card
// transaction.
//
// Each operation opens an integration-API layer of its own (its connection
// keeps the log, the resources' last outcome and the token), reads the order
// on the caller's connection, refreshes the token when its validity has
// passed, calls the provider through the layer under the resource named
// after the operation and applies the answer to the order and its card
// history on the caller's connection. It answers "OK" or the text of its
// first failure and never raises.
#include <string>

#include "integration/payment_links/conexao_integracao.hpp"
#include "integration/payment_links/link_pagamento.hpp"
#include "platform/data/database.hpp"

namespace links_pagamento {

class TCieloCheckout : public ILinkPagamento {
public:
    // On the shared connection "Data_Base" (looked up at each operation).
    explicit TCieloCheckout(OpcoesChamada opcoes = {});
    // On the caller's connection.
    explicit TCieloCheckout(data::TDatabase& conexaoChamador, OpcoesChamada opcoes = {});

    std::string CriarLinkPagamento(const std::string& AIdPedido, std::string& AJsonRetorno) override;
    std::string AtualizarLinkPagamento(const std::string& AIdPedido, std::string& AJsonRetorno);
    std::string ConsultarLinkPagamento(const std::string& AIdPedido, std::string& AJsonRetorno);
    std::string ExcluirLinkPagamento(const std::string& AIdPedido, std::string& AJsonRetorno) override;
    std::string ConsultarPagamentoIDLink(const std::string& AIdPedido, std::string& AJsonRetorno) override;
    std::string ConsultarPagamentoCheckoutOrderNumber(const std::string& AIdPedido, std::string& AJsonRetorno);
    std::string CapturarTransacao(const std::string& AIdPedido, std::string& AJsonRetorno);
    std::string CancelarTransacao(const std::string& AIdPedido, std::string& AJsonRetorno) override;

    std::string LiberarNovoLinkPagamento(const std::string& AIdPedido) override;

    std::string getCamposJsonString(const std::string& json, const std::string& value) override;

    // The order's latest link authorisation is still in force (read on the
    // caller's connection).
    bool AutorizacaoVigente(const std::string& AIdPedido);

    struct Operacao;

private:
    data::TDatabase& Chamador() const;
    std::string Executa(const Operacao& operacao, const std::string& AIdPedido, std::string& AJsonRetorno);
    std::string ExecutaCriacao(const std::string& AIdPedido, std::string& AJsonRetorno);
    // Replaces the stored token once its validity has passed.
    void AtualizaToken(const std::string& chave, const std::string& idApi, TVarnellaCheckoutConn& conexao);

    data::TDatabase* chamador_ = nullptr;
    OpcoesChamada opcoes_;
};

}  // namespace links_pagamento
