#pragma once
// The host's duties before a loose-invoice layout runs: the loose-invoice
// form filled as a user fills it from the orders in key 0 of CLAUSULA_IN.
#include "printing/certificates/host_form/certificado_inspecao_avulsa.hpp"

namespace host {

// Types the invoice lines of the orders into Q_Certificado_Avulsa as
// products (description, weight, packages as VOLUME, package kind), ordered
// by description; fills the edits from the orders' first invoice, its
// customer, its load list and the company (the copies and temperature keep
// the form's defaults, a missing value leaves its edit as the form has it)
// and Memo1 with the first order's certificate observation; opens Q_Empresa
// on the company's city.
void PreparaCertificadoAvulso(certificados::TF_CertificadoInspecaoAvulsa& form, double empresa);

}  // namespace host
