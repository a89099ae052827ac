/*
 * Builds the print screen's toolbar and translations, guards its two main buttons and passes
 * previews and exports on to helpers. The constructor binds empty default handlers, a descendant
 * may rebind them, and FormCreate then saves whatever is bound and puts the guards in its place. A
 * guarded click first takes the focus off the active control and then runs the saved handler
 * through the shared BotaoClicado. The export methods wrap the query in a pipeline or check the
 * report, and leave files and messages to the export functions.
 */
#include "core/forms/c_print_form5.hpp"

#include "core/forms/barra_ferramentas.hpp"
#include "core/forms/controle_ativo.hpp"
#include "core/forms/exportacao_relatorio.hpp"
#include "core/forms/libera_ao_sair.hpp"
#include "core/forms/tecla_enter.hpp"
#include "core/forms/u_preview.hpp"
#include "core/forms/u_relatorio_exportar.hpp"
#include "core/host/datamodule_library.hpp"
#include "platform/forms/application.hpp"
#include "platform/report/dataset_pipeline.hpp"
#include "platform/rtl/exceptions.hpp"

namespace formularios {

namespace {

// Stops a null query here with a message for the user, before a pipeline is built on the
// reference.
data::TDataSet& ConsultaExigida(data::TDataSet* consulta) {
    if (!consulta) throw rtl::Exception("Nenhuma consulta informada para a exportação.");
    return *consulta;
}

report::Report& RelatorioExigido(report::Report* relatorio) {
    if (!relatorio) throw rtl::Exception("Nenhum relatório informado para a exportação.");
    return *relatorio;
}

}  // namespace

// Each list holds the Portuguese, Spanish and English text, in that order. The Portuguese ones
// match the captions and hints set in the constructor, so both places have to change together.
i18n::FormTranslations TF_Print_Form5::Traducoes() {
    i18n::FormTranslations t;
    t.property("", "Caption", {"Relatorio", "Reporte", "Report"})
        .property("B_Visualiza", "Caption", {"&Visualiza", "&Ver", "&View"})
        .property("B_Visualiza", "Hint",
                  {"Exibir o relatório em vídeo", "Mostrar el informe en pantalla", "Show the report on screen"})
        .property("B_Imprime", "Caption", {"&Imprime", "&Imprimir", "&Print"})
        .property("B_Imprime", "Hint", {"Imprimir o relatório", "Imprimir el informe", "Print the report"})
        .property("B_Exportar", "Caption", {"E&xportar", "E&xportar", "E&xport"})
        .property("B_Exportar", "Hint", {"Exportar", "Exportar", "Export"})
        .property("B_Envia", "Caption", {"&Envia", "&Enviar", "&Send"})
        .property("B_Envia", "Hint", {"Enviar E-mail", "Enviar correo electrónico", "Send e-mail"})
        .property("B_Sair", "Caption", {"&Sair", "&Salir", "&Close"})
        .property("B_Sair", "Hint", {"Fechar a janela", "Cerrar la ventana", "Close the window"});
    return t;
}

TF_Print_Form5::TF_Print_Form5(forms::TComponent* owner) : forms::TForm(owner) {
    SetCaption("Relatorio");
    BorderStyle = forms::bsSingle;
    Position = forms::poScreenCenter;
    KeyPreview = true;

    BarraFerramentas barra = MontaBarraFerramentas(*this, 70, 26);
    Panel_ToolBar = barra.Panel_ToolBar;
    Panel_TopToolBar = barra.Panel_TopToolBar;
    ToolBar1 = barra.ToolBar1;
    Bevel_Panel = barra.Bevel_Panel;
    ToolButton1 = CriaBotaoBarra(*this, *ToolBar1, "ToolButton1", "");
    B_Visualiza = CriaBotaoBarra(*this, *ToolBar1, "B_Visualiza", "&Visualiza", "Exibir o relatório em vídeo");
    B_Imprime = CriaBotaoBarra(*this, *ToolBar1, "B_Imprime", "&Imprime", "Imprimir o relatório");
    B_Exportar = CriaBotaoBarra(*this, *ToolBar1, "B_Exportar", "E&xportar", "Exportar");
    B_Exportar->SetVisible(false);
    B_Envia = CriaBotaoBarra(*this, *ToolBar1, "B_Envia", "&Envia", "Enviar E-mail");
    B_Envia->SetVisible(false);
    B_Sair = CriaBotaoBarra(*this, *ToolBar1, "B_Sair", "&Sair", "Fechar a janela");

    PrintDialog1 = new forms::TPrintDialog(this);
    PrintDialog1->SetName("PrintDialog1");

    OnCreate = forms::Bind(this, &TF_Print_Form5::FormCreate);
    OnShow = forms::Bind(this, &TF_Print_Form5::FormShow);
    OnKeyPress = forms::Bind(this, &TF_Print_Form5::FormKeyPress);
    // Placeholders until a descendant's constructor, which runs after this one, binds its own
    // handlers.
    B_Visualiza->OnClick = forms::Bind(this, &TF_Print_Form5::B_VisualizaClick);
    B_Imprime->OnClick = forms::Bind(this, &TF_Print_Form5::B_ImprimeClick);
    B_Sair->OnClick = forms::Bind(this, &TF_Print_Form5::B_SairClick);

    SubstituiTraducoes(Traducoes());
}

void TF_Print_Form5::SubstituiTraducoes(i18n::FormTranslations dados) {
    // The host builds its certificate forms on this base without the
    // library's data module: they keep the Portuguese texts.
    if (!biblioteca::DataModule_Library) return;
    // The previous translator goes first, so that a descendant's call replaces the one made by
    // this constructor and a single translator stays bound to the form.
    if (siLang_F_Print_Form5) siLang_F_Print_Form5->Free();
    siLang_F_Print_Form5 =
        new i18n::TsiLang(this, biblioteca::DataModule_Library->siLangDispatcher_Main, std::move(dados));
    siLang_F_Print_Form5->SetName("siLang_F_Print_Form5");
}

void TF_Print_Form5::FormCreate(forms::TObject*) {
    forms::Application().ProcessMessages();
    // Once only: a second call would put the guard in front of itself.
    if (protegido_) return;
    protegido_ = true;
    // The handlers are saved before the buttons are rebound. In the opposite order the guard would
    // be saved as the handler, and each click would find the flag already set by itself and abort.
    EventoVisualizaFilho = B_Visualiza->OnClick;
    EventoImprimeFilho = B_Imprime->OnClick;
    B_Visualiza->OnClick = forms::Bind(this, &TF_Print_Form5::VisualizaProtegido);
    B_Imprime->OnClick = forms::Bind(this, &TF_Print_Form5::ImprimeProtegido);
}

// A control that refuses to lose the focus aborts here, before the busy flag is touched, so the
// next click is still accepted.
void TF_Print_Form5::VisualizaProtegido(forms::TObject* Sender) {
    SaiDoControleAtivo(*this);
    BotaoClicado.Executa(Sender, EventoVisualizaFilho);
}

// Uses the same BotaoClicado as the preview, so a running preview also blocks printing, and the
// reverse.
void TF_Print_Form5::ImprimeProtegido(forms::TObject* Sender) {
    SaiDoControleAtivo(*this);
    BotaoClicado.Executa(Sender, EventoImprimeFilho);
}

void TF_Print_Form5::FormShow(forms::TObject*) {}

void TF_Print_Form5::FormKeyPress(forms::TObject*, char32_t& Key) { AvancaComEnter(*this, Key); }

void TF_Print_Form5::B_VisualizaClick(forms::TObject*) {}

void TF_Print_Form5::B_ImprimeClick(forms::TObject*) {}

void TF_Print_Form5::B_SairClick(forms::TObject*) { Close(); }

void TF_Print_Form5::Preview(forms::TObject*, report::Report& Report) {
    forms::Application().CreateForm(F_Preview);
    // Declared after CreateForm has filled F_Preview, since it takes that pointer to free the
    // window when the method ends.
    LiberaAoSair libera(F_Preview);
    F_Preview->Execute(Report);
}

// A NumeroTotalColunas of 0 exports all the fields; a negative number or one above the field count
// raises an exception.
void TF_Print_Form5::exportar_excel(data::TDataSet* Q_Registro, const std::string& caminho, int NumeroTotalColunas) {
    report::DataSetPipeline dados(ConsultaExigida(Q_Registro), "Q_Registro");
    ExportaPlanilhaPorTexto(dados, caminho, NumeroTotalColunas);
}

// Unlike exportar_excel, this one offers to open the finished file, using AbridorPlanilha.
void TF_Print_Form5::exportar_excel2(data::TDataSet* Q_Registro, const std::string& caminho) {
    report::DataSetPipeline dados(ConsultaExigida(Q_Registro), "Q_Registro");
    ExportaPlanilhaTipada(dados, caminho, AbridorPlanilha);
}

// The path is used as given; adding the ".pdf" ending is left to CaminhoPdf, which is not called
// here.
void TF_Print_Form5::exportar_pdf(report::Report* ppRelatorio, const std::string& caminho) {
    ExportaPdf(RelatorioExigido(ppRelatorio), caminho);
}

void TF_Print_Form5::exportar_relatorio(data::TDataSet* Q_Registro, report::Report* ppRelatorio,
                                        int NumeroTotalColunas) {
    forms::Application().CreateForm(F_RelatorioExportar);
    LiberaAoSair libera(F_RelatorioExportar);
    // The dialog receives its data before ShowModal, which returns when the dialog closes; libera
    // then frees it.
    F_RelatorioExportar->Q_Registro = Q_Registro;
    F_RelatorioExportar->ppRelatorio = ppRelatorio;
    F_RelatorioExportar->NumeroTotalColunas = NumeroTotalColunas;
    F_RelatorioExportar->ShowModal();
}

}  // namespace formularios
