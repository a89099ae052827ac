#pragma once
// The page engine of the compact documents: one document for all the orders
// in key 0, whose production lots it marks once before anything prints;
// item lines, observation slices and "*" fill lines sharing each page's
// lines; the footer on every page, "CONTINUA..." beside every footer but the
// last; after each item the form's first-row values and page totals, and
// VerificaDiversos.
//
// It works on the host's form as the form contract leaves it (print job
// open, items and company queries open, document number set, the
// several-consignees flags cleared). A products check that finds nothing
// shows "Não há produtos para imprimir!" and aborts silently before anything
// is printed or marked; every other failure propagates.
#include "printing/certificates/host_form/certificado_inspecao.hpp"
#include "printing/certificates/layout_compacto.hpp"

namespace certificados {

void ImprimeCompacto(TF_CertificadoInspecao& form, const LayoutCompacto& layout);
// The same on the form the host's variable holds, checked first (a missing
// one is an error naming the layout).
void ImprimeCompacto(TF_CertificadoInspecao** form, const LayoutCompacto& layout);

}  // namespace certificados
