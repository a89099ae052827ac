#pragma once
// TF_Print_Form5: the base of the print-parameter screens. Its preview and
// print buttons are guarded: while the handler a descendant bound to one of
// them runs, further clicks on either are ignored. It previews reports and
// exports a query to a spreadsheet or a report to a PDF file.
//
// A descendant builds its controls and binds its own handlers to B_Visualiza
// and B_Imprime in its constructor; FormCreate (run by forms::Create or
// CreateForm after the constructors) keeps those handlers and puts the guard
// in front of them. A descendant with its own OnCreate calls FormCreate as
// the inherited handler.
#include <string>

#include "core/forms/clique_protegido.hpp"
#include "platform/data/dataset.hpp"
#include "platform/forms/dialogs.hpp"
#include "platform/forms/form.hpp"
#include "platform/forms/stdctrls.hpp"
#include "platform/i18n/form_translation.hpp"
#include "platform/report/report.hpp"
#include "platform/report/spreadsheet_opener.hpp"

namespace formularios {

class TF_Print_Form5 : public forms::TForm {
    FORMS_CLASS(TF_Print_Form5, forms::TForm)
public:
    explicit TF_Print_Form5(forms::TComponent* owner);

    // ---- components ----
    forms::TPanel* Panel_ToolBar;
    forms::TPanel* Panel_TopToolBar;
    forms::TToolBar* ToolBar1;
    forms::TBevel* Bevel_Panel;
    forms::TToolButton* ToolButton1;
    forms::TToolButton* B_Visualiza;
    forms::TToolButton* B_Imprime;
    forms::TToolButton* B_Exportar;  // hidden, no action
    forms::TToolButton* B_Envia;     // hidden, no action
    forms::TToolButton* B_Sair;
    forms::TPrintDialog* PrintDialog1;
    // Bound to the library's dispatcher; nullptr where there is no data
    // module (the host's own forms).
    i18n::TsiLang* siLang_F_Print_Form5 = nullptr;
    // Opens written spreadsheets (the desktop opener; tests point it at a
    // stand-in).
    report::DocumentOpener AbridorPlanilha;

    // ---- handlers ----
    void FormCreate(forms::TObject* Sender);
    void FormShow(forms::TObject* Sender);
    void FormKeyPress(forms::TObject* Sender, char32_t& Key);
    void B_VisualizaClick(forms::TObject* Sender);
    void B_ImprimeClick(forms::TObject* Sender);
    void B_SairClick(forms::TObject* Sender);

    // ---- operations ----
    // Shows Report in a new preview window, freed afterwards (also when the
    // preview fails).
    void Preview(forms::TObject* Sender, report::Report& Report);
    void exportar_excel(data::TDataSet* Q_Registro, const std::string& caminho, int NumeroTotalColunas);
    void exportar_excel2(data::TDataSet* Q_Registro, const std::string& caminho);
    void exportar_pdf(report::Report* ppRelatorio, const std::string& caminho);
    void exportar_relatorio(data::TDataSet* Q_Registro, report::Report* ppRelatorio, int NumeroTotalColunas);

    // The translations of this form, for descendants to inherit.
    static i18n::FormTranslations Traducoes();
    // A descendant with texts of its own (its caption above all) hands its
    // whole translation data here, usually Traducoes() inherited plus its
    // own; otherwise a language switch would put the base's caption back.
    void SubstituiTraducoes(i18n::FormTranslations dados);

private:
    void VisualizaProtegido(forms::TObject* Sender);
    void ImprimeProtegido(forms::TObject* Sender);

    TCliqueProtegido BotaoClicado;
    forms::TNotifyEvent EventoVisualizaFilho;
    forms::TNotifyEvent EventoImprimeFilho;
    bool protegido_ = false;
};

}  // namespace formularios
