#pragma once
// The certificates of Sandrovel: one per invoice of the orders in key 0 of
// CLAUSULA_IN, on Pellardo's page, each invoice's observation in a block
// under its items.
#include "printing/certificates/host_form/certificado_inspecao.hpp"

namespace certificados {

// Gives Q_ItensImpressao the per-invoice statement with the orders'
// observations; it stays so after the print.
void ImprimeCertificadoSanitarioSandrovel(TF_CertificadoInspecao** form);

}  // namespace certificados
