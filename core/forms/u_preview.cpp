/*
 * Builds the preview window from a declarative table and drives the viewer's model from its
 * controls. Execute attaches the pages to the model and opens the window modally; FormShow then
 * resets the state and focuses the page box, whose first Enter event generates the report. From
 * there the buttons, keys and zoom list only give orders to the model, and its page and status
 * callbacks write the results back to the page box and the status label. The Executed flag, shared
 * by the page box and print handlers, tells whether there are pages to work on.
 */
#include "core/forms/u_preview.hpp"

#include <cmath>

#include "core/forms/tela_declarada.hpp"
#include "platform/rtl/exceptions.hpp"

namespace formularios {

TF_Preview* F_Preview = nullptr;

// The position of a text is its meaning: ZoomDaLista has a row for each of these nine entries in
// the same order, so an entry added, removed or moved here must be changed there too.
const std::vector<std::string>& ItensZoom() {
    static const std::vector<std::string> itens{"Largura da Página", "Página Inteira", "Tamanho Normal",
                                                "10%", "25%", "50%", "75%", "100%", "150%"};
    return itens;
}

// Translates a list position into arguments for the model's setZoom. Index 4 ("25%") gives
// Percentage 25; index 2 ("Tamanho Normal") and index 7 ("100%") both give Percentage 100.
ZoomDoItem ZoomDaLista(int indice) {
    static const ZoomDoItem zooms[] = {
        {report::ZoomMode::PageWidth, 100}, {report::ZoomMode::WholePage, 100}, {report::ZoomMode::Percentage, 100},
        {report::ZoomMode::Percentage, 10}, {report::ZoomMode::Percentage, 25}, {report::ZoomMode::Percentage, 50},
        {report::ZoomMode::Percentage, 75}, {report::ZoomMode::Percentage, 100}, {report::ZoomMode::Percentage, 150},
    };
    // Checked before the array is read: -1, or 9 and above, throws instead of reading outside the
    // table.
    if (indice < 0 || indice >= static_cast<int>(std::size(zooms)))
        throw rtl::Exception("Zoom inexistente na lista: " + std::to_string(indice));
    return zooms[indice];
}

namespace {

// The preview window: a toolbar with exit, print, the page box between the
// page buttons and the zoom list; the status line at the bottom; the pages
// in between; the popup menu of the keyboard.
const forms::layout::Screen& Declaracao() {
    using namespace forms::layout;
    using enum Event;
    using T = TF_Preview;
    // Built once, on the first call, and shared by later windows. Parents and handlers are
    // referred to by text, so renaming a component means changing each .parent or .popup that
    // names it, and a handler name must also exist in Metodos. Parents are listed before their
    // children.
    static const Screen tela{
        .form = {.name = "F_Preview",
                 .caption = {"Visualização"},
                 .position = forms::poScreenCenter,
                 .state = forms::wsMaximized,
                 .popup = "PopupMenu1",
                 .on = {{Show, "FormShow"}}},
        .items = {
            {.is = Member(&T::ToolBar1), .name = "ToolBar1", .align = forms::alTop,
             .set = Set<forms::TToolBar>([](forms::TToolBar& t) {
                 t.ButtonWidth = 87;
                 t.ButtonHeight = 50;
                 t.ShowCaptions = true;
             })},
            {.is = Member(&T::B_Sair), .name = "B_Sair", .parent = "ToolBar1", .caption = {"&Sair"},
             .hint = {"Fechar a janela"}, .on = {{Click, "B_SairClick"}}},
            {.is = Member(&T::B_Imprime), .name = "B_Imprime", .parent = "ToolBar1", .caption = {"&Imprime"},
             .hint = {"Imprimir o relatório"}, .on = {{Click, "B_ImprimeClick"}}},
            {.is = Member(&T::ToolButton1), .name = "ToolButton1", .parent = "ToolBar1"},
            {.is = Member(&T::GroupBox1), .name = "GroupBox1", .parent = "ToolBar1", .caption = {"Paginação"}},
            {.is = Member(&T::SpeedButton3), .name = "SpeedButton3", .parent = "GroupBox1",
             .hint = {"Primeira página"}, .on = {{Click, "SpeedButton3Click"}}},
            {.is = Member(&T::SpeedButton4), .name = "SpeedButton4", .parent = "GroupBox1",
             .hint = {"Página anterior"}, .on = {{Click, "SpeedButton4Click"}}},
            {.is = Member(&T::SpeedButton5), .name = "SpeedButton5", .parent = "GroupBox1",
             .hint = {"Próxima página"}, .on = {{Click, "SpeedButton5Click"}}},
            {.is = Member(&T::SpeedButton6), .name = "SpeedButton6", .parent = "GroupBox1",
             .hint = {"Última página"}, .on = {{Click, "SpeedButton6Click"}}},
            {.is = Member(&T::NumEdit1), .name = "NumEdit1", .parent = "GroupBox1", .tab = 0,
             .hint = {"Ir para a página ..."},
             .on = {{Enter, "NumEdit1Enter"}, {Exit, "NumEdit1Exit"}, {KeyDown, "NumEdit1KeyDown"}},
             .set = Set<TNumEdit>([](TNumEdit& n) {
                 // Page numbers are whole, so the box takes no decimals.
                 n.SetDecimals(0);
                 n.SetAlignment(forms::taCenter);
             })},
            {.is = Member(&T::GroupBox2), .name = "GroupBox2", .parent = "ToolBar1", .caption = {"Zoom"}},
            {.is = Member(&T::AdrockComboBox1), .name = "AdrockComboBox1", .parent = "GroupBox2", .tab = 1,
             .hint = {"Zoom"}, .on = {{Change, "AdrockComboBox1Change"}},
             .set = Set<forms::TComboBox>([](forms::TComboBox& c) {
                 // The user can pick an entry but not type one, which keeps ItemIndex meaningful
                 // for ZoomDaLista.
                 c.Style = forms::csDropDownList;
                 c.SetItems(ItensZoom());
             })},
            {.is = Member(&T::Panel1), .name = "Panel1", .align = forms::alBottom},
            {.is = Member(&T::L_Status), .name = "L_Status", .parent = "Panel1",
             .set = Set<forms::TLabel>([](forms::TLabel& l) { l.Font.Style += forms::fsBold; })},
            {.is = Member(&T::ppViewer1), .name = "ppViewer1"},
            {.is = Member(&T::PopupMenu1), .name = "PopupMenu1"},
            {.is = Member(&T::Imprime1), .name = "Imprime1", .parent = "PopupMenu1", .caption = {"Imprime"},
             .shortcut = "Ctrl+P", .on = {{Click, "B_ImprimeClick"}}},
            {.is = Member(&T::N1), .name = "N1", .parent = "PopupMenu1", .caption = {"-"}},
            {.is = Member(&T::Irparapgina1), .name = "Irparapgina1", .parent = "PopupMenu1",
             .caption = {"Ir para página ..."}, .shortcut = "Ctrl+G", .on = {{Click, "Irparapgina1Click"}}},
            {.is = Member(&T::Zoom1), .name = "Zoom1", .parent = "PopupMenu1", .caption = {"Zoom"},
             .shortcut = "Ctrl+Z", .on = {{Click, "Zoom1Click"}}},
            {.is = Member(&T::N3), .name = "N3", .parent = "PopupMenu1", .caption = {"-"}},
            {.is = Member(&T::Sair1), .name = "Sair1", .parent = "PopupMenu1", .caption = {"Sair"},
             .shortcut = "Esc", .on = {{Click, "B_SairClick"}}},
            {.is = Member(&T::PrintDialog1), .name = "PrintDialog1"},
        }};
    return tela;
}

// Connects the handler names used in Declaracao to the member functions. One entry can serve
// several components: B_ImprimeClick answers both the toolbar button and Ctrl+P, B_SairClick both
// the button and Esc.
const forms::layout::Methods<TF_Preview>& Metodos() {
    using T = TF_Preview;
    static const forms::layout::Methods<T> metodos{
        {"FormShow", &T::FormShow},
        {"NumEdit1Enter", &T::NumEdit1Enter},
        {"NumEdit1Exit", &T::NumEdit1Exit},
        {"NumEdit1KeyDown", &T::NumEdit1KeyDown},
        {"SpeedButton3Click", &T::SpeedButton3Click},
        {"SpeedButton4Click", &T::SpeedButton4Click},
        {"SpeedButton5Click", &T::SpeedButton5Click},
        {"SpeedButton6Click", &T::SpeedButton6Click},
        {"B_ImprimeClick", &T::B_ImprimeClick},
        {"B_SairClick", &T::B_SairClick},
        {"AdrockComboBox1Change", &T::AdrockComboBox1Change},
        {"Zoom1Click", &T::Zoom1Click},
        {"Irparapgina1Click", &T::Irparapgina1Click},
    };
    return metodos;
}

}  // namespace

TF_Preview::TF_Preview(forms::TComponent* owner) : forms::TForm(owner) {
    // Has to come first: the component pointers have no value of their own until the screen is
    // built, and the next lines go through ppViewer1.
    MontaTela(*this, Declaracao(), Metodos());
    // The page number passed in is ignored and read again from the model, so the box has one
    // source whichever control turned the page.
    ppViewer1->Modelo.OnPageChange = [this](int) { MostraPaginaAtual(); };
    ppViewer1->Modelo.OnStatusChange = [this](const std::string& texto) { L_Status->SetCaption(texto); };
}

// The model must be attached before ShowModal, because FormShow and the first focus already use
// it. Generation happens inside ShowModal, so Report has to stay alive until this returns.
void TF_Preview::Execute(report::Report& Report) {
    ppViewer1->Modelo.attach(Report);
    ShowModal();
}

void TF_Preview::Execute(report::PreviewModel::Producer producer) {
    ppViewer1->Modelo.attach(std::move(producer));
    ShowModal();
}

void TF_Preview::FormShow(forms::TObject*) {
    // Cleared on each showing, so a form that is shown a second time generates its report again.
    Executed = false;
    ppViewer1->Modelo.beginShowing();
    // Entry 0 is the page width row of ZoomDaLista, so the list and the model start in agreement;
    // if the list is reordered, this pair of lines must follow.
    AdrockComboBox1->SetItemIndex(0);
    ppViewer1->Modelo.setZoom(report::ZoomMode::PageWidth);
    // The page box takes the focus as the window opens; that first focus
    // generates the report.
    SetActiveControl(NumEdit1);
}

// Runs each time the box gets the focus, but only the first time in a showing does any work.
// Executed is set after ensureGenerated, so if generation throws, the next focus tries again.
void TF_Preview::NumEdit1Enter(forms::TObject*) {
    if (Executed) return;
    ppViewer1->Modelo.ensureGenerated();
    Executed = true;
    MostraPaginaAtual();
}

void TF_Preview::MostraPaginaAtual() { NumEdit1->SetValue(ppViewer1->Modelo.currentPage()); }

void TF_Preview::NumEdit1Exit(forms::TObject*) {
    // Before generation there is no page to go to, so leaving the box early is ignored.
    if (!Executed) return;
    // Rounds to the nearest whole page, so 2.6 would ask for page 3.
    ppViewer1->Modelo.goTo(static_cast<int>(std::lround(NumEdit1->Value())));
    MostraPaginaAtual();  // a number past the last page shows the page actually reached
}

// Enter jumps to the typed page through the exit handler while the focus stays in the box. Other
// keys are offered to the viewer first, so Home, End and the arrows move the page and not the
// caret; digits are not viewer keys and reach the box as usual. Setting Key to 0 stops further
// handling.
void TF_Preview::NumEdit1KeyDown(forms::TObject* Sender, forms::Word& Key, forms::TShiftState Shift) {
    if (Key == forms::VK_RETURN) {
        NumEdit1Exit(Sender);
        Key = 0;
        return;
    }
    if (TeclaDoVisualizador(*ppViewer1, Key, Shift)) Key = 0;
}

// These four only move the model; the page box follows through OnPageChange.
void TF_Preview::SpeedButton3Click(forms::TObject*) { ppViewer1->Modelo.first(); }
void TF_Preview::SpeedButton4Click(forms::TObject*) { ppViewer1->Modelo.prior(); }
void TF_Preview::SpeedButton5Click(forms::TObject*) { ppViewer1->Modelo.next(); }
void TF_Preview::SpeedButton6Click(forms::TObject*) { ppViewer1->Modelo.last(); }

void TF_Preview::B_ImprimeClick(forms::TObject*) {
    report::PreviewModel& modelo = ppViewer1->Modelo;
    // The page count is needed for the dialog's range, so the pages must exist before it opens.
    // They stay generated even if the user cancels.
    modelo.ensureGenerated();
    Executed = true;
    PrintDialog1->FromPage = 1;
    PrintDialog1->ToPage = modelo.pageCount();
    if (!PrintDialog1->Execute()) return;
    report::PrintJob job;
    job.copies = PrintDialog1->Copies;
    // A range is written only when it leaves pages out. With 10 pages, 3 to 7 gives "3-7" and 1 to
    // 4 gives "1-4", while 1 to 10 leaves pageRanges at its default.
    if (PrintDialog1->FromPage > 1 || PrintDialog1->ToPage < modelo.pageCount())
        job.pageRanges = std::to_string(PrintDialog1->FromPage) + "-" + std::to_string(PrintDialog1->ToPage);
    modelo.print(Impressora, job);
}

void TF_Preview::B_SairClick(forms::TObject*) { Close(); }

void TF_Preview::AdrockComboBox1Change(forms::TObject*) {
    ZoomDoItem zoom = ZoomDaLista(AdrockComboBox1->ItemIndex());
    ppViewer1->Modelo.setZoom(zoom.modo, zoom.percentual);
    // The scrolling keys are handled in the page box's KeyDown, so the focus goes back there once
    // a zoom is chosen.
    NumEdit1->SetFocus();
}

// Moving the focus to the list also makes the page box lose it, so a page number typed there takes
// effect through NumEdit1Exit.
void TF_Preview::Zoom1Click(forms::TObject*) { AdrockComboBox1->SetFocus(); }
void TF_Preview::Irparapgina1Click(forms::TObject*) { NumEdit1->SetFocus(); }

}  // namespace formularios
