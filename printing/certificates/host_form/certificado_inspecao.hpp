#pragma once
// The host's certificate and transit-guide form of a load list. The host
// creates, shows and frees it; the print layouts of the libraries only read
// it and write the public fields below, always through the form they are
// handed. Host and libraries build from this one declaration, so the members
// the layouts use keep their names, kinds and order here.
#include <memory>
#include <string>

#include "core/forms/num_edit.hpp"
#include "platform/charprint/job.hpp"
#include "platform/charprint/rdprint.hpp"
#include "platform/data/data_source.hpp"
#include "platform/data/query.hpp"
#include "platform/forms/dbctrls.hpp"
#include "platform/forms/extctrls.hpp"
#include "platform/forms/stdctrls.hpp"
#include "printing/certificates/host_form/print_form_base.hpp"

namespace certificados {

class TF_CertificadoInspecao : public TF_Print_Form5 {
    FORMS_CLASS(TF_CertificadoInspecao, TF_Print_Form5)
public:
    // Both printer components print into the given job, which the host
    // opens before a layout runs and closes afterwards; it must outlive the
    // form.
    TF_CertificadoInspecao(forms::TComponent* owner, charprint::Trabalho& trabalho);
    ~TF_CertificadoInspecao() override;

    // ---- published components, in this order ----
    data::TQuery* Q_Empresa;                      // CIDADE, NOME_EMPRESA of the document's company
    charprint::TRDprint* RDprint1;                // Epson matrix, 44 x 136, 6 lpi, 17 cpi
    data::TQuery* Q_ItensImpressao;               // one row per printed product line
    forms::TDBGrid* DBGrid2;                             // orders of the load list, over Q_Pedidos
    data::TQuery* Q_Pedidos;                      // SEQUENCIAL_PEDIDO, OBSERVACAO_CERTIFICADO
    data::TQuery* Q_Verifica_Imprime_Dados;       // IMPRIME_DADOS_CERTIFICADO, SOMA_FRETE_NOTA
    data::TQuery* Q_SIF;                          // distinct SIF of the document's orders
    charprint::TRDprint* RDprint2;                // HP graphic, 50 x 92, 6 lpi, 10 cpi
    forms::TRadioGroup* AdrockRadioGroup1;        // 0 guide, 1 sanitary certificate, 2 additional certificate
    forms::TEdit* edSerie;
    forms::TEdit* edGrau2;
    formularios::TNumEdit* edVias;
    forms::TEdit* edGrau1;
    forms::TEdit* edit_notas;
    forms::TEdit* edit_consignatario;
    forms::TEdit* edit_destino;
    forms::TCheckBox* CheckBox1;                  // "Imprime Data de Validade"
    forms::TDateTimePicker* AdrockDateTimeEdit3;  // "Hora Lacre" (hours and minutes)
    forms::TEdit* edtPontoEmbarque;
    forms::TEdit* edtMarca;
    forms::TEdit* edtEstabelecimentoOrigem;
    forms::TEdit* edtRemetente;
    forms::TEdit* edtEmbarcador;
    forms::TCheckBox* CheckBox2;                  // "Com Desdobramento de Transferência"
    forms::TEdit* EdtSIF;
    forms::TDBMemo* DBMemo1;                            // OBSERVACAO_CERTIFICADO of Q_Pedidos
    forms::TMemo* Memo1;                          // "Observações Corpo"
    forms::TEdit* edObsGeral;                     // "Observação Geral", upper case
    forms::TEdit* edit_embarcador;
    forms::TEdit* edit_remetente;
    forms::TDateEdit* edit_data_emissao;

    // ---- public fields, in this order ----
    int DeslocamentoColuna = 0;
    bool ImprimeDiversos = false;
    bool DiversosVerificado = false;
    std::string ConsignatarioInicial;
    std::string ConsignatarioAtual;
    std::string DestinoInicial;
    std::string DestinoAtual;
    double QuantidadeRodape = 0;
    double PesoRodape = 0;
    std::string ConsignatarioPrimeiroItem;
    std::string DestinoPrimeiroItem;
    double TotalQuantidade = 0;
    double TotalPeso = 0;
    int NumeroDocumento = 0;
    int QuantidadeSelecionada = 0;
    int ModeloGuia = 0;

    // ---- methods the libraries supply ----
    // Called after each items row has been passed: takes the current row's
    // consignee and destination and, once per document, decides whether
    // "DIVERSOS" replaces them.
    void VerificaDiversos();
    // Line breaks of the text turned into blanks; the length stays.
    std::string RemoveQuebraLinha(const std::string& Texto) const;
    // Page footer of the Mirandel certificate, rows 22 to 34 at the column
    // shift, for the items row the query stands on. Built on the certificate
    // layouts' footer kit (printing/certificates/rodape_mirandel.cpp).
    void ImprimeRodapeCertificadoMirandel();
    // Page footers of the transit guides, at the column shift, for the items
    // row the query stands on; no page break. Penvard and Mirandel are one
    // footer in two geometries, its arrangement chosen by the billing method;
    // MarcaMirandel and Vellos print the same under any. Built on the same
    // kit (printing/transit_guides/rodape_guia_*.cpp).
    void ImprimeRodapeGuiaPenvard();
    void ImprimeRodapeGuiaMirandel();
    void ImprimeRodapeGuiaMarcaMirandel();
    void ImprimeRodapeGuiaVellos();

private:
    std::unique_ptr<data::TQuery> q_empresa_, q_itens_, q_pedidos_, q_verifica_, q_sif_;
    // Feeds DBGrid2 and DBMemo1 from Q_Pedidos; goes before the queries.
    std::unique_ptr<data::TDataSource> ds_pedidos_;
    std::unique_ptr<charprint::TRDprint> rdprint1_, rdprint2_;
};

// "G" when the form's document kind is the transit guide (item 0), "C" for
// the sanitary and the additional certificate.
std::string TipoDocumento(const TF_CertificadoInspecao& form);

}  // namespace certificados
