#pragma once
// The per-order sanitary certificate of Brontal. The routine takes the
// address of the host's variable that holds its open certificate form and
// prints one certificate of the orders the form's items query holds,
// marking the lots of every printed row.
#include "printing/certificates/host_form/certificado_inspecao.hpp"

namespace certificados {

void ImprimeCertificadoSanitarioBrontal(TF_CertificadoInspecao** form);

}  // namespace certificados
