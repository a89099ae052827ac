/*
 * Lets the user pick a row from any select by wrapping that select in an outer one whose WHERE and
 * ORDER BY sections are set off by marker lines. Open writes the wrapper, records the columns in
 * colunas_, shows the form and reads the chosen row. While it is shown, B_LocalizaClick replaces
 * the lines between the two markers and DBGrid1TitleClick replaces the sort, so neither has to
 * parse the caller's SQL. Relatives change the behaviour through variante_ and botao_pesquisa_,
 * which the shared code consults instead of fixed controls.
 */
#include "core/forms/u_pesquisa_global5.hpp"

#include <cstring>

#include "core/forms/libera_ao_sair.hpp"
#include "core/forms/ordenacao_sql.hpp"
#include "core/forms/tela_declarada.hpp"
#include "platform/forms/application.hpp"
#include "platform/rtl/exceptions.hpp"
#include "platform/rtl/strutils.hpp"

namespace formularios {

TF_PesquisaGlobal5* F_PesquisaGlobal5 = nullptr;

namespace {

// The comparison ignores case because PostgreSQL folds unquoted names to lower case, so the column
// usually arrives as rowid.
bool EhRowid(std::string_view name) { return rtl::SameText(name, "ROWID"); }

// Read the first time a dialog is made: the libraries make theirs while they
// load, before a namespace-level list of this file would be filled.
const std::vector<TOperadorPesquisa>& OperadoresPadrao() {
    // Open's DefaultOperator counts into this order from 1: 1 is Iniciado, 3 is Contendo, 9 is
    // Diferente.
    static const std::vector<TOperadorPesquisa> operadores{
        TOperadorPesquisa::Iniciado, TOperadorPesquisa::Finalizado, TOperadorPesquisa::Contendo,
        TOperadorPesquisa::Igual,    TOperadorPesquisa::Menor,      TOperadorPesquisa::MenorIgual,
        TOperadorPesquisa::Maior,    TOperadorPesquisa::MaiorIgual, TOperadorPesquisa::Diferente};
    return operadores;
}

}  // namespace

namespace {

// The lookup dialog: the search panel on top (word, column, operator, case),
// the grid of rows, the bottom bar with search, OK and Cancel, and the menus
// of the grid and of the search box.
const forms::layout::Screen& Declaracao() {
    using namespace forms::layout;
    using enum Event;
    using T = TF_PesquisaGlobal5;
    // Enter stands in two menus on purpose: in PopupMenu1, attached to the form and the grid, it
    // confirms the row, while in PopupMenu2, attached to the search box, it starts the search.
    // B_Localiza starts disabled because the search box starts empty; Word_SearchChange enables
    // it.
    static const Screen tela{
        .form = {.caption = {"Pesquisa "},
                 .border = forms::bsSizeable,
                 .position = forms::poScreenCenter,
                 .popup = "PopupMenu1",
                 .on = {{Show, "FormShow"}}},
        .items = {
            // toolbar frame: a thin strip and a line over the buttons, which
            // stand at the right
            {.is = Member(&T::Panel_ToolBar), .name = "Panel_ToolBar", .at = {0, 0, 640, 40},
             .align = forms::alBottom},
            {.is = Member(&T::Panel_TopToolBar), .name = "Panel_TopToolBar", .parent = "Panel_ToolBar",
             .at = {0, 0, 640, 3}, .align = forms::alTop},
            {.is = Member(&T::ToolBar2), .name = "ToolBar2", .parent = "Panel_TopToolBar", .align = forms::alClient},
            {.is = Member(&T::Bevel_Panel), .name = "Bevel_Panel", .parent = "Panel_ToolBar", .at = {0, 0, 640, 2},
             .align = forms::alTop},
            {.is = Member(&T::Panel2), .name = "Panel2", .parent = "Panel_ToolBar", .align = forms::alRight},
            {.is = Member(&T::ToolButton2), .name = "ToolButton2", .parent = "ToolBar2"},
            {.is = Member(&T::B_Localiza), .name = "B_Localiza", .parent = "Panel2", .enabled = false,
             .caption = {"&Localizar"}, .hint = {"Localiza um registro"}, .on = {{Click, "B_LocalizaClick"}}},
            {.is = Member(&T::B_OK), .name = "B_OK", .parent = "Panel2", .caption = {"&OK"},
             .set = Set<forms::TButton>([](forms::TButton& b) { b.ModalResult = forms::mrOk; })},
            {.is = Member(&T::B_Cancela), .name = "B_Cancela", .parent = "Panel2", .caption = {"&Cancela"},
             .set = Set<forms::TButton>([](forms::TButton& b) { b.ModalResult = forms::mrCancel; })},
            {.is = Member(&T::B_Tabela), .name = "B_Tabela", .parent = "Panel2", .visible = false,
             .caption = {"&Tabela"}},
            // search panel
            {.is = Member(&T::Panel1), .name = "Panel1", .align = forms::alTop},
            {.is = Member(&T::Word_Search), .name = "Word_Search", .parent = "Panel1", .popup = "PopupMenu2",
             .on = {{Change, "Word_SearchChange"}}},
            {.is = Member(&T::ComboBox1), .name = "ComboBox1", .parent = "Panel1",
             .set = Set<forms::TComboBox>([](forms::TComboBox& c) { c.Style = forms::csDropDownList; })},
            {.is = Member(&T::ComboBox2), .name = "ComboBox2", .parent = "Panel1",
             .set = Set<forms::TComboBox>([](forms::TComboBox& c) { c.Style = forms::csDropDownList; })},
            {.is = Member(&T::RadioMaiuscula), .name = "RadioMaiuscula", .parent = "Panel1",
             .caption = {"&Maiúsculas"},
             .set = Set<forms::TRadioButton>([](forms::TRadioButton& r) { r.SetChecked(true); })},
            {.is = Member(&T::RadioMinuscula), .name = "RadioMinuscula", .parent = "Panel1",
             .caption = {"Mi&núsculas"}},
            {.is = Member(&T::RadioIdentico), .name = "RadioIdentico", .parent = "Panel1", .caption = {"&Idêntico"}},
            // grid
            {.is = Member(&T::DBGrid1), .name = "DBGrid1", .align = forms::alClient, .popup = "PopupMenu1",
             .source = "DataSource1", .on = {{DblClick, "DBGrid1DblClick"}, {TitleClick, "DBGrid1TitleClick"}},
             .set = Set<forms::TDBGrid>([](forms::TDBGrid& g) {
                 g.ReadOnly = true;
                 g.Options = {forms::TDBGridOption::dgTitles, forms::TDBGridOption::dgIndicator,
                              forms::TDBGridOption::dgColumnResize, forms::TDBGridOption::dgColLines,
                              forms::TDBGridOption::dgRowLines, forms::TDBGridOption::dgTabs};
             })},
            // menus
            {.is = Member(&T::PopupMenu1), .name = "PopupMenu1"},
            {.is = Member(&T::Pesquisar1), .name = "Pesquisar1", .parent = "PopupMenu1", .caption = {"&Localizar"},
             .shortcut = "F3", .on = {{Click, "Pesquisar1Click"}}},
            {.is = Member(&T::N1), .name = "N1", .parent = "PopupMenu1", .caption = {"-"}},
            {.is = Member(&T::OK1), .name = "OK1", .parent = "PopupMenu1", .caption = {"OK"}, .shortcut = "Enter",
             .on = {{Click, "OK1Click"}}},
            {.is = Member(&T::Cancela1), .name = "Cancela1", .parent = "PopupMenu1", .caption = {"Cancela"},
             .shortcut = "Esc", .on = {{Click, "Cancela1Click"}}},
            {.is = Member(&T::PopupMenu2), .name = "PopupMenu2"},
            {.is = Member(&T::Localizar1), .name = "Localizar1", .parent = "PopupMenu2", .caption = {"Localizar"},
             .shortcut = "Enter", .on = {{Click, "Localizar1Click"}}},
        }};
    return tela;
}

const forms::layout::Methods<TF_PesquisaGlobal5>& Metodos() {
    using T = TF_PesquisaGlobal5;
    // The keys must match the handler names in Declaracao. QueryAfterOpen is not among them
    // because the constructor binds it straight to Query.
    static const forms::layout::Methods<T> metodos{
        {"FormShow", &T::FormShow},
        {"B_LocalizaClick", &T::B_LocalizaClick},
        {"Pesquisar1Click", &T::Pesquisar1Click},
        {"Localizar1Click", &T::Localizar1Click},
        {"OK1Click", &T::OK1Click},
        {"Cancela1Click", &T::Cancela1Click},
        {"DBGrid1DblClick", &T::DBGrid1DblClick},
        {"DBGrid1TitleClick", &T::DBGrid1TitleClick},
        {"Word_SearchChange", &T::Word_SearchChange},
    };
    return metodos;
}

}  // namespace

TF_PesquisaGlobal5::TF_PesquisaGlobal5(forms::TComponent* owner) : forms::TForm(owner) {
    Query.Name = "Query";
    Query.AfterOpen = [this](data::TDataSet& dataset) { QueryAfterOpen(dataset); };
    DataSource1.SetDataSet(&Query);

    // MontaTela creates the controls, so the two steps after it depend on it: B_Localiza must
    // exist before it becomes the search button, and AplicaVariante fills ComboBox2.
    MontaTela(*this, Declaracao(), Metodos(), {{"DataSource1", &DataSource1}});
    botao_pesquisa_ = B_Localiza;
    AplicaVariante(Variante{OperadoresPadrao(), true, true});
}

// Can be called again after construction, as a relative does with its own list. Only the operator
// texts go into ComboBox2; B_LocalizaClick turns the chosen text back into an operator, so a
// search does not depend on the position in the list.
void TF_PesquisaGlobal5::AplicaVariante(Variante variante) {
    variante_ = std::move(variante);
    std::vector<std::string> textos;
    for (TOperadorPesquisa op : variante_.operadores) textos.push_back(TextoDoOperador(op));
    ComboBox2->SetItems(textos);
}

// ---------------------------------------------------------------- Open

rtl::Variant TF_PesquisaGlobal5::Open(const std::string& SQL, int ResultField, int DefaultField, int DefaultOperator,
                                      pgStyle Style, const std::string& OrderField) {
    return Open(SQL, data::TParams(), ResultField, DefaultField, DefaultOperator, Style, OrderField);
}

rtl::Variant TF_PesquisaGlobal5::Open(const std::string& SQL, const data::TParams& Parametros, int ResultField,
                                      int DefaultField, int DefaultOperator, pgStyle Style,
                                      const std::string& OrderField) {
    Query.Close();
    Query.Params.Clear();  // no value of an earlier lookup stays bound
    // The finished statement reads, line by line: the opening of the outer select, the caller's
    // SQL, the closing with its alias, the WHERE marker, the ORDER BY marker and, if asked for,
    // the sort. The markers are written even when their sections are empty, because
    // B_LocalizaClick finds its place by them.
    Query.SQL.BeginUpdate();
    Query.SQL.Clear();
    Query.SQL.Add("SELECT * FROM (");
    Query.SQL.Add(SQL);
    Query.SQL.Add(") PESQUISA");  // the server wants a name for a sub-select
    Query.SQL.Add(kClausulaWhere);
    Query.SQL.Add(kClausulaOrderBy);
    const std::string ordem = rtl::Trim(OrderField);
    if (!ordem.empty()) Query.SQL.Add("ORDER BY " + IdentificadorSql(CampoComoOServidorNomeia(nullptr, ordem)));
    Query.SQL.EndUpdate();
    // The result is dropped: the call is there only to raise for a name the select lacks, before
    // the values are assigned and any row is read.
    for (int i = 0; i < Parametros.Count(); ++i) Query.ParamByName(Parametros.Items(i).Name);  // each one is there
    Query.Params.AssignValues(Parametros);
    Query.Open();

    // Taken from the full result, ROWID included. B_LocalizaClick later needs the type of the
    // chosen column to check the word and build the condition.
    colunas_.clear();
    for (int i = 0; i < Query.FieldCount(); ++i)
        colunas_.emplace_back(Query.Fields(i).FieldName(), Query.Fields(i).DataType());

    // With pgSingle the dialog is a plain list: the panel and the button are hidden, and the F3
    // menu item is disabled along with them.
    const bool busca = Style == pgWordSearch;
    botao_pesquisa_->SetVisible(busca);
    Panel1->SetVisible(busca);
    Pesquisar1->Enabled = busca;
    if (busca) {
        std::vector<std::string> nomes;
        for (const auto& coluna : colunas_) nomes.push_back(coluna.first);
        ComboBox1->SetItems(nomes);
        // Must come before ROWID is removed, because DefaultField counts the columns of the
        // select. With rowid, codigo and nome, DefaultField 3 gives index 2, nome; once rowid is
        // gone only the indexes 0 and 1 remain.
        ComboBox1->SetItemIndex(DefaultField - 1);
        if (variante_.oculta_rowid)
            for (int i = 0; i < static_cast<int>(nomes.size()); ++i)
                if (EhRowid(nomes[static_cast<std::size_t>(i)])) {
                    ComboBox1->DeleteItem(i);
                    break;
                }
        ComboBox2->SetItemIndex(DefaultOperator - 1);
        // The word of an earlier lookup may still be in the box without any change event, so the
        // state of the search button is worked out here by hand.
        Word_SearchChange(Word_Search);
    }
    // FormShow reads this during ShowModal, so it has to be set first.
    foco_na_busca_ = busca;

    // Closes Query on every way out from here, an exception included; the return value below is
    // built before that happens.
    FechaAoSair fecha(Query);
    // OK alone is not enough: a search or sort that failed while reopening leaves Query closed,
    // and a search without matches leaves it empty. Both give Null, like a cancel.
    if (ShowModal() != forms::mrOk || !Query.Active() || Query.IsEmpty()) return rtl::Variant::Null();
    // ResultField counts a hidden ROWID too, since hiding only clears the field's Visible flag and
    // leaves its position alone.
    return Query.Fields(ResultField - 1).Value();
}

// ---------------------------------------------------------------- handlers

void TF_PesquisaGlobal5::FormShow(forms::TObject*) {
    // The cast gives both branches one pointer type; TEdit* and TDBGrid* would not convert to each
    // other in the conditional.
    SetActiveControl(foco_na_busca_ ? static_cast<forms::TControl*>(Word_Search) : DBGrid1);
}

// Runs after each opening of Query, so ROWID is hidden again when a search or a new sort reopens
// it, not just on the first listing.
void TF_PesquisaGlobal5::QueryAfterOpen(data::TDataSet& dataset) {
    if (!variante_.oculta_rowid) return;
    for (int i = 0; i < dataset.FieldCount(); ++i)
        if (EhRowid(dataset.Fields(i).FieldName())) dataset.Fields(i).Visible = false;
}

void TF_PesquisaGlobal5::Word_SearchChange(forms::TObject*) {
    // Blanks count as no word, the same test by which B_LocalizaClick returns early.
    botao_pesquisa_->SetEnabled(!rtl::Trim(Word_Search->Text()).empty());
}

TCaixaPesquisa TF_PesquisaGlobal5::Caixa() const {
    if (RadioMinuscula->Checked()) return TCaixaPesquisa::Minusculas;
    if (RadioIdentico->Checked()) return TCaixaPesquisa::Identico;
    // Upper case is also the fallback when no radio button is checked.
    return TCaixaPesquisa::Maiusculas;
}

// Looks the column up by name and not by ComboBox1's index, because removing ROWID shifts the
// combo against colunas_. If two columns share a name, the first one is taken. A text that matches
// no column raises.
std::pair<std::string, data::FieldType> TF_PesquisaGlobal5::ColunaEscolhida() const {
    const std::string escolhida = ComboBox1->Text();
    for (const auto& coluna : colunas_)
        if (coluna.first == escolhida) return coluna;
    throw rtl::Exception("Escolha a coluna da pesquisa.");
}

void TF_PesquisaGlobal5::B_LocalizaClick(forms::TObject*) {
    const std::string palavra = rtl::Trim(Word_Search->Text());
    // The menu shortcuts call this without going through the button, so its disabled state does
    // not keep an empty word out.
    if (palavra.empty()) return;
    forms::TCursorSaver ampulheta;

    // The column, operator and word checks all run before Query is closed, so a rejected search
    // leaves the present rows on screen.
    const auto [coluna, tipo] = ColunaEscolhida();
    const auto op = OperadorDoTexto(ComboBox2->Text());
    if (!op) throw rtl::Exception("Escolha o operador da pesquisa.");
    VerificaPalavraDaPesquisa(palavra, coluna, tipo, *op);

    Query.Close();
    Query.SQL.BeginUpdate();
    // A negative index means the marker was not found; the branches below rely on that.
    int onde = UltimaLinhaComMarca(Query.SQL.List(), kClausulaWhere);
    const int ordem = UltimaLinhaComMarca(Query.SQL.List(), kClausulaOrderBy);
    // Deleting at onde each time is right because the list closes up. After an earlier search,
    // with the WHERE marker at 3, its condition at 4 and the ORDER BY marker at 5, two deletions
    // at 3 remove the old section, and the two insertions put the new one at 3 and 4. On the first
    // search only the marker itself is removed. From here on ordem is out of date, and it is used
    // again only if onde is negative.
    if (onde >= 0 && ordem > onde)
        for (int i = onde; i < ordem; ++i) Query.SQL.Delete(static_cast<std::size_t>(onde));
    // Without a WHERE marker the section goes in front of the ORDER BY marker, or at the end if
    // that is missing too, so that the condition still precedes the sort.
    if (onde < 0) onde = ordem >= 0 ? ordem : static_cast<int>(Query.SQL.Count());
    Query.SQL.Insert(static_cast<std::size_t>(onde), kClausulaWhere);
    Query.SQL.Insert(static_cast<std::size_t>(onde) + 1, "WHERE " + CondicaoPesquisa(coluna, tipo, Caixa(), *op));
    Query.SQL.EndUpdate();
    // The parameter belongs to the condition just inserted, so it can be bound only after the SQL
    // is complete. The word travels as a bound value and is not pasted into the statement.
    Query.ParamByName(kParametroPalavra).AsString(PalavraDaPesquisa(palavra, tipo, *op));
    Query.Open();

    // A single match ends the dialog as if OK had been pressed, and Open then returns that row.
    // With no match the dialog stays open over an empty grid so that another word can be tried.
    if (Query.RecordCount() == 1 && variante_.confirma_unico) {
        SetModalResult(forms::mrOk);
    } else if (Query.RecordCount() > 1) {
        Query.First();
    }
}

void TF_PesquisaGlobal5::Pesquisar1Click(forms::TObject* sender) {
    B_LocalizaClick(sender);
    // If the search has confirmed a single match, ModalResult is already mrOk and the focus is
    // left alone. Otherwise it moves to the grid, where Enter confirms a row instead of searching
    // again.
    if (ModalResult() == forms::mrNone && DBGrid1->CanFocus()) DBGrid1->SetFocus();
}

void TF_PesquisaGlobal5::Localizar1Click(forms::TObject* sender) { Pesquisar1Click(sender); }

void TF_PesquisaGlobal5::OK1Click(forms::TObject*) { SetModalResult(forms::mrOk); }

void TF_PesquisaGlobal5::Cancela1Click(forms::TObject*) { SetModalResult(forms::mrCancel); }

void TF_PesquisaGlobal5::DBGrid1DblClick(forms::TObject*) { SetModalResult(forms::mrOk); }

// The list screen's sort: the search's WHERE section stays.
void TF_PesquisaGlobal5::DBGrid1TitleClick(forms::TObject*, const forms::TColumn& column) {
    forms::TCursorSaver ampulheta;
    Query.Close();
    // A sort placed after the ORDER BY marker outlives the next word search, because
    // B_LocalizaClick deletes only the lines before that marker.
    Query.SQL.Assign(OrdenacaoDaLista(Query.SQL.List(), column.FieldName));
    Query.Open();
}

}  // namespace formularios
