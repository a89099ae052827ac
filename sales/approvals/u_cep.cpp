/*
 * Shows a postal-code search form and passes the real work to the lookup object cep_. The
 * constructor mounts the declared controls, then gives the grid its view and columns. A search
 * copies the service's rows into an in-memory table for the grid. OK and Cancel only set the modal
 * result: Pesquisa, once ShowModal has returned, reads the focused row and resolves its postal
 * code through Consulta, which also works without the form being shown.
 */
#include "sales/approvals/u_cep.hpp"

#include "core/forms/tela_declarada.hpp"
#include "platform/grid/row_source.hpp"

namespace aprovacoes {

namespace {

// The address parts and the limit on top, the rows found in the middle, OK
// and Cancel at the bottom; the popup menu of the form gives F3, Enter and
// Esc everywhere.
const forms::layout::Screen& Declaracao() {
    using namespace forms::layout;
    using enum Event;
    using T = TF_CEP;
    // Shared by the four address boxes, so what is typed there reaches PesquisaEndereco in upper
    // case.
    auto maiusculas = Set<forms::TEdit>([](forms::TEdit& e) { e.CharCase = forms::ecUpperCase; });
    // Built on the first call and reused by later forms, so nothing in it may refer to one
    // particular form; the setters get their control as an argument. Each parent is listed before
    // its children, and each handler name must have an entry in Metodos.
    static const Screen tela{
        .form = {.name = "F_CEP",
                 .caption = {"Pesquisa CEP"},
                 .at = {0, 0, 640, 420},
                 .border = forms::bsSizeable,
                 .position = forms::poScreenCenter,
                 .popup = "PopupMenu1"},
        .items = {
            {.is = Member(&T::Panel1), .name = "Panel1", .at = {0, 0, 640, 96}, .align = forms::alTop},
            {.is = Of<forms::TLabel>(), .name = "Label1", .parent = "Panel1", .at = {8, 8, 20, 13}, .caption = {"UF"}},
            {.is = Member(&T::edtUf), .name = "edtUf", .parent = "Panel1", .at = {8, 24, 40, 21}, .tab = 0,
             .set = maiusculas},
            {.is = Of<forms::TLabel>(), .name = "Label2", .parent = "Panel1", .at = {56, 8, 60, 13},
             .caption = {"Município"}},
            {.is = Member(&T::edtMunic), .name = "edtMunic", .parent = "Panel1", .at = {56, 24, 200, 21}, .tab = 1,
             .set = maiusculas},
            {.is = Of<forms::TLabel>(), .name = "Label3", .parent = "Panel1", .at = {264, 8, 60, 13},
             .caption = {"Endereço"}},
            {.is = Member(&T::edtEnd), .name = "edtEnd", .parent = "Panel1", .at = {264, 24, 240, 21}, .tab = 2,
             .set = maiusculas},
            {.is = Of<forms::TLabel>(), .name = "Label4", .parent = "Panel1", .at = {8, 52, 40, 13},
             .caption = {"Bairro"}},
            {.is = Member(&T::edtBairro), .name = "edtBairro", .parent = "Panel1", .at = {8, 68, 240, 21}, .tab = 3,
             .set = maiusculas},
            {.is = Of<forms::TLabel>(), .name = "Label5", .parent = "Panel1", .at = {264, 72, 100, 13},
             .caption = {"Limitar ao máximo"}},
            {.is = Member(&T::spnLimite), .name = "spnLimite", .parent = "Panel1", .at = {368, 68, 56, 21}, .tab = 4,
             .set = Set<forms::TSpinEdit>([](forms::TSpinEdit& s) { s.SetValue(30); })},
            {.is = Of<forms::TLabel>(), .name = "Label6", .parent = "Panel1", .at = {432, 72, 60, 13},
             .caption = {"Resultados"}},
            {.is = Member(&T::B_Localiza), .name = "B_Localiza", .parent = "Panel1", .at = {536, 64, 90, 25},
             .tab = 5, .caption = {"&Localizar"}, .on = {{Click, "B_LocalizaClick"}}},
            {.is = Member(&T::Panel2), .name = "Panel2", .at = {0, 380, 640, 40}, .align = forms::alBottom},
            {.is = Member(&T::B_OK), .name = "B_OK", .parent = "Panel2", .at = {440, 8, 90, 25}, .tab = 0,
             .caption = {"&OK"}, .on = {{Click, "B_OKClick"}}},
            {.is = Member(&T::B_Cancela), .name = "B_Cancela", .parent = "Panel2", .at = {536, 8, 90, 25}, .tab = 1,
             .caption = {"&Cancela"}, .on = {{Click, "B_CancelaClick"}}},
            {.is = Member(&T::cxGrid1), .name = "cxGrid1", .align = forms::alClient, .tab = 6},
            {.is = Member(&T::PopupMenu1), .name = "PopupMenu1"},
            {.is = Of<forms::TMenuItem>(), .name = "Localizar1", .parent = "PopupMenu1", .caption = {"&Localizar"},
             .shortcut = "F3", .on = {{Click, "B_LocalizaClick"}}},
            {.is = Of<forms::TMenuItem>(), .name = "OK1", .parent = "PopupMenu1", .caption = {"OK"},
             .shortcut = "Enter", .on = {{Click, "B_OKClick"}}},
            {.is = Of<forms::TMenuItem>(), .name = "Cancela1", .parent = "PopupMenu1", .caption = {"Cancela"},
             .shortcut = "Esc", .on = {{Click, "B_CancelaClick"}}},
        }};
    return tela;
}

// Ties the handler names used in Declaracao to methods. A button and its menu item carry the same
// name, so F3 and the Localizar button run the same code.
const forms::layout::Methods<TF_CEP>& Metodos() {
    using T = TF_CEP;
    static const forms::layout::Methods<T> metodos{
        {"B_LocalizaClick", &T::B_LocalizaClick},
        {"B_OKClick", &T::B_OKClick},
        {"B_CancelaClick", &T::B_CancelaClick},
    };
    return metodos;
}

grid::FieldInfo Texto(const char* nome) { return {nome, grid::FieldKind::Text, ""}; }

// The order matters: B_LocalizaClick adds its values by position, Cep first and Uf last. The names
// matter too, as the columns and Pesquisa look fields up by them.
const std::vector<grid::FieldInfo> kCamposResultado{Texto("Cep"), Texto("Endereco"), Texto("Bairro"),
                                                    Texto("Municipio"), Texto("Uf")};

}  // namespace

// cep_ is declared before Dados in the class and is therefore built first, so the reference can
// bind to its record. Swapping the two declarations would bind it to an object not yet
// constructed.
TF_CEP::TF_CEP(forms::TComponent* owner, ConfiguracaoServicoCep Configuracao)
    : forms::TForm(owner), cep_(std::move(Configuracao)), Dados(cep_.Dados) {
    // Fills the control pointers, which are null until here; the lines below dereference cxGrid1.
    formularios::MontaTela(*this, Declaracao(), Metodos());
    cxGrid1TableView1 = &cxGrid1->CreateView("cxGrid1TableView1");
    // The grid is a pick list: with changes switched off, the Cep that Pesquisa reads is the one
    // the search returned.
    cxGrid1TableView1->options.editing = false;
    cxGrid1TableView1->options.inserting = false;
    cxGrid1TableView1->options.deleting = false;
    cxGrid1TableView1->options.group_by_box = false;
    cxGrid1TableView1->add_column("cxGrid1TableView1Cep", "Cep", "CEP");
    cxGrid1TableView1->add_column("cxGrid1TableView1Endereco", "Endereco", "Endereco");
    cxGrid1TableView1->add_column("cxGrid1TableView1Bairro", "Bairro", "Bairro");
    cxGrid1TableView1->add_column("cxGrid1TableView1Municipio", "Municipio", "Municipio");
    cxGrid1TableView1->add_column("cxGrid1TableView1Uf", "Uf", "UF");
    // A double click on a cell counts as OK, with the focused row as the choice.
    cxGrid1TableView1->OnCellDblClick = [this](grid::TableView&, int, grid::Column&, bool& handled) {
        B_OKClick(cxGrid1);
        handled = true;
    };
    cxGrid1->AddLevel("cxGrid1Level1", *cxGrid1TableView1);
    // An empty table with the result's fields, so the view knows them before the first search.
    cxGrid1TableView1->load(grid::MemoryRows(kCamposResultado));
}

void TF_CEP::Inicializa() { cep_.Inicializa(); }

void TF_CEP::SincronizaTabelas() { cep_.SincronizaTabelas(); }

int TF_CEP::Consulta(const std::string& pCEP) { return cep_.Consulta(pCEP); }

int TF_CEP::Pesquisa() {
    // Closing in another way than OK resolves nothing and leaves Dados as it was; -2 lies outside
    // the results documented for Consulta.
    if (ShowModal() != forms::mrOk) return -2;
    const int linha = cxGrid1TableView1->focused_record();
    // With no focused row, as after a search that found nothing, Consulta gets an empty text,
    // which is not of the form "78000-000".
    const std::string cep =
        linha >= 0 ? rtl::VarToStr(cxGrid1TableView1->value(linha, "Cep")) : std::string();
    return Consulta(cep);
}

// The table is made anew only once the service answered: a failed search
// leaves the rows of the previous one.
void TF_CEP::B_LocalizaClick(forms::TObject*) {
    // The arguments go street, district, city, state, which is not the order of the boxes on
    // screen; all four are texts, so a swap would still compile.
    const std::vector<TLinhaPesquisaCep> linhas = cep_.PesquisaEndereco(edtEnd->Text(), edtBairro->Text(),
                                                                 edtMunic->Text(), edtUf->Text(), spnLimite->Value());
    grid::MemoryRows tabela(kCamposResultado);
    for (const TLinhaPesquisaCep& l : linhas) tabela.add({l.Cep, l.Endereco, l.Bairro, l.Municipio, l.Uf});
    cxGrid1TableView1->clear_rows();
    cxGrid1TableView1->load(tabela);
    // Lets OK pressed straight after a search take the first row; an empty result has no row to
    // focus.
    if (cxGrid1TableView1->record_count() > 0) cxGrid1TableView1->focus_row(0);
    cxGrid1->SetFocus();
}

void TF_CEP::B_OKClick(forms::TObject*) { SetModalResult(forms::mrOk); }

void TF_CEP::B_CancelaClick(forms::TObject*) { SetModalResult(forms::mrCancel); }

}  // namespace aprovacoes
