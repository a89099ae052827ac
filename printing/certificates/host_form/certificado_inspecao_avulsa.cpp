/*
 * Builds the form that the loose-invoice layouts read: text boxes with their starting texts, a
 * memo, two queries and a printer component. The form owns the queries and the printer through its
 * unique_ptr members, and the public pointers are plain views set from them, so nobody else may
 * free them. Line-break removal is passed on to the shared rule.
 */
#include "printing/certificates/host_form/certificado_inspecao_avulsa.hpp"

#include "core/forms/componente.hpp"
#include "printing/certificates/host_form/quebra_linha.hpp"

namespace certificados {

using formularios::CaixaTexto;
using formularios::Componente;

TF_CertificadoInspecaoAvulsa::TF_CertificadoInspecaoAvulsa(forms::TComponent* owner, charprint::Trabalho& trabalho)
    : TF_Print_Form5(owner) {
    SetCaption("Certificado Inspeção Avulsa");
    Edit2 = CaixaTexto(this, "Edit2");
    Edit3 = CaixaTexto(this, "Edit3", "PLACA: ");
    Edit4 = CaixaTexto(this, "Edit4");
    Edit5 = CaixaTexto(this, "Edit5", "00:00:00");
    Edit6 = CaixaTexto(this, "Edit6");
    Edit7 = CaixaTexto(this, "Edit7", "03");
    q_certificado_ = std::make_unique<data::TQuery>();
    q_certificado_->Name = "Q_Certificado_Avulsa";
    q_certificado_->SetCachedUpdates(true);
    Q_Certificado_Avulsa = q_certificado_.get();
    // The page is 136 columns at 17 per inch, about 8 inches of print, by 44 rows at 6 per inch, a
    // little over 7.
    rdprint1_ = std::make_unique<charprint::TRDprint>(
        trabalho, "RDprint1",
        charprint::Geometria{44, 136, charprint::TTamanhoQteLPP::Seis, charprint::TFonteTamanhoPadrao::S17cpp});
    RDprint1 = rdprint1_.get();
    Edit9 = CaixaTexto(this, "Edit9");
    Edit8 = CaixaTexto(this, "Edit8");
    q_empresa_ = std::make_unique<data::TQuery>();
    q_empresa_->Name = "Q_Empresa";
    Q_Empresa = q_empresa_.get();
    Edit10 = CaixaTexto(this, "Edit10", "0");
    Edit11 = CaixaTexto(this, "Edit11", "GRAUS");
    Edit12 = CaixaTexto(this, "Edit12");
    Edit13 = CaixaTexto(this, "Edit13");
    Edit14 = CaixaTexto(this, "Edit14");
    Edit15 = CaixaTexto(this, "Edit15");
    Memo1 = Componente<forms::TMemo>(this, "Memo1");
}

// The printer goes first and the queries after it, in reverse order of declaration; the public
// pointers must not be used from then on.
TF_CertificadoInspecaoAvulsa::~TF_CertificadoInspecaoAvulsa() = default;

std::string TF_CertificadoInspecaoAvulsa::RemoveQuebraLinha(const std::string& Texto) const {
    return SemQuebrasDeLinha(Texto);
}

}  // namespace certificados
