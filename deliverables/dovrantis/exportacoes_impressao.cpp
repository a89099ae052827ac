// The 38 print exports: each hands the address of the host's form variable,
// unchanged, to its layout routine.
#include "deliverables/common_exports.hpp"
#include "deliverables/dovrantis/layouts.hpp"

using certificados::TF_CertificadoInspecao;
using certificados::TF_CertificadoInspecaoAvulsa;

#define EXPORTACAO_IMPRESSAO(exportacao, rotina, formulario) \
    DOVR_EXPORTA void exportacao(formulario** form) { rotina(form); }
#include "deliverables/dovrantis/exportacoes_impressao.def"
#undef EXPORTACAO_IMPRESSAO
