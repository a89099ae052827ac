#pragma once
// The sanitary certificate and the transit guide of a loose invoice, made
// for Sandrovel: the products, weights and document data the user typed on
// the loose-invoice form, printed on its RDprint1. They read only the form.
#include "printing/certificates/host_form/certificado_inspecao_avulsa.hpp"

namespace certificados {

void ImprimeCertificadoSanitarioAvulsoSandrovel(TF_CertificadoInspecaoAvulsa** form);
void ImprimeGuiaTransitoAvulsoSandrovel(TF_CertificadoInspecaoAvulsa** form);

}  // namespace certificados
