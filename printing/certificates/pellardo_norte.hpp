#pragma once
// The certificates of Pellardo Norte: one per invoice of the orders chosen
// in the form's orders grid, on Pellardo's page.
#include "printing/certificates/host_form/certificado_inspecao.hpp"

namespace certificados {

// Refills key 0 of CLAUSULA_IN with the orders selected in DBGrid2 and
// gives Q_ItensImpressao the per-invoice statement; both stay so after the
// print.
void ImprimeCertificadoSanitarioPellardoNorte(TF_CertificadoInspecao** form);

}  // namespace certificados
