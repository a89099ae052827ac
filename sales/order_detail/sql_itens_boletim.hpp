#pragma once
// The statements of adding a return bulletin's products to a re-invoicing
// order: the bulletin's items per product, what is still to re-invoice, and
// the insert-only item query. Every value is a bound parameter.
#include <string>

namespace pedidos::sql_itens_boletim {

// The items of bulletin :ID_BOLETIM_OCORRENCIA_DEV to re-invoice to customer
// :CLIENTE_REFATURAMENTO (or to nobody in particular), per product, bulletin
// price and unit and the returned item's commercial columns.
const std::string& Q_boletim_ocorrencia_dev_item();
// :P_ID_BOLETIM_OCORRENCIA, :P_SEQUENCIAL_PRODUTO, :P_SEQUENCIAL_PEDIDO_REFATURA,
// :P_CLIENTE_DESTINO -> P_QUANTIDADE_REFATURAR, P_PESO_REFATURAR,
// P_QTDE_PESO_BRUTO_REFATURA.
const std::string& spQuantidadeRefaturar();
// The items of :P_SEQUENCIAL_PEDIDO, used only to insert.
const std::string& Q_IncluirItemRefaturamento();
const std::string& UpdQ_Item_Refaturado_Insert();
// The order :SEQUENCIAL_PEDIDO marked shipped.
const std::string& PedidoExpedido();

}  // namespace pedidos::sql_itens_boletim
