#pragma once
// The invoice number an order reserves (its NUMERO_RESERVADO_NOTA of series
// SERIE_RESERVADO_NOTA), kept in ZAVRO_MAT.INUTILIZACAO_NFE while the order
// is saved. One order's reservation of a series and number excludes every
// other order's: a unique key on the reservations of orders (series, initial
// number) settles two saves that run at once, so the second is refused as if
// it had come later. The statements run in the caller's transaction; nothing
// here commits.
#include <string>

#include "platform/rtl/variant.hpp"
#include "sales/orders/dialogos_pedido.hpp"

namespace data {
class TDatabase;
class TDataSet;
}  // namespace data

namespace pedidos {

struct PedidoNumeroReservado {
    double SEQUENCIAL_PEDIDO = 0;
    double CODIGO_EMPRESA = 0;
    rtl::Variant NUMERO_RESERVADO_NOTA;  // Null or 0: no number reserved
    std::string SERIE_RESERVADO_NOTA;
};

// The reservation fields of the current record (its edit buffer while it is
// being edited).
PedidoNumeroReservado NumeroReservadoDoPedido(const data::TDataSet& pedido);

// Drops the order's reservations; then, when it reserves a number, refuses
// one that another order holds ("Numeração de Nota Fiscal Reservada não
// permitida! " + that reservation's reason + "! Verifique!", a warning and a
// silent abort) and otherwise records the reservation with the reason
// "Numeração Reservada para o Pedido " + the order key.
void geraRegistroNumeroReservado(data::TDatabase& banco, const PedidoNumeroReservado& pedido,
                                 const MostraDialogo& mostra = DialogoDaTela);

}  // namespace pedidos
