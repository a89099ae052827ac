#pragma once
// The transit guide of Dravoni: a 68-line page at 8 lines per inch, the
// items' packages in place of their quantities.
#include "printing/certificates/host_form/certificado_inspecao.hpp"

namespace guias_transito {

using certificados::TF_CertificadoInspecao;

// Items from row 19, nineteen per page, on RDprint2 set to 17 cpi, 8 lines
// per inch and 68 lines. Memo1 is joined with the order's certificate
// observation while it prints and holds its own text, trimmed, afterwards,
// also after a failure; a normal end clears ImprimeDiversos and
// DiversosVerificado for the next document.
void ImprimeGuiaTransitoDravoni(TF_CertificadoInspecao** form);

}  // namespace guias_transito
