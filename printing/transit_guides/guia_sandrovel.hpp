#pragma once
// The transit guide of Sandrovel: the orders chosen in the form's orders
// grid, one run of pages per invoice.
#include "printing/certificates/host_form/certificado_inspecao.hpp"

namespace guias_transito {

using certificados::TF_CertificadoInspecao;

// Refills key 0 of CLAUSULA_IN with the orders selected in DBGrid2 and gives
// Q_ItensImpressao the per-invoice statement (both stay so after the
// print); an invoice that another follows ends with its invoice footer, the
// last one, every full page and the observation pages with the page
// footer. Memo1 with text is left padded with " X" and cut to ten lines.
void ImprimeGuiaTransitoSandrovel(TF_CertificadoInspecao** form);

}  // namespace guias_transito
