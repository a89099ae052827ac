#pragma once
// The transit guides of Pellardo and Pellardo Norte, and the page footer
// that the Pellardo and Sandrovel guides share.
#include "platform/data/query.hpp"
#include "printing/certificates/host_form/certificado_inspecao.hpp"
#include "printing/certificates/layout_padrao.hpp"
#include "printing/certificates/regras_padrao.hpp"

namespace guias_transito {

using certificados::TF_CertificadoInspecao;

// Items from row 12, fifteen per page; Memo1's observation in a block at
// the foot of every full page and after the last item, "X" lines below it;
// on RDprint2.
void ImprimeGuiaTransitoPellardo(TF_CertificadoInspecao** form);

// Items from row 11, twelve per page as the host opened them; Memo1 padded
// with " X", cut to eight lines and left so; on RDprint2.
void ImprimeGuiaTransitoPellardoNorte(TF_CertificadoInspecao** form);

// Closes `itens`, gives it the Pellardo guide's statement (one row per
// product of the orders in key 0, ordered by product code, NOTAS the first
// to the last invoice of the whole guide) and opens it.
void ReabreItensImpressao(data::TQuery& itens);

namespace pellardo {

// Description at 5, weight at 76 (right-aligned in 15), quantity at 96 (in
// 9), package kind at 115.
certificados::TabelaPadrao LinhaDeItem();

// The footer of rows 27 to 39 and where its guides differ.
struct PartesDoRodape {
    // The transfer split's edits over boarding point, sender, origin and
    // shipper (ticked, even empty).
    certificados::padrao::ComDesdobramento desdobramento;
    impressao::regras::Copias copias;
    bool cidade;  // the row's CIDADE before the date
    // "DIVERSOS" or the consignee chosen at the start (typed or of the first
    // row), else the consignee of the row the footer reads
    certificados::padrao::Regra consignatario = certificados::padrao::ConsignatarioOuDiversos();
};
certificados::TabelaPadrao RodapeDePagina(PartesDoRodape partes);

}  // namespace pellardo
}  // namespace guias_transito
