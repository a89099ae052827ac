#pragma once
// The host's duties before a certificate or guide layout runs: its queries
// over the orders in key 0 of CLAUSULA_IN, opened in the order the layouts
// expect, the reference values and counts set, and a page on RDprint1 and
// RDprint2 that holds every position of the layouts.
#include <string>
#include <vector>

#include "printing/certificates/host_form/certificado_inspecao.hpp"

namespace host {

// Page size the host gives RDprint1 and RDprint2: an 11-inch continuous
// form at 6 lines per inch, wide enough for the furthest column any layout
// prints (rows up to 53, texts starting up to column 154; the form's design
// page of RDprint2, 50 x 92, is narrower than the layouts that use it).
inline constexpr int kLinhasPagina = 66;
inline constexpr int kColunasPagina = 160;
// Characters a line of the form's body memo (Memo1) holds as the form lays
// it out: the guides that print the memo line by line print these lines.
inline constexpr int kColunasMemo = 74;

// The orders into key 0 of CLAUSULA_IN (on "Data_Base"), replacing what the
// session had there. Throws when an order does not exist or the orders
// belong to more than one company; returns the company of the orders.
double PreencheClausulaIn(const std::vector<double>& pedidos);

// Next certificate or guide number of the kind ("C" or "G"): one after the
// highest number already written into the production lots of that kind.
// Call it inside the transaction that marks the lots: it holds that kind's
// number until the transaction ends, so a print running at the same time
// waits and then takes the next one.
int ProximoNumeroDocumento(const std::string& tipo_documento);

struct ParametrosCertificado {
    double empresa = 0;
    int numero_documento = 0;
    int quantidade_pedidos = 0;
    int deslocamento_coluna = 0;  // DeslocamentoColuna: the footers of the form move right by it
};

// The document kind the form offers first for an export (AdrockRadioGroup1):
// 0 "Guia de Trânsito" for a transit guide, else the form's own choice, 1
// "Certificado Sanitário". The user may still choose another.
int TipoDocumentoInicial(const std::string& exportacao);

// Gives the form its queries and opens them, fills and selects the order
// grid, sets the public fields of the contract, the page geometry and the
// body memo's line width.
void PreparaCertificado(certificados::TF_CertificadoInspecao& form, const ParametrosCertificado& p);

}  // namespace host
