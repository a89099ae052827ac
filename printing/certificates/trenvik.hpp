#pragma once
// The standard certificates made for Trenvik. Trenvik prints on RDprint1:
// items from row 15, ten per page, the footer inline at rows 25 to 35, the
// whole observation over as many pages as it takes. Trenvik Para prints on
// RDprint2: fourteen items per page, the footer at rows 30 to 40, no brand,
// copies or boarding point, at most three observation lines. Both set
// RDprint2 to 17 characters per inch and end with a temperature line.
#include "printing/certificates/host_form/certificado_inspecao.hpp"

namespace certificados {

void ImprimeCertificadoSanitarioTrenvik(TF_CertificadoInspecao** form);
void ImprimeCertificadoSanitarioTrenvikPara(TF_CertificadoInspecao** form);

}  // namespace certificados
