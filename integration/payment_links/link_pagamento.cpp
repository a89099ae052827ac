/*
 * Picks the client a screen gets, the installed factory's or the real one, through a single
 * process-wide slot, and both writes and recognises the refusal for a link that may already exist.
 */
#include "integration/payment_links/link_pagamento.hpp"

#include <utility>

#include "integration/payment_links/cielo_checkout.hpp"

namespace links_pagamento {

namespace {

// LinkPodeExistir recognises the refusal by this opening alone, so the wording after it can change
// freely.
constexpr const char* kInicioLinkPodeExistir = "A Cielo não respondeu ao pedido de link de pagamento feito em ";

FabricaLinkPagamento& FabricaInstalada() {
    static FabricaLinkPagamento fabrica;
    return fabrica;
}

}  // namespace

std::unique_ptr<ILinkPagamento> CriaLinkPagamento() {
    if (const FabricaLinkPagamento& fabrica = FabricaInstalada()) return fabrica();
    return std::make_unique<TCieloCheckout>();
}

std::string MensagemLinkPodeExistir(const std::string& quando) {
    return std::string(kInicioLinkPodeExistir) + quando +
           ": o link pode ter sido criado. Verifique no portal da Cielo se este pedido já tem link antes de gerar "
           "outro.";
}

bool LinkPodeExistir(const std::string& resultado) { return resultado.rfind(kInicioLinkPodeExistir, 0) == 0; }

// Scopes nest like a stack: destroyed out of reverse order, they would put an older factory back
// over a newer one.
FabricaLinkPagamentoNoEscopo::FabricaLinkPagamentoNoEscopo(FabricaLinkPagamento fabrica)
    : anterior_(std::exchange(FabricaInstalada(), std::move(fabrica))) {}

FabricaLinkPagamentoNoEscopo::~FabricaLinkPagamentoNoEscopo() { FabricaInstalada() = std::move(anterior_); }

}  // namespace links_pagamento
