/*
 * Copies the customer's order number from the header dataset straight to the stored order with one
 * update statement.
 */
#include "sales/order_detail/pedido_cliente.hpp"

#include "platform/data/field.hpp"
#include "platform/data/params.hpp"
#include "platform/data/query.hpp"
#include "sales/order_detail/sql_digitacao_pedido_detalhe.hpp"

namespace pedidos {

void GravaPedidoClienteNoPedido(const data::TDataSet& pedido) {
    const data::TField& numero = pedido.FieldByName("PEDIDO_CLIENTE");
    // A null number leaves the stored one as it is, so clearing the field does not erase it here.
    if (numero.IsNull()) return;
    data::TQuery grava;
    grava.SQL.SetText(sql_digitacao_pedido_detalhe::GravaPedidoCliente());
    grava.ParamByName("PEDIDO_CLIENTE").AsString(numero.AsString());
    grava.ParamByName("sequencial_pedido").AsFloat(pedido.FieldByName("SEQUENCIAL_PEDIDO").AsFloat());
    grava.ExecSQL();
}

}  // namespace pedidos
