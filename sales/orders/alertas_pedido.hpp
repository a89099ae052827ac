#pragma once
// The alerts a user sees when starting a new order, about his own older
// orders still waiting: those of the company whose representative is the
// user's own entity, approved or waiting approval ("A", "E"), not on a load
// list. "Today" is the library clock's date.
#include "sales/orders/dialogos_pedido.hpp"

namespace data {
class TDatabase;
class TDataSet;
}  // namespace data

namespace pedidos {

// With EMITIR_ALERTA_PEDIDO_PENDENTE = 1 in the company's sales parameters
// (Q_Parametros, opened when closed) and such an order emitted before today:
// the warning of pending orders; with CANCELAR_AUT_PEDIDOS = 1 it tells in
// how many days the order will be cancelled: from the oldest such order, its
// delivery date (else its emission date) plus the cancellation days (the
// representative's exception in the company, else the company's
// DIAS_CANCELAMENTO_PEDIDO, else 0) minus today, never below 0.
void verificaPedidoPedentes(data::TDatabase& banco, data::TDataSet& Q_Parametros, double CodigoEmpresa,
                            const MostraDialogo& mostra = DialogoDaTela);

// With EMITIR_ALERT_PEDIDO_DT_FUTURA = 1 and such an order created before
// today (its creation date, else its emission date) to be delivered after
// today: the warning of orders with a future delivery date.
void verificaPedidoEntregaFutura(data::TDatabase& banco, data::TDataSet& Q_Parametros, double CodigoEmpresa,
                                 const MostraDialogo& mostra = DialogoDaTela);

}  // namespace pedidos
