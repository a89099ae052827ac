#pragma once
// The Mirandel sanitary certificate: one certificate for all the orders in
// key 0 of CLAUSULA_IN, its page footer the host form's
// ImprimeRodapeCertificadoMirandel. The routine takes the address of the
// host's variable that holds its open certificate form.
#include "printing/certificates/host_form/certificado_inspecao.hpp"

namespace certificados {

void ImprimeCertificadoSanitarioMirandel(TF_CertificadoInspecao** form);

}  // namespace certificados
