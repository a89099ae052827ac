#pragma once
// The per-order sanitary certificates of Calbrio and its plants Narvic,
// Oltruva and Vellos. Each routine takes the address of the host's variable
// that holds its open certificate form and prints one certificate of the
// order the form's items query holds.
#include "printing/certificates/host_form/certificado_inspecao.hpp"

namespace certificados {

void ImprimeCertificadoSanitarioCalbrio(TF_CertificadoInspecao** form);
void ImprimeCertificadoSanitarioCalbrioNarvic(TF_CertificadoInspecao** form);
void ImprimeCertificadoSanitarioCalbrioOltruva(TF_CertificadoInspecao** form);
void ImprimeCertificadoSanitarioCalbrioVellos(TF_CertificadoInspecao** form);

}  // namespace certificados
