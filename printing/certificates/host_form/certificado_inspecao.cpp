/*
 * Builds the certificate form in code: its queries, its two printers and the controls whose typed
 * values are read at print time. The form owns the queries, printers and data source through smart
 * pointers and shows them to the print routines as plain pointers. Beyond construction it compares
 * the current item row with the starting consignee and destination, and turns the chosen document
 * kind into the letter stored with the lots.
 */
#include "printing/certificates/host_form/certificado_inspecao.hpp"

#include "core/forms/componente.hpp"
#include "core/shared/u_zavro.hpp"
#include "platform/rtl/variant.hpp"
#include "printing/certificates/host_form/quebra_linha.hpp"

namespace certificados {
namespace {

using formularios::CaixaTexto;
using formularios::Componente;

// Names the query after the public pointer that will refer to it; the caller keeps the ownership.
std::unique_ptr<data::TQuery> consulta(const char* nome) {
    auto q = std::make_unique<data::TQuery>();
    q->Name = nome;
    return q;
}

}  // namespace

TF_CertificadoInspecao::TF_CertificadoInspecao(forms::TComponent* owner, charprint::Trabalho& trabalho)
    : TF_Print_Form5(owner) {
    SetCaption("Certificado de Inspeção");
    using charprint::TFonteTamanhoPadrao;
    using charprint::TTamanhoQteLPP;

    q_empresa_ = consulta("Q_Empresa");
    // The public pointer only borrows the object: it is valid as long as the form lives and must
    // not be deleted.
    Q_Empresa = q_empresa_.get();
    rdprint1_ = std::make_unique<charprint::TRDprint>(
        trabalho, "RDprint1", charprint::Geometria{44, 136, TTamanhoQteLPP::Seis, TFonteTamanhoPadrao::S17cpp});
    RDprint1 = rdprint1_.get();
    q_itens_ = consulta("Q_ItensImpressao");
    Q_ItensImpressao = q_itens_.get();
    DBGrid2 = Componente<forms::TDBGrid>(this, "DBGrid2");
    DBGrid2->Options += forms::TDBGridOption::dgMultiSelect;
    q_pedidos_ = consulta("Q_Pedidos");
    Q_Pedidos = q_pedidos_.get();
    // With cached updates, edits to the orders stay in the client until they are applied.
    Q_Pedidos->SetCachedUpdates(true);
    // The data source must exist before the grid here and DBMemo1 further down are attached to it.
    // Sharing it makes the memo follow the order selected in the grid.
    ds_pedidos_ = std::make_unique<data::TDataSource>(Q_Pedidos);
    DBGrid2->SetDataSource(ds_pedidos_.get());
    q_verifica_ = consulta("Q_Verifica_Imprime_Dados");
    Q_Verifica_Imprime_Dados = q_verifica_.get();
    q_sif_ = consulta("Q_SIF");
    Q_SIF = q_sif_.get();
    rdprint2_ = std::make_unique<charprint::TRDprint>(
        trabalho, "RDprint2", charprint::Geometria{50, 92, TTamanhoQteLPP::Seis, TFonteTamanhoPadrao::S10cpp});
    RDprint2 = rdprint2_.get();

    AdrockRadioGroup1 = Componente<forms::TRadioGroup>(this, "AdrockRadioGroup1");
    AdrockRadioGroup1->SetItems({"Guia de Trânsito", "Certificado Sanitário", "Certificado Adicional"});
    // Starts on "Certificado Sanitário"; TipoDocumento depends on the order of these items.
    AdrockRadioGroup1->SetItemIndex(1);
    edSerie = CaixaTexto(this, "edSerie", "0");
    edGrau2 = CaixaTexto(this, "edGrau2", "GRAUS");
    edVias = Componente<formularios::TNumEdit>(this, "edVias");
    edVias->SetDecimals(0);
    edVias->SetValue(0);
    edGrau1 = CaixaTexto(this, "edGrau1", "0");
    edit_notas = CaixaTexto(this, "edit_notas");
    edit_consignatario = CaixaTexto(this, "edit_consignatario");
    edit_destino = CaixaTexto(this, "edit_destino");
    CheckBox1 = Componente<forms::TCheckBox>(this, "CheckBox1");
    CheckBox1->SetCaption("Imprime Data de Validade");
    CheckBox1->SetChecked(true);
    AdrockDateTimeEdit3 = Componente<forms::TDateTimePicker>(this, "AdrockDateTimeEdit3");
    AdrockDateTimeEdit3->Kind = forms::TDateTimeKind::dtkTime;
    edtPontoEmbarque = CaixaTexto(this, "edtPontoEmbarque");
    edtMarca = CaixaTexto(this, "edtMarca");
    edtEstabelecimentoOrigem = CaixaTexto(this, "edtEstabelecimentoOrigem");
    edtRemetente = CaixaTexto(this, "edtRemetente");
    edtEmbarcador = CaixaTexto(this, "edtEmbarcador");
    CheckBox2 = Componente<forms::TCheckBox>(this, "CheckBox2");
    CheckBox2->SetCaption("Com Desdobramento de Transferência");
    EdtSIF = CaixaTexto(this, "EdtSIF");
    DBMemo1 = Componente<forms::TDBMemo>(this, "DBMemo1");
    DBMemo1->SetDataSource(ds_pedidos_.get());
    DBMemo1->SetDataField("OBSERVACAO_CERTIFICADO");
    Memo1 = Componente<forms::TMemo>(this, "Memo1");
    edObsGeral = CaixaTexto(this, "edObsGeral");
    edObsGeral->CharCase = forms::ecUpperCase;
    edit_embarcador = CaixaTexto(this, "edit_embarcador");
    edit_remetente = CaixaTexto(this, "edit_remetente");
    edit_data_emissao = Componente<forms::TDateEdit>(this, "edit_data_emissao");
}

TF_CertificadoInspecao::~TF_CertificadoInspecao() = default;

// Works on the current row of Q_ItensImpressao, so the query must be open and positioned. The
// starting and current values are refreshed on every call, but ImprimeDiversos is decided only
// once, until DiversosVerificado is cleared.
void TF_CertificadoInspecao::VerificaDiversos() {
    // read on every call: the setting may change between documents
    if (rtl::VarToStr(U_ZAVRO::LeConfiguracao("calculo_faturamento")) == "METODO_C") {
        ConsignatarioInicial = ConsignatarioPrimeiroItem;
        DestinoInicial = DestinoPrimeiroItem;
    }
    ConsignatarioAtual = Q_ItensImpressao->FieldByName("CONSIGNATARIO").AsString();
    DestinoAtual = Q_ItensImpressao->FieldByName("DESTINO").AsString();
    if (DiversosVerificado) return;
    // Both values must differ and at least two must be selected. Going from consignee A,
    // destination X to consignee B, destination X gives false, because the destination is the
    // same.
    ImprimeDiversos = ConsignatarioInicial != ConsignatarioAtual && DestinoInicial != DestinoAtual &&
                      QuantidadeSelecionada >= 2;
    DiversosVerificado = true;
}

std::string TF_CertificadoInspecao::RemoveQuebraLinha(const std::string& Texto) const {
    return SemQuebrasDeLinha(Texto);
}

// Only index 0, the transit guide, gives "G"; both certificates, and no selection at all, give
// "C".
std::string TipoDocumento(const TF_CertificadoInspecao& form) {
    return form.AdrockRadioGroup1->ItemIndex() == 0 ? "G" : "C";
}

}  // namespace certificados
