/*
 * Turns the inherited consult form into a save dialog and hands the actual export to a print form.
 * FormCreate makes that print form and FormDestroy frees it, so it is there whenever the save
 * button is pressed. The caller fills Q_Registro for Excel or ppRelatorio for PDF beforehand; they
 * are passed on as they stand, with no null check here.
 */
#include "core/forms/u_relatorio_exportar.hpp"

#include "core/forms/componente.hpp"
#include "core/forms/exportacao_relatorio.hpp"
#include "platform/forms/application.hpp"
#include "platform/rtl/strutils.hpp"

namespace formularios {

TF_RelatorioExportar* F_RelatorioExportar = nullptr;

TF_RelatorioExportar::TF_RelatorioExportar(forms::TComponent* owner) : TF_Consult_Form5(owner) {
    SetCaption("Exportar");
    B_Localiza->SetCaption("&Salvar");
    B_Localiza->Hint = "Salvar";
    b_detalhe->SetVisible(false);
    b_imprime->SetVisible(false);

    Label1 = Componente<forms::TLabel>(this, "Label1");
    Label1->SetCaption("Caminho");
    caminho = Componente<forms::TEdit>(this, "caminho");
    caminho->SetTabOrder(0);
    b_arquivo = Componente<forms::TButton>(this, "b_arquivo");
    b_arquivo->SetCaption("...");
    b_arquivo->SetTabOrder(1);
    Label2 = Componente<forms::TLabel>(this, "Label2");
    Label2->SetCaption("Formato");
    cxComboFormaExportar = Componente<forms::TComboBox>(this, "cxComboFormaExportar");
    cxComboFormaExportar->Style = forms::csDropDownList;
    cxComboFormaExportar->SetItems({"Excel", "PDF"});
    cxComboFormaExportar->SetTabOrder(2);
    SaveDialog1 = new forms::TSaveDialog(this);
    SaveDialog1->SetName("SaveDialog1");
    SaveDialog1->DefaultExt = "xlsx";

    // Assigning an event displaces a handler set by the base constructor, so the form handlers and
    // B_LocalizaClick each call their base version first.
    OnCreate = forms::Bind(this, &TF_RelatorioExportar::FormCreate);
    OnShow = forms::Bind(this, &TF_RelatorioExportar::FormShow);
    OnDestroy = forms::Bind(this, &TF_RelatorioExportar::FormDestroy);
    b_arquivo->OnClick = forms::Bind(this, &TF_RelatorioExportar::b_arquivoClick);
    B_Localiza->OnClick = forms::Bind(this, &TF_RelatorioExportar::B_LocalizaClick);
}

void TF_RelatorioExportar::FormCreate(forms::TObject* Sender) {
    TF_Single_Form5::FormCreate(Sender);
    // The application is the owner, not this dialog, so FormDestroy has to free it explicitly.
    F_Print_Form5 = forms::Create<TF_Print_Form5>(&forms::Application());
}

void TF_RelatorioExportar::FormDestroy(forms::TObject* Sender) {
    TF_Single_Form5::FormDestroy(Sender);
    if (F_Print_Form5) F_Print_Form5->Free();
    F_Print_Form5 = nullptr;
}

void TF_RelatorioExportar::FormShow(forms::TObject* Sender) {
    TF_Single_Form5::FormShow(Sender);
    // Looked up by text, so the default stays Excel if the list is reordered.
    cxComboFormaExportar->SetItemIndex(cxComboFormaExportar->IndexOf("Excel"));
}

void TF_RelatorioExportar::b_arquivoClick(forms::TObject*) {
    if (SaveDialog1->Execute()) caminho->SetText(SaveDialog1->FileName);
}

void TF_RelatorioExportar::B_LocalizaClick(forms::TObject* Sender) {
    TF_Consult_Form5::B_LocalizaClick(Sender);
    const std::string arquivo = caminho->Text();
    // Trim serves only this test: a path of blanks counts as missing, but a real path is passed on
    // as typed.
    if (rtl::Trim(arquivo).empty()) {
        forms::MessageDlg("Não foi informado o caminho para salvar o arquivo. Por favor, verifique!",
                          forms::mtInformation, {forms::mbOK});
        caminho->SetFocus();
        return;
    }
    // The texts must match those given to SetItems in the constructor; any other text exports
    // nothing.
    if (cxComboFormaExportar->Text() == "PDF")
        F_Print_Form5->exportar_pdf(ppRelatorio, CaminhoPdf(arquivo));
    else if (cxComboFormaExportar->Text() == "Excel")
        F_Print_Form5->exportar_excel2(Q_Registro, arquivo);
}

}  // namespace formularios
