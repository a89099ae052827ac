/*
 * Requests the payment link of an order and, when an earlier link may still exist, asks the user
 * before releasing the order for a second request.
 */
#include "sales/order_detail/link_pagamento_pedido.hpp"

#include "integration/payment_links/link_pagamento.hpp"
#include "platform/forms/dialogs.hpp"

namespace pedidos {

namespace {

constexpr const char* kConfirmaNovoLink =
    "\r\rGerar um novo link de pagamento mesmo assim? Responda Sim somente se o portal da Cielo mostrar que este "
    "pedido não tem link.";

}  // namespace

std::string PedeLinkPagamento(const std::string& sequencialPedido, std::string& retorno) {
    std::string resultado = links_pagamento::CriaLinkPagamento()->CriarLinkPagamento(sequencialPedido, retorno);
    // A result that rules out an existing link, success or failure, is returned without a
    // question.
    if (!links_pagamento::LinkPodeExistir(resultado)) return resultado;
    if (forms::MessageDlg(resultado + kConfirmaNovoLink, forms::mtConfirmation, {forms::mbNo, forms::mbYes}) !=
        forms::mrYes)
        return resultado;
    const std::string liberado = links_pagamento::CriaLinkPagamento()->LiberarNovoLinkPagamento(sequencialPedido);
    // The second request is made only after the release answered "OK"; any other answer becomes
    // the result.
    if (liberado != "OK") return liberado;
    return links_pagamento::CriaLinkPagamento()->CriarLinkPagamento(sequencialPedido, retorno);
}

}  // namespace pedidos
