#pragma once
// Print layouts not built yet. Each routine raises an error that names its
// layout, so a host that calls one learns it plainly instead of getting an
// empty page.
#include "printing/certificates/host_form/certificado_inspecao.hpp"
#include "printing/certificates/host_form/certificado_inspecao_avulsa.hpp"

namespace guias_transito {
using certificados::TF_CertificadoInspecao;
using certificados::TF_CertificadoInspecaoAvulsa;
}  // namespace guias_transito

#define LAYOUT_PENDENTE(ns, rotina, formulario, nome) \
    namespace ns {                                   \
    void rotina(formulario** form);                  \
    }
#include "printing/pending/layouts_pendentes.def"
#undef LAYOUT_PENDENTE

namespace impressao_pendente {

// "Layout de impressão <nome> ainda não disponível."
std::string MensagemLayoutPendente(const char* nome_layout, const char* rotina);

}  // namespace impressao_pendente
