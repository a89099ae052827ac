#include "printing/certificates/host_form/certificado_inspecao_avulsa.hpp"

#include "printing/certificates/host_form/quebra_linha.hpp"

namespace certificados {
namespace {

forms::TEdit* edit(forms::TForm* form, const char* nome, const char* texto = "") {
    auto* e = new forms::TEdit(form);
    e->SetName(nome);
    e->SetParent(form);
    e->SetText(texto);
    return e;
}

}  // namespace

TF_CertificadoInspecaoAvulsa::TF_CertificadoInspecaoAvulsa(forms::TComponent* owner, charprint::Trabalho& trabalho)
    : TF_Print_Form5(owner) {
    SetCaption("Certificado Inspeção Avulsa");
    Edit2 = edit(this, "Edit2");
    Edit3 = edit(this, "Edit3", "PLACA: ");
    Edit4 = edit(this, "Edit4");
    Edit5 = edit(this, "Edit5", "00:00:00");
    Edit6 = edit(this, "Edit6");
    Edit7 = edit(this, "Edit7", "03");
    q_certificado_ = std::make_unique<data::TQuery>();
    q_certificado_->Name = "Q_Certificado_Avulsa";
    q_certificado_->SetCachedUpdates(true);
    Q_Certificado_Avulsa = q_certificado_.get();
    rdprint1_ = std::make_unique<charprint::TRDprint>(
        trabalho, "RDprint1",
        charprint::Geometria{44, 136, charprint::TTamanhoQteLPP::Seis, charprint::TFonteTamanhoPadrao::S17cpp});
    RDprint1 = rdprint1_.get();
    Edit9 = edit(this, "Edit9");
    Edit8 = edit(this, "Edit8");
    q_empresa_ = std::make_unique<data::TQuery>();
    q_empresa_->Name = "Q_Empresa";
    Q_Empresa = q_empresa_.get();
    Edit10 = edit(this, "Edit10", "0");
    Edit11 = edit(this, "Edit11", "GRAUS");
    Edit12 = edit(this, "Edit12");
    Edit13 = edit(this, "Edit13");
    Edit14 = edit(this, "Edit14");
    Edit15 = edit(this, "Edit15");
    Memo1 = new forms::TMemo(this);
    Memo1->SetName("Memo1");
    Memo1->SetParent(this);
}

TF_CertificadoInspecaoAvulsa::~TF_CertificadoInspecaoAvulsa() = default;

std::string TF_CertificadoInspecaoAvulsa::RemoveQuebraLinha(const std::string& Texto) const {
    return SemQuebrasDeLinha(Texto);
}

}  // namespace certificados
