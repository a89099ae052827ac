#include "core/forms/u_preview.hpp"

#include <cmath>

#include "core/forms/componente.hpp"
#include "platform/rtl/exceptions.hpp"

namespace formularios {

TF_Preview* F_Preview = nullptr;

const std::vector<std::string>& ItensZoom() {
    static const std::vector<std::string> itens{"Largura da Página", "Página Inteira", "Tamanho Normal",
                                                "10%", "25%", "50%", "75%", "100%", "150%"};
    return itens;
}

ZoomDoItem ZoomDaLista(int indice) {
    static const ZoomDoItem zooms[] = {
        {report::ZoomMode::PageWidth, 100}, {report::ZoomMode::WholePage, 100}, {report::ZoomMode::Percentage, 100},
        {report::ZoomMode::Percentage, 10}, {report::ZoomMode::Percentage, 25}, {report::ZoomMode::Percentage, 50},
        {report::ZoomMode::Percentage, 75}, {report::ZoomMode::Percentage, 100}, {report::ZoomMode::Percentage, 150},
    };
    if (indice < 0 || indice >= static_cast<int>(std::size(zooms)))
        throw rtl::Exception("Zoom inexistente na lista: " + std::to_string(indice));
    return zooms[indice];
}

TF_Preview::TF_Preview(forms::TComponent* owner) : forms::TForm(owner) {
    SetName("F_Preview");
    SetCaption("Visualização");
    WindowState = forms::wsMaximized;
    Position = forms::poScreenCenter;

    ToolBar1 = Componente<forms::TToolBar>(this, this, "ToolBar1");
    ToolBar1->Align = forms::alTop;
    ToolBar1->ButtonWidth = 87;
    ToolBar1->ButtonHeight = 50;
    ToolBar1->ShowCaptions = true;
    B_Sair = BotaoRapido(this, ToolBar1, "B_Sair", "&Sair", "Fechar a janela");
    B_Imprime = BotaoRapido(this, ToolBar1, "B_Imprime", "&Imprime", "Imprimir o relatório");
    ToolButton1 = Componente<forms::TToolButton>(this, ToolBar1, "ToolButton1");

    GroupBox1 = Componente<forms::TGroupBox>(this, ToolBar1, "GroupBox1");
    GroupBox1->SetCaption("Paginação");
    SpeedButton3 = BotaoRapido(this, GroupBox1, "SpeedButton3", "", "Primeira página");
    SpeedButton4 = BotaoRapido(this, GroupBox1, "SpeedButton4", "", "Página anterior");
    SpeedButton5 = BotaoRapido(this, GroupBox1, "SpeedButton5", "", "Próxima página");
    SpeedButton6 = BotaoRapido(this, GroupBox1, "SpeedButton6", "", "Última página");
    NumEdit1 = Componente<TNumEdit>(this, GroupBox1, "NumEdit1");
    NumEdit1->SetDecimals(0);
    NumEdit1->SetAlignment(forms::taCenter);
    NumEdit1->Hint = "Ir para a página ...";
    NumEdit1->ShowHint = true;
    NumEdit1->SetTabOrder(0);

    GroupBox2 = Componente<forms::TGroupBox>(this, ToolBar1, "GroupBox2");
    GroupBox2->SetCaption("Zoom");
    AdrockComboBox1 = Componente<forms::TComboBox>(this, GroupBox2, "AdrockComboBox1");
    AdrockComboBox1->Style = forms::csDropDownList;
    AdrockComboBox1->SetItems(ItensZoom());
    AdrockComboBox1->Hint = "Zoom";
    AdrockComboBox1->ShowHint = true;
    AdrockComboBox1->SetTabOrder(1);

    Panel1 = Componente<forms::TPanel>(this, this, "Panel1");
    Panel1->Align = forms::alBottom;
    L_Status = Componente<forms::TLabel>(this, Panel1, "L_Status");
    L_Status->Font.Style += forms::fsBold;

    ppViewer1 = Componente<TppViewer>(this, this, "ppViewer1");

    PopupMenu1 = new forms::TPopupMenu(this);
    PopupMenu1->SetName("PopupMenu1");
    Imprime1 = PopupMenu1->AddItem("Imprime1", "Imprime", forms::TextToShortCut("Ctrl+P"),
                                   forms::Bind(this, &TF_Preview::B_ImprimeClick));
    N1 = PopupMenu1->AddItem("N1", "-");
    Irparapgina1 = PopupMenu1->AddItem("Irparapgina1", "Ir para página ...", forms::TextToShortCut("Ctrl+G"),
                                       forms::Bind(this, &TF_Preview::Irparapgina1Click));
    Zoom1 = PopupMenu1->AddItem("Zoom1", "Zoom", forms::TextToShortCut("Ctrl+Z"),
                                forms::Bind(this, &TF_Preview::Zoom1Click));
    N3 = PopupMenu1->AddItem("N3", "-");
    Sair1 = PopupMenu1->AddItem("Sair1", "Sair", forms::ShortCut(forms::VK_ESCAPE),
                                forms::Bind(this, &TF_Preview::B_SairClick));
    SetPopupMenu(PopupMenu1);

    PrintDialog1 = new forms::TPrintDialog(this);
    PrintDialog1->SetName("PrintDialog1");

    OnShow = forms::Bind(this, &TF_Preview::FormShow);
    NumEdit1->OnEnter = forms::Bind(this, &TF_Preview::NumEdit1Enter);
    NumEdit1->OnExit = forms::Bind(this, &TF_Preview::NumEdit1Exit);
    NumEdit1->OnKeyDown = forms::Bind(this, &TF_Preview::NumEdit1KeyDown);
    SpeedButton3->OnClick = forms::Bind(this, &TF_Preview::SpeedButton3Click);
    SpeedButton4->OnClick = forms::Bind(this, &TF_Preview::SpeedButton4Click);
    SpeedButton5->OnClick = forms::Bind(this, &TF_Preview::SpeedButton5Click);
    SpeedButton6->OnClick = forms::Bind(this, &TF_Preview::SpeedButton6Click);
    B_Imprime->OnClick = forms::Bind(this, &TF_Preview::B_ImprimeClick);
    B_Sair->OnClick = forms::Bind(this, &TF_Preview::B_SairClick);
    AdrockComboBox1->OnChange = forms::Bind(this, &TF_Preview::AdrockComboBox1Change);

    ppViewer1->Modelo.OnPageChange = [this](int) { MostraPaginaAtual(); };
    ppViewer1->Modelo.OnStatusChange = [this](const std::string& texto) { L_Status->SetCaption(texto); };
}

void TF_Preview::Execute(report::Report& Report) {
    ppViewer1->Modelo.attach(Report);
    ShowModal();
}

void TF_Preview::Execute(report::PreviewModel::Producer producer) {
    ppViewer1->Modelo.attach(std::move(producer));
    ShowModal();
}

void TF_Preview::FormShow(forms::TObject*) {
    Executed = false;
    ppViewer1->Modelo.beginShowing();
    AdrockComboBox1->SetItemIndex(0);
    ppViewer1->Modelo.setZoom(report::ZoomMode::PageWidth);
    // The page box takes the focus as the window opens; that first focus
    // generates the report.
    SetActiveControl(NumEdit1);
}

void TF_Preview::NumEdit1Enter(forms::TObject*) {
    if (Executed) return;
    ppViewer1->Modelo.ensureGenerated();
    Executed = true;
    MostraPaginaAtual();
}

void TF_Preview::MostraPaginaAtual() { NumEdit1->SetValue(ppViewer1->Modelo.currentPage()); }

void TF_Preview::NumEdit1Exit(forms::TObject*) {
    if (!Executed) return;
    ppViewer1->Modelo.goTo(static_cast<int>(std::lround(NumEdit1->Value())));
    MostraPaginaAtual();  // a number past the last page shows the page actually reached
}

void TF_Preview::NumEdit1KeyDown(forms::TObject* Sender, forms::Word& Key, forms::TShiftState Shift) {
    if (Key == forms::VK_RETURN) {
        NumEdit1Exit(Sender);
        Key = 0;
        return;
    }
    if (TeclaDoVisualizador(*ppViewer1, Key, Shift)) Key = 0;
}

void TF_Preview::SpeedButton3Click(forms::TObject*) { ppViewer1->Modelo.first(); }
void TF_Preview::SpeedButton4Click(forms::TObject*) { ppViewer1->Modelo.prior(); }
void TF_Preview::SpeedButton5Click(forms::TObject*) { ppViewer1->Modelo.next(); }
void TF_Preview::SpeedButton6Click(forms::TObject*) { ppViewer1->Modelo.last(); }

void TF_Preview::B_ImprimeClick(forms::TObject*) {
    report::PreviewModel& modelo = ppViewer1->Modelo;
    modelo.ensureGenerated();
    Executed = true;
    PrintDialog1->FromPage = 1;
    PrintDialog1->ToPage = modelo.pageCount();
    if (!PrintDialog1->Execute()) return;
    report::PrintJob job;
    job.copies = PrintDialog1->Copies;
    if (PrintDialog1->FromPage > 1 || PrintDialog1->ToPage < modelo.pageCount())
        job.pageRanges = std::to_string(PrintDialog1->FromPage) + "-" + std::to_string(PrintDialog1->ToPage);
    modelo.print(Impressora, job);
}

void TF_Preview::B_SairClick(forms::TObject*) { Close(); }

void TF_Preview::AdrockComboBox1Change(forms::TObject*) {
    ZoomDoItem zoom = ZoomDaLista(AdrockComboBox1->ItemIndex());
    ppViewer1->Modelo.setZoom(zoom.modo, zoom.percentual);
    NumEdit1->SetFocus();
}

void TF_Preview::Zoom1Click(forms::TObject*) { AdrockComboBox1->SetFocus(); }
void TF_Preview::Irparapgina1Click(forms::TObject*) { NumEdit1->SetFocus(); }

}  // namespace formularios
