#pragma once
// The compact sanitary certificates of Halvern, Korrim Alimentos and Vesmira:
// one certificate for all the orders in key 0 of CLAUSULA_IN, whose
// production lots are marked once before anything prints. Each routine takes
// the address of the host's variable that holds its open certificate form.
#include "printing/certificates/host_form/certificado_inspecao.hpp"

namespace certificados {

void ImprimeCertificadoSanitarioHalvern(TF_CertificadoInspecao** form);
void ImprimeCertificadoSanitarioKorrimAlimentos(TF_CertificadoInspecao** form);
void ImprimeCertificadoSanitarioVesmira(TF_CertificadoInspecao** form);

}  // namespace certificados
