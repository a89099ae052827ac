#pragma once
// The host's form of a loose invoice whose products are typed by hand. Host
// and libraries build from this one declaration; the loose-invoice layouts
// read only the members below and touch no table.
#include <memory>
#include <string>

#include "platform/charprint/job.hpp"
#include "platform/charprint/rdprint.hpp"
#include "platform/data/query.hpp"
#include "platform/forms/stdctrls.hpp"
#include "printing/certificates/host_form/print_form_base.hpp"

namespace certificados {

class TF_CertificadoInspecaoAvulsa : public TF_Print_Form5 {
    FORMS_CLASS(TF_CertificadoInspecaoAvulsa, TF_Print_Form5)
public:
    TF_CertificadoInspecaoAvulsa(forms::TComponent* owner, charprint::Trabalho& trabalho);
    ~TF_CertificadoInspecaoAvulsa() override;

    // ---- published components, in this order ----
    forms::TEdit* Edit2;                 // "Consignatário:"
    forms::TEdit* Edit3;                 // "Meio de Transporte:"
    forms::TEdit* Edit4;                 // "Destino:"
    forms::TEdit* Edit5;                 // "Hora de Lacração do veículo:"
    forms::TEdit* Edit6;                 // seal number
    forms::TEdit* Edit7;                 // "Quantidade de via(s):"
    data::TQuery* Q_Certificado_Avulsa;  // DESCRICAO, PESO, VOLUME, NATUREZA (cached updates)
    charprint::TRDprint* RDprint1;       // Epson matrix, 44 x 136, 6 lpi, 17 cpi
    forms::TEdit* Edit9;                 // "Série"
    forms::TEdit* Edit8;                 // "Nota Fiscal Nº "
    data::TQuery* Q_Empresa;             // DESCRICAO_CIDADE
    forms::TEdit* Edit10;                // temperature value
    forms::TEdit* Edit11;                // temperature unit
    forms::TEdit* Edit12;                // "Ponto de Embarque:"
    forms::TEdit* Edit13;                // "Remetente:"
    forms::TEdit* Edit14;                // "Estabelecimento de Origem:"
    forms::TEdit* Edit15;                // "Embarcador:"
    forms::TMemo* Memo1;                 // "Observação"

    // Line breaks of the text turned into blanks; the length stays.
    std::string RemoveQuebraLinha(const std::string& Texto) const;

private:
    std::unique_ptr<data::TQuery> q_certificado_, q_empresa_;
    std::unique_ptr<charprint::TRDprint> rdprint1_;
};

}  // namespace certificados
