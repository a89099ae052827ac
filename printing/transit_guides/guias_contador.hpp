#pragma once
// The counter-style transit guides of Penvard, Mirandel, Penvard Ferrolta
// and Vellos: one guide for all the orders in key 0 of CLAUSULA_IN, whose
// production lots are marked once before anything prints. Each routine
// takes the address of the host's variable that holds its open certificate
// form.
#include "printing/certificates/host_form/certificado_inspecao.hpp"

namespace guias_transito {

using certificados::TF_CertificadoInspecao;

void ImprimeGuiaTransitoPenvard(TF_CertificadoInspecao** form);
void ImprimeGuiaTransitoMirandel(TF_CertificadoInspecao** form);
void ImprimeGuiaTransitoPenvardFerrolta(TF_CertificadoInspecao** form);
void ImprimeGuiaTransitoVellos(TF_CertificadoInspecao** form);

}  // namespace guias_transito
