#pragma once
// The standard certificate made for Ravelost, on RDprint1 set to 44 lines
// of 94 columns at 10 characters per inch: items from row 12, ten per page,
// up to three observation lines of 86 characters, the footer inline at rows
// 24 to 34 with the firm's name and the degrees, no page totals. The issue
// date not typed is the company's billing date.
#include "printing/certificates/host_form/certificado_inspecao.hpp"

namespace certificados {

void ImprimeCertificadoSanitarioRavelost(TF_CertificadoInspecao** form);

}  // namespace certificados
