#include "integration/payment_links/link_pagamento.hpp"

#include <utility>

#include "integration/payment_links/cielo_checkout.hpp"

namespace links_pagamento {

namespace {

FabricaLinkPagamento& FabricaInstalada() {
    static FabricaLinkPagamento fabrica;
    return fabrica;
}

}  // namespace

std::unique_ptr<ILinkPagamento> CriaLinkPagamento() {
    if (const FabricaLinkPagamento& fabrica = FabricaInstalada()) return fabrica();
    return std::make_unique<TCieloCheckout>();
}

FabricaLinkPagamentoNoEscopo::FabricaLinkPagamentoNoEscopo(FabricaLinkPagamento fabrica)
    : anterior_(std::exchange(FabricaInstalada(), std::move(fabrica))) {}

FabricaLinkPagamentoNoEscopo::~FabricaLinkPagamentoNoEscopo() { FabricaInstalada() = std::move(anterior_); }

}  // namespace links_pagamento
