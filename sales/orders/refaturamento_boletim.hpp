#pragma once
// Booking an order that re-invoices the goods of a return bulletin: the
// bulletin's re-invoicing load list (found open or created as a copy of the
// vehicle, trailers, seal and carrier of the bulletin's own load list), the
// link of the order to the bulletin and to that load list, and the undoing
// of an order whose attaching failed.
//
// Every statement runs on a query of its own over "Data_Base", as the
// session helpers do. Each procedure that writes works in one block: it
// commits by itself, unless the caller already holds a transaction on the
// connection, which it then joins (the caller's commit or rollback decides).
#include <string>

#include "platform/rtl/exceptions.hpp"
#include "platform/rtl/variant.hpp"

namespace pedidos {

class TelaBoletimOcorrenciaDetalhe;

// A step of the re-invoicing that failed: the step's text, a carriage
// return and the reason.
class ERefaturamentoBoletim : public rtl::Exception {
public:
    using rtl::Exception::Exception;
};

// The bulletin's open re-invoicing load list: one linked to the bulletin
// whose order is neither invoiced (SITUACAO 'F') nor has a cancelled
// outgoing invoice. 0 when there is none.
double retornaRomaneioRefaturamento(double boletim);

// Attaches the order to the bulletin's open re-invoicing load list, or to a
// new one (from ZAVRO_VEN.SQ_ROMANEIO, dated now, leaving on the order
// header's emission day, for its company and sales region, seen by the
// session user, released and shipped, with the vehicle, trailers, seal and
// carrier of the detail's Q_RomaneioDevolucao); links it to the bulletin,
// closes it and puts it on the load list with loading order 0. The order
// header is the detail's PedidoRefaturamento. All or nothing: a failure
// leaves neither load list nor link nor change of the order, and raises
// ERefaturamentoBoletim with the failed step's text. Generating for one
// bulletin from two sessions at once runs one after the other (the
// bulletin's row is locked until the end), so both orders share one load
// list. The failed step's texts:
// "Problemas ao Gerar o Romaneio! ",
// "Problemas ao Relacionar o Pedido Refaturado ao Boletim de Ocorrência! " or
// "Problemas ao Relacionar o Pedido com o Romaneio! ".
void geraRomaneioRefaturamento(TelaBoletimOcorrenciaDetalhe& detalhe, double boletim, double pedido);

// The link row of the bulletin, load list and order, unless it is there
// already (ZAVRO_VEN.SQ_BOLETIM_PEDIDO_REFATURADO keys a new one). Raises
// ERefaturamentoBoletim ("Problemas ao Relacionar o Pedido Refaturado ao
// Boletim de Ocorrência! ").
void relacionaPedidoBoletim(double boletim, double pedido, double romaneio);

// Undoes a re-invoicing order whose attaching failed: clears the bulletin's
// PENDENTE_REFATURAMENTO while the detail's marker is hidden, deletes the
// order's links, its items (their shipped quantities zeroed first) and the
// order; then refreshes the bulletin's re-invoicing columns on the detail.
// A failure leaves everything as it was and goes on to the caller.
void desfazPedidoRefaturamento(TelaBoletimOcorrenciaDetalhe& detalhe, double pedido);

// PENDENTE_REFATURAMENTO and DESC_RAFATURAMENTO ("SIM" re-invoiced and
// nothing pending, "NÃO" otherwise, empty when the bulletin is no
// re-invoicing either way) of the detail's bulletin as stored, copied into
// its MainTable while that is being edited or inserted.
void atualizaSituacaoRefaturamento(TelaBoletimOcorrenciaDetalhe& detalhe);

// A plate as the re-invoicing load list stores it: seven characters (blanks
// around them left out) gain a blank after the third; any other plate is
// kept as it is, Null stays Null.
rtl::Variant PlacaRomaneioRefaturamento(const rtl::Variant& placa);

}  // namespace pedidos
