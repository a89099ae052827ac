#pragma once
// The statements of the order detail's own queries, and the few statements
// its handlers run. Every value is a bound parameter.
#include <string>

namespace pedidos::sql_digitacao_pedido_detalhe {

// Items of :SEQUENCIAL_PEDIDO (EXPEDIDO: the item's shipped lots).
const std::string& Q_Item_Pedido();
const std::string& UpdQ_Item_Pedido_Modify();
const std::string& UpdQ_Item_Pedido_Insert();
const std::string& UpdQ_Item_Pedido_Delete();
// The item update that also writes the commission.
const std::string& Q_UpdateItemPedido();
// An item's export rows and its store-chain distribution row
// (:SEQUENCIAL_ITEM_PEDIDO).
const std::string& ExcluiExportacaoItem();
const std::string& ExcluiDistribuicaoItem();
// Gross weight of the items of :sequencial_pedido.
const std::string& Q_Peso();
// A customer entity of :CODIGO_EMPRESA.
const std::string& Q_Cliente();
// The customer's address and delivery places.
const std::string& Q_LocalEntrega();
// Redeliveries of :sequencial_pedido.
const std::string& Q_HistoricoReentrega();
// The credit-request switch of :CODIGO_EMPRESA and the user's right.
const std::string& Q_ValidaBotaoSolicitaCredito();
// The price release already granted for an item of the order: releases of
// the order's customer, representative, table, company and emission day
// for the product and the predicted quantity, bound to this item or to no
// item; the one bound to the item first.
const std::string& Q_LiberacaoPreco();
// How many of the customer's own payment kinds the payment terms allow.
const std::string& EspeciesPermitidasCliente();
// The connected user as a representative.
const std::string& RepresentanteConectado();
// The activation's payment-kind checks.
const std::string& ContaEspeciesCliente();
const std::string& EspecieDoCliente();
const std::string& EspecieDoRepresentante();
// The payment kind of :ID_ESPECIE_COBRANCA.
const std::string& Q_EspecieCobranca();
// The purchase-order number written at once.
const std::string& GravaPedidoCliente();

}  // namespace pedidos::sql_digitacao_pedido_detalhe
