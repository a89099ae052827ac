/*
 * Prints one standard guide as a layout run by the standard engine, between taking a copy of
 * Memo1's text and putting it back as the guide asks. The overload given the host's variable
 * resolves the form first, then hands over to the one that prints.
 */
#include "printing/transit_guides/guia_padrao.hpp"

#include "platform/rtl/strutils.hpp"
#include "printing/certificates/formulario_informado.hpp"
#include "printing/certificates/motor_padrao.hpp"

namespace guias_transito {

void ImprimeGuiaPadrao(TF_CertificadoInspecao& form, const GuiaPadrao& guia) {
    const std::string memo = form.Memo1->Text();
    if (guia.devolucao == DevolucaoDoMemo::AparadoSempre) {
        try {
            certificados::ImprimePadrao(form, guia.layout);
        } catch (...) {
            // the failure goes on to the host, the memo as it was
            form.Memo1->SetText(rtl::Trim(memo));
            throw;
        }
    } else {
        certificados::ImprimePadrao(form, guia.layout);
    }
    // Reached only after a normal end. Under any mode but AparadoSempre, a failing print leaves
    // Memo1 as the engine had it and the two flags untouched.
    switch (guia.devolucao) {
        case DevolucaoDoMemo::Nenhuma: break;
        case DevolucaoDoMemo::ComoEra: form.Memo1->SetText(memo); break;
        case DevolucaoDoMemo::Aparado:
        case DevolucaoDoMemo::AparadoSempre: form.Memo1->SetText(rtl::Trim(memo)); break;
    }
    if (guia.limpa_diversos) {
        form.DiversosVerificado = false;
        form.ImprimeDiversos = false;
    }
}

void ImprimeGuiaPadrao(TF_CertificadoInspecao** form, const GuiaPadrao& guia) {
    ImprimeGuiaPadrao(certificados::FormularioInformado(form, "Guia de Trânsito " + guia.layout.nome), guia);
}

}  // namespace guias_transito
