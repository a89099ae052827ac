#pragma once
// The compact sanitary certificate of Quessan: one certificate for all the
// orders in key 0 of CLAUSULA_IN. The routine takes the address of the
// host's variable that holds its open certificate form.
#include "printing/certificates/host_form/certificado_inspecao.hpp"

namespace certificados {

void ImprimeCertificadoSanitarioQuessan(TF_CertificadoInspecao** form);

}  // namespace certificados
