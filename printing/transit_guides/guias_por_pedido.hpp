#pragma once
// The per-order transit guides of Calbrio, its plants Narvic and Vellos, and
// Estulla. Each routine takes the address of the host's variable that holds
// its open certificate form and prints one guide of the order the form's
// items query holds, marking the lots of its first row's order and product.
#include "printing/certificates/host_form/certificado_inspecao.hpp"

namespace guias_transito {

using certificados::TF_CertificadoInspecao;

void ImprimeGuiaTransitoCalbrio(TF_CertificadoInspecao** form);
void ImprimeGuiaTransitoCalbrioNarvic(TF_CertificadoInspecao** form);
void ImprimeGuiaTransitoCalbrioVellos(TF_CertificadoInspecao** form);
void ImprimeGuiaTransitoEstulla(TF_CertificadoInspecao** form);

}  // namespace guias_transito
