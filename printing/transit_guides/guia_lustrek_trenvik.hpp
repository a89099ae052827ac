#pragma once
// The transit guides of Lustrek, Trenvik and Trenvik Para: items, a closing
// line of asterisks and the body memo line by line, the memo joined with the
// order's certificate observation while they print.
#include "printing/certificates/host_form/certificado_inspecao.hpp"

namespace guias_transito {

using certificados::TF_CertificadoInspecao;

// Items from row 14, ten per page, dated with the company's billing date;
// Memo1 back as it was after a normal end. RDprint2 set to 17 cpi.
void ImprimeGuiaTransitoLustrek(TF_CertificadoInspecao** form);

// Items from row 15, ten per page, the parties and issue date typed or the
// first row's; Memo1 back as it was after a normal end. RDprint2 set to 17 cpi.
void ImprimeGuiaTransitoTrenvik(TF_CertificadoInspecao** form);

// Items from row 15, fourteen per page; Memo1 back trimmed after a normal
// end. RDprint2 set to 17 cpi.
void ImprimeGuiaTransitoTrenvikPara(TF_CertificadoInspecao** form);

}  // namespace guias_transito
