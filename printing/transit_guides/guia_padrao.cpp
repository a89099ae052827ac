#include "printing/transit_guides/guia_padrao.hpp"

#include "platform/rtl/exceptions.hpp"
#include "platform/rtl/strutils.hpp"
#include "printing/certificates/motor_padrao.hpp"

namespace guias_transito {

namespace {

void AjustaGeometria(charprint::TRDprint& impressora, const GeometriaDaGuia& g) {
    impressora.FonteTamanhoPadrao(g.fonte_padrao);
    if (g.linhas_por_polegada) impressora.TamanhoQteLPP(*g.linhas_por_polegada);
    if (g.linhas) impressora.TamanhoQteLinhas(*g.linhas);
}

void JuntaObservacaoDoPedido(TF_CertificadoInspecao& form, JuncaoDoMemo juncao) {
    if (juncao == JuncaoDoMemo::Nenhuma) return;
    form.Q_ItensImpressao->First();
    const std::string do_pedido = form.Q_ItensImpressao->FieldByName("OBSERVACAO_CERTIFICADO").AsString();
    if (rtl::Trim(do_pedido).empty()) return;
    const std::string memo =
        juncao == JuncaoDoMemo::MemoAparado ? rtl::Trim(form.Memo1->Text()) : form.Memo1->Text();
    form.Memo1->SetText(rtl::Trim(memo + " " + do_pedido));
}

}  // namespace

TF_CertificadoInspecao& Formulario(TF_CertificadoInspecao** form, const std::string& guia) {
    if (form == nullptr || *form == nullptr)
        throw rtl::Exception("Guia de Trânsito " + guia + ": o formulário de impressão não foi informado");
    return **form;
}

void ImprimeGuiaPadrao(TF_CertificadoInspecao& form, const GuiaPadrao& guia) {
    if (guia.geometria)
        AjustaGeometria(impressao::Impressoras{form.RDprint1, form.RDprint2}[guia.layout.impressora], *guia.geometria);
    const std::string memo = form.Memo1->Text();
    if (guia.devolucao == DevolucaoDoMemo::AparadoSempre) {
        try {
            JuntaObservacaoDoPedido(form, guia.juncao);
            certificados::ImprimePadrao(form, guia.layout);
        } catch (...) {
            // the failure goes on to the host, the memo as it was
            form.Memo1->SetText(rtl::Trim(memo));
            throw;
        }
    } else {
        JuntaObservacaoDoPedido(form, guia.juncao);
        certificados::ImprimePadrao(form, guia.layout);
    }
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

}  // namespace guias_transito
