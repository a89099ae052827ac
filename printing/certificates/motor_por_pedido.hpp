#pragma once
// The page engine of the per-order documents: item lines from the first row
// of the item area down, an observation block reserved at the bottom of the
// area, filler lines cancelling the rows left free on the last page, and a
// footer on every page, all at the rows and columns of a LayoutPorPedido.
//
// It works on the host's form as the form contract leaves it (print job
// open, items and company queries open, document number set, the
// several-consignees flags cleared) and marks the production lots of each
// printed row, or of the first row's order and product once, as the layout
// says. An order without invoiced products shows "Não há produtos para
// imprimir!" and aborts silently, after the page set-up a layout makes
// before that test; every other failure propagates.
#include "printing/certificates/host_form/certificado_inspecao.hpp"
#include "printing/certificates/layout_por_pedido.hpp"

namespace certificados {

void ImprimePorPedido(TF_CertificadoInspecao& form, const LayoutPorPedido& layout);

}  // namespace certificados
