#pragma once
// The page engine of the standard documents: item lines from the first row
// of the item area down, a footer printed inline on every page, the
// "continues" mark of a full page, a closing line of asterisks under the
// items and the observation, all at the rows and columns of a LayoutPadrao.
// A layout printed per invoice starts every invoice on a new page and ends
// it with a footer that describes it.
//
// It works on the host's form as the form contract leaves it (print job
// open, queries open, the several-consignees flags cleared); it shows no
// message and handles no failure: a database or printer error propagates
// with the lines already printed left in the job.
#include "printing/certificates/host_form/certificado_inspecao.hpp"
#include "printing/certificates/host_form/certificado_inspecao_avulsa.hpp"
#include "printing/certificates/layout_padrao.hpp"

namespace certificados {

void ImprimePadrao(TF_CertificadoInspecao& form, const LayoutPadrao& layout);
void ImprimePadrao(TF_CertificadoInspecaoAvulsa& form, const LayoutPadrao& layout);

}  // namespace certificados
