/*
 * Builds the list screen from a declared layout and turns what happens in its main query into
 * button states. The constructor sets up both queries before mounting the layout; showing the form
 * opens the criteria query, reads the rights and only then opens MainTable. Opening, posting and
 * deleting in MainTable lead to Ativa_Desativa_Botoes, which lets EstadoBotoesLista decide and
 * copies the answer to toolbar and menu. Menu items click their toolbar buttons, so one handler on
 * the button serves both. Q_Criterio_Filtro2 keeps the criteria between two uses of the filter
 * dialog, and title clicks reorder the query through a rule given as a callback.
 */
#include "core/forms/c_entrygrid5.hpp"

#include "core/forms/c_filtroglobal2.hpp"
#include "core/forms/consulta_criterios.hpp"
#include "core/forms/direitos_tela.hpp"
#include "core/forms/estado_botoes.hpp"
#include "core/forms/libera_ao_sair.hpp"
#include "core/forms/ordenacao_sql.hpp"
#include "core/forms/ordenacao_titulo.hpp"
#include "core/forms/tela_declarada.hpp"
#include "core/forms/u_listagem5.hpp"
#include "platform/forms/application.hpp"

namespace formularios {

namespace {

// Takes visibility along with the enabled flag, so EstadoBotoesLista also sees a button that a
// descendant has hidden. The button must exist, so this cannot run before the layout is mounted.
TBotaoLista Situacao(const forms::TSpeedButton* b) { return {b->Visible(), b->Enabled()}; }

// The list screen's layout: the white toolbar with new, edit, delete,
// locate, the hidden main search, filter, print and exit, and the popup
// menu that mirrors them.
const forms::layout::Screen& Declaracao() {
    using namespace forms::layout;
    using enum Event;
    using T = TF_EntryGrid5;
    // Built on the first call and then shared by each instance and by Traducoes, so nothing that
    // belongs to a single screen may go in. Event entries are names that must also stand in
    // Metodos, and a parent is listed ahead of its children. B_Novo and B_Pesquisa_Principal have
    // no Click entry: the base gives them no action.
    static const Screen tela{
        .form = {.name = "F_EntryGrid5",
                 .key_preview = true,
                 .popup = "PopupMenu1",
                 .on = {{Create, "FormCreate"},
                        {Show, "FormShow"},
                        {Close, "FormClose"},
                        {Destroy, "FormDestroy"},
                        {KeyPress, "FormKeyPress"}}},
        .items =
            {
                {.is = Member(&T::Template_Panel1), .name = "Template_Panel1", .align = forms::alTop},
                {.is = Member(&T::Panel_ToolBar), .name = "Panel_ToolBar", .parent = "Template_Panel1",
                 .color = forms::clWhite},
                {.is = Member(&T::Panel_TopToolBar), .name = "Panel_TopToolBar", .parent = "Panel_ToolBar"},
                {.is = Member(&T::ToolBar1), .name = "ToolBar1", .parent = "Panel_TopToolBar"},
                {.is = Member(&T::Bevel_Panel), .name = "Bevel_Panel", .parent = "Panel_ToolBar",
                 .align = forms::alBottom},
                {.is = Member(&T::B_Novo), .name = "B_Novo", .parent = "ToolBar1",
                 .caption = {"&Novo", "&Nuevo", "&New"}, .hint = {"Cria um novo registro"}},
                {.is = Member(&T::B_Altera), .name = "B_Altera", .parent = "ToolBar1", .caption = {"&Altera"},
                 .hint = {"Altera o registro corrente"}, .on = {{Click, "B_AlteraClick"}}},
                {.is = Member(&T::B_Exclui), .name = "B_Exclui", .parent = "ToolBar1",
                 .caption = {"&Exclui", "&Borra", "&Delete"}, .hint = {"Exclui o registro corrente"},
                 .on = {{Click, "B_ExcluiClick"}}},
                {.is = Member(&T::Template_Separator1), .name = "Template_Separator1", .parent = "ToolBar1"},
                {.is = Member(&T::B_Localiza), .name = "B_Localiza", .parent = "ToolBar1", .caption = {"&Localiza"},
                 .hint = {"Localiza um registro"}, .on = {{Click, "B_LocalizaClick"}}},
                {.is = Member(&T::B_Pesquisa_Principal), .name = "B_Pesquisa_Principal", .parent = "ToolBar1",
                 .visible = false, .caption = {"&Pesquisa"}},
                {.is = Member(&T::B_Filtro), .name = "B_Filtro", .parent = "ToolBar1", .caption = {"&Filtro"},
                 .hint = {"Filtra os dados"}, .on = {{Click, "B_FiltroClick"}}},
                {.is = Member(&T::Template_Separator2), .name = "Template_Separator2", .parent = "ToolBar1"},
                {.is = Member(&T::B_Print), .name = "B_Print", .parent = "ToolBar1", .caption = {"&Imprime"},
                 .hint = {"Imprime relatório de conferência"}, .on = {{Click, "B_PrintClick"}}},
                {.is = Member(&T::Template_Separator3), .name = "Template_Separator3", .parent = "ToolBar1"},
                {.is = Member(&T::B_Sair), .name = "B_Sair", .parent = "ToolBar1",
                 .caption = {"&Sair", "&Salir", "E&xit"}, .hint = {"Fechar a janela"},
                 .on = {{Click, "B_SairClick"}}},
                {.is = Member(&T::PopupMenu1), .name = "PopupMenu1"},
                {.is = Member(&T::Novo1), .name = "Novo1", .parent = "PopupMenu1", .caption = {"&Novo"},
                 .shortcut = "Ins", .on = {{Click, "Novo1Click"}}},
                {.is = Member(&T::Altera1), .name = "Altera1", .parent = "PopupMenu1", .caption = {"&Altera"},
                 .shortcut = "Alt+Enter", .on = {{Click, "Altera1Click"}}},
                {.is = Member(&T::Exclui1), .name = "Exclui1", .parent = "PopupMenu1", .caption = {"&Exclui"},
                 .shortcut = "Ctrl+Del", .on = {{Click, "Exclui1Click"}}},
                {.is = Member(&T::N1), .name = "N1", .parent = "PopupMenu1", .caption = {"-"}},
                {.is = Member(&T::Filtro1), .name = "Filtro1", .parent = "PopupMenu1", .caption = {"&Filtro"},
                 .shortcut = "Ctrl+F", .on = {{Click, "Filtro1Click"}}},
                {.is = Member(&T::Imprime1), .name = "Imprime1", .parent = "PopupMenu1", .caption = {"&Imprime"},
                 .shortcut = "Ctrl+P", .on = {{Click, "Imprime1Click"}}},
                {.is = Member(&T::N2), .name = "N2", .parent = "PopupMenu1", .caption = {"-"}},
                {.is = Member(&T::Sair1), .name = "Sair1", .parent = "PopupMenu1", .caption = {"&Sair"},
                 .shortcut = "Alt+F4", .on = {{Click, "Sair1Click"}}},
            },
        .translation = {.is = Member(&T::siLang_F_EntryGrid5),
                        .name = "siLang_F_EntryGrid5",
                        .messages = {{"IDS_0", {"Listagem ", "Listado", "Report"}}}}};
    return tela;
}

// Joins the handler names used in Declaracao to member functions, so a handler added there needs
// an entry here with the same spelling. The pointers are to this class's non-virtual methods: a
// descendant's method of the same name is not reached through this table.
const forms::layout::Methods<TF_EntryGrid5>& Metodos() {
    using T = TF_EntryGrid5;
    static const forms::layout::Methods<T> metodos{
        {"FormCreate", &T::FormCreate},     {"FormShow", &T::FormShow},
        {"FormClose", &T::FormClose},       {"FormDestroy", &T::FormDestroy},
        {"FormKeyPress", &T::FormKeyPress}, {"B_AlteraClick", &T::B_AlteraClick},
        {"B_ExcluiClick", &T::B_ExcluiClick}, {"B_LocalizaClick", &T::B_LocalizaClick},
        {"B_FiltroClick", &T::B_FiltroClick}, {"B_PrintClick", &T::B_PrintClick},
        {"B_SairClick", &T::B_SairClick},   {"Novo1Click", &T::Novo1Click},
        {"Altera1Click", &T::Altera1Click}, {"Exclui1Click", &T::Exclui1Click},
        {"Filtro1Click", &T::Filtro1Click}, {"Imprime1Click", &T::Imprime1Click},
        {"Sair1Click", &T::Sair1Click},
    };
    return metodos;
}

}  // namespace

// Reads the same declaration that the constructor mounts, so captions and translations have a
// single source, and no instance is needed.
i18n::FormTranslations TF_EntryGrid5::Traducoes() { return forms::layout::Translations(Declaracao()); }

TF_EntryGrid5::TF_EntryGrid5(forms::TComponent* owner) : forms::TForm(owner) {
    MainTable.Name = "MainTable";
    MainTable.DatabaseName = "Data_Base";
    // Changes to rows stay in the query's cache until they are applied, and UPD_MainTable then
    // supplies the statements; this is what lets an editor save several changes in one
    // transaction.
    MainTable.SetCachedUpdates(true);
    MainTable.UpdateObject = &UPD_MainTable;
    // A descendant that assigns one of these three events replaces the lambda, so it has to call
    // the matching MainTableAfter method itself to keep the buttons current.
    MainTable.AfterOpen = [this](data::TDataSet& ds) { MainTableAfterOpen(ds); };
    MainTable.AfterPost = [this](data::TDataSet& ds) { MainTableAfterPost(ds); };
    MainTable.AfterDelete = [this](data::TDataSet& ds) { MainTableAfterDelete(ds); };
    DS_MainTable.SetDataSet(&MainTable);
    Q_Criterio_Filtro2.Name = "Q_Criterio_Filtro2";
    Q_Criterio_Filtro2.DatabaseName = "Data_base";
    // The dialog's own Q_Criterio goes through the same preparation, which lets CopiaCriterios
    // copy rows between the two in either direction.
    PreparaConsultaCriterios(Q_Criterio_Filtro2, Upd_Criterio);

    // The component pointers have no initial value before this call. MainTable must not be opened
    // earlier in the constructor, since its AfterOpen goes straight to the buttons.
    MontaTela(*this, Declaracao(), Metodos());
}

TF_EntryGrid5::~TF_EntryGrid5() {
    // Events of the query must not reach buttons already freed.
    MainTable.AfterOpen = nullptr;
    MainTable.AfterPost = nullptr;
    MainTable.AfterDelete = nullptr;
}

// ---------------------------------------------------------------- form events

void TF_EntryGrid5::FormCreate(forms::TObject*) {}

void TF_EntryGrid5::FormShow(forms::TObject*) {
    // Closing first makes the next line a fresh open even if the query is still active.
    Q_Criterio_Filtro2.Close();
    Q_Criterio_Filtro2.Open();
    // Lets waiting messages, such as repaints, be handled before the rights are read and the main
    // query is opened.
    forms::Application().ProcessMessages();
    const TDireitosTela direitos = LeDireitosTela();
    // The rights must be stored before MainTable opens, because its AfterOpen already uses them to
    // set the buttons.
    NO_Insert_ = direitos.NO_Insert;
    NO_Update_ = direitos.NO_Update;
    NO_Delete_ = direitos.NO_Delete;
    MainTable.Open();
    // Repeated here because a MainTable that was already open, or a descendant's own AfterOpen,
    // may not have led to this call.
    Ativa_Desativa_Botoes();
}

// Only the criteria query closes here. MainTable stays open until FormDestroy, so its current row
// can still be read after the screen has closed.
void TF_EntryGrid5::FormClose(forms::TObject*, forms::TCloseAction&) { Q_Criterio_Filtro2.Close(); }

void TF_EntryGrid5::FormDestroy(forms::TObject*) { MainTable.Close(); }

// Makes Enter move on: to the next column inside a data grid, to the next control elsewhere. Other
// keys pass through untouched.
void TF_EntryGrid5::FormKeyPress(forms::TObject*, char32_t& Key) {
    if (Key != U'\r') return;
    forms::TControl* focado = ActiveControl();
    if (auto* grade = dynamic_cast<forms::TDBGrid*>(focado)) {
        const int colunas = grade->ColumnCount();
        // Wraps within the same row: with 5 columns, index 3 goes to 4, and 4 goes to (4 + 1) % 5
        // = 0. The test above it keeps a grid without columns from dividing by zero.
        if (colunas > 0) grade->SetSelectedIndex((grade->SelectedIndex() + 1) % colunas);
        // A zero key counts as handled, so the grid does not act on the same Enter again.
        Key = 0;
        return;
    }
    Key = 0;
    // Goes forward and stops only at controls that take part in the tab order.
    SelectNext(focado, true, true);
}

// ---------------------------------------------------------------- buttons

void TF_EntryGrid5::B_LocalizaClick(forms::TObject*) { SetActiveControl(nullptr); }

// Does nothing itself but has to exist, since Metodos binds the button to it and descendants may
// call it as inherited. The same holds for B_ExcluiClick.
void TF_EntryGrid5::B_AlteraClick(forms::TObject*) {}

void TF_EntryGrid5::B_ExcluiClick(forms::TObject*) {}

void TF_EntryGrid5::B_FiltroClick(forms::TObject*) {
    F_FiltroGlobal2 = forms::Create<TF_FiltroGlobal2>(this);
    // Set up straight after the dialog is created so that it also covers leaving by exception,
    // such as the Abort that Aplica raises on EDataInvalida.
    LiberaAoSair libera(F_FiltroGlobal2);
    // The dialog works on a copy of the criteria, which must be in place before Filtro shows it.
    CopiaCriterios(Q_Criterio_Filtro2, F_FiltroGlobal2->Q_Criterio);
    F_FiltroGlobal2->Filtro(MainTable);
    // OK is true only when the filtered query has opened. After Cancel or a refused criterion the
    // stored criteria stay as they were, in step with the list still on screen.
    if (F_FiltroGlobal2->OK) CopiaCriterios(F_FiltroGlobal2->Q_Criterio, Q_Criterio_Filtro2);
}

void TF_EntryGrid5::B_PrintClick(forms::TObject*) {
    // Without a grid there is nothing to list. This test also lets the last branch below use
    // cxGridBandTV without checking it.
    if (!Grid && !cxGridTV && !cxGridBandTV) return;
    F_Listagem5 = forms::Create<TF_Listagem5>(&forms::Application());
    LiberaAoSair libera(F_Listagem5);
    // The first grid that is set wins, in the order Grid, cxGridTV, cxGridBandTV; the others are
    // ignored.
    if (Grid)
        F_Listagem5->CriaRelatorio(*Grid);
    else if (cxGridTV)
        F_Listagem5->CriaRelatorio(*cxGridTV);
    else
        F_Listagem5->CriaRelatorio(*cxGridBandTV);
    F_Listagem5->Titulo(siLang_F_EntryGrid5->Text("IDS_0") + Caption());
    F_Listagem5->Preview();
}

void TF_EntryGrid5::B_SairClick(forms::TObject*) { Close(); }

// Going through the button means a descendant attaches its handler once, to B_Novo, and the menu
// item and its Ins shortcut follow.
void TF_EntryGrid5::Novo1Click(forms::TObject*) { B_Novo->Click(); }
void TF_EntryGrid5::Altera1Click(forms::TObject*) { B_Altera->Click(); }
void TF_EntryGrid5::Exclui1Click(forms::TObject*) { B_Exclui->Click(); }
void TF_EntryGrid5::Filtro1Click(forms::TObject*) { B_Filtro->Click(); }
void TF_EntryGrid5::Imprime1Click(forms::TObject*) { B_Print->Click(); }
void TF_EntryGrid5::Sair1Click(forms::TObject*) { B_Sair->Click(); }

// ---------------------------------------------------------------- main table

void TF_EntryGrid5::MainTableAfterOpen(data::TDataSet&) { Ativa_Desativa_Botoes(); }
// A post can give an empty list its first row and a delete can take the last one, so both events
// work the buttons out again.
void TF_EntryGrid5::MainTableAfterPost(data::TDataSet&) { Ativa_Desativa_Botoes(); }
void TF_EntryGrid5::MainTableAfterDelete(data::TDataSet&) { Ativa_Desativa_Botoes(); }

// Gathers the whole input before changing a button, so the decision rests on one consistent
// snapshot. It may be called at any time after the layout is mounted, with MainTable open or
// closed.
void TF_EntryGrid5::Ativa_Desativa_Botoes() {
    TSituacaoLista s;
    s.NO_Insert = NO_Insert_;
    s.NO_Delete = NO_Delete_;
    // A closed query counts as having no record, and IsEmpty is not asked in that case.
    s.temRegistro = MainTable.Active() && !MainTable.IsEmpty();
    // The present state of the buttons is part of the input, so the result can depend on what
    // earlier code did to them.
    s.novo = Situacao(B_Novo);
    s.altera = Situacao(B_Altera);
    s.exclui = Situacao(B_Exclui);
    s.imprime = Situacao(B_Print);
    const TEstadoBotoes estado = EstadoBotoesLista(s);
    B_Novo->SetEnabled(estado.novo);
    B_Altera->SetEnabled(estado.altera);
    B_Exclui->SetEnabled(estado.exclui);
    B_Print->SetEnabled(estado.imprime);
    // The menu copies what the buttons report, so shortcuts such as Ctrl+Del are switched off
    // together with the toolbar. Filtro1 and Sair1 are not touched here.
    Novo1->Enabled = B_Novo->Enabled();
    Altera1->Enabled = B_Altera->Enabled();
    Exclui1->Enabled = B_Exclui->Enabled();
    Imprime1->Enabled = B_Print->Enabled();
}

// ---------------------------------------------------------------- sorting

void TF_EntryGrid5::CliqueTitulo(forms::TObject* Sender, const forms::TColumn& Column) {
    // OrdenaPeloTitulo finds the query from the grid; the callback supplies the ordering rule. No
    // direction is passed here, unlike in CliqueTituloCxGrid, where the column's own mark decides
    // it.
    OrdenaPeloTitulo(Sender, Column, [](const rtl::TStringList& sql, std::string_view campo) {
        return OrdenacaoDaLista(sql, campo);
    });
}

void TF_EntryGrid5::CliqueTituloCxGrid(grid::TableView& pGrid, grid::Column&) {
    grid::Column* coluna = pGrid.focused_column();
    // The column passed by the event is ignored. With no focused column or no data source there is
    // nothing to sort, and the click has no effect.
    if (!coluna || !pGrid.data_source()) return;
    // Only a TQuery has SQL text to reorder; another kind of dataset leaves the view as it is.
    auto* consulta = dynamic_cast<data::TQuery*>(pGrid.data_source()->DataSet());
    if (!consulta) return;
    // An ascending column turns descending; an unsorted or descending one turns ascending.
    // Repeated clicks on a fresh column thus give ASC, DESC, ASC.
    const bool descendente = coluna->sort_order == grid::SortOrder::Ascending;
    // Comes before the header is marked: if it throws, sort_by is not reached and the header keeps
    // its old mark.
    OrdenaConsulta(*consulta, coluna->field_name, [descendente](const rtl::TStringList& sql, std::string_view campo) {
        return OrdenacaoDaLista(sql, campo, descendente ? "DESC" : "ASC");
    });
    // The header shows the order the server now gives, and the next click
    // turns it round.
    pGrid.sort_by(*coluna, descendente ? grid::SortOrder::Descending : grid::SortOrder::Ascending);
}

}  // namespace formularios
