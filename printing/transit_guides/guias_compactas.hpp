#pragma once
// The compact transit guides of Quessan, Vesmira, Halvern and Korrim
// Alimentos: one guide for all the orders in key 0 of CLAUSULA_IN, whose
// production lots are marked once before anything prints. Each routine takes
// the address of the host's variable that holds its open certificate form.
#include "printing/certificates/host_form/certificado_inspecao.hpp"

namespace guias_transito {

using certificados::TF_CertificadoInspecao;

void ImprimeGuiaTransitoQuessan(TF_CertificadoInspecao** form);
void ImprimeGuiaTransitoVesmira(TF_CertificadoInspecao** form);
void ImprimeGuiaTransitoHalvern(TF_CertificadoInspecao** form);
void ImprimeGuiaTransitoKorrimAlimentos(TF_CertificadoInspecao** form);

}  // namespace guias_transito
