#pragma once
// What the order screens ask of the card-payment link client: the order
// close creates the order's link, the cancel dialog finds the payment made
// through it, voids it and deletes the link. Each screen takes a new client
// for each operation (CriaLinkPagamento) and drops it afterwards, as it
// would the real one; tests install a double in its place
// (integration/payment_links/testing).
//
// Every operation takes the order key as text and answers "OK" or the text of
// its first failure, with the provider's answer in AJsonRetorno; none raises.
// The order's link columns and card history are read and written on the
// screens' shared connection "Data_Base": inside a transaction the caller
// holds open they are kept or undone with it.
#include <functional>
#include <memory>
#include <string>

namespace links_pagamento {

class ILinkPagamento {
public:
    virtual ~ILinkPagamento() = default;

    // One live link per order: nothing is requested when the order already
    // has a live link for its current amount, that link is updated when the
    // amount changed, and a link whose answer never reached the order is
    // taken from the integration log. Refused inside an open transaction.
    // A create whose answer never came (the time ran out, the connection
    // broke, the provider failed) may have made a link that the provider
    // cannot find by the order: the next create then asks nothing and
    // answers MensagemLinkPodeExistir until LiberarNovoLinkPagamento.
    virtual std::string CriarLinkPagamento(const std::string& AIdPedido, std::string& AJsonRetorno) = 0;
    // The user checked at the provider and wants a new link: the pending
    // request is forgotten, so the next create asks for one. "OK" or the
    // failure.
    virtual std::string LiberarNovoLinkPagamento(const std::string& AIdPedido) = 0;
    // The payments made through the order's link, applied to the order.
    virtual std::string ConsultarPagamentoIDLink(const std::string& AIdPedido, std::string& AJsonRetorno) = 0;
    // Voids the order's card transaction (part of it when less was invoiced).
    virtual std::string CancelarTransacao(const std::string& AIdPedido, std::string& AJsonRetorno) = 0;
    // Deletes the order's link at the provider and clears it on the order.
    virtual std::string ExcluirLinkPagamento(const std::string& AIdPedido, std::string& AJsonRetorno) = 0;
    // The text of the first pair named value in a JSON text (campos_json.hpp).
    virtual std::string getCamposJsonString(const std::string& json, const std::string& value) = 0;
};

// The answer of a create refused because an earlier request of the order,
// made at quando ("DD/MM/AAAA HH:MM"), was never answered.
std::string MensagemLinkPodeExistir(const std::string& quando);
// The result is that refusal.
bool LinkPodeExistir(const std::string& resultado);

using FabricaLinkPagamento = std::function<std::unique_ptr<ILinkPagamento>()>;

// A new client: the real one on "Data_Base", or what the installed factory
// makes.
std::unique_ptr<ILinkPagamento> CriaLinkPagamento();

// Installs a factory (nullptr restores the real client) for as long as the
// object lives; the previous one comes back after.
class FabricaLinkPagamentoNoEscopo {
public:
    explicit FabricaLinkPagamentoNoEscopo(FabricaLinkPagamento fabrica);
    ~FabricaLinkPagamentoNoEscopo();
    FabricaLinkPagamentoNoEscopo(const FabricaLinkPagamentoNoEscopo&) = delete;
    FabricaLinkPagamentoNoEscopo& operator=(const FabricaLinkPagamentoNoEscopo&) = delete;

private:
    FabricaLinkPagamento anterior_;
};

}  // namespace links_pagamento
