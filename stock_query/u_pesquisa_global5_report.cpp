/*
 * Runs a modal search over a select supplied by the caller and returns values of one column. Open
 * wraps the select as a subquery, opens it to learn the field names, sets up the grid and search
 * boxes from them and shows the form. Showing it runs B_LocalizaClick, which rebuilds the SQL with
 * the word and flag conditions and reopens the query; later searches take the same path. After OK,
 * Open reads the result from the query, which is still open. parametrosPesquisa holds the state of
 * one call, so the caller fills it before each Open.
 */
#include "stock_query/u_pesquisa_global5_report.hpp"

#include <algorithm>

#include "core/forms/pesquisa_condicao.hpp"
#include "core/forms/tela_declarada.hpp"
#include "platform/data/errors.hpp"
#include "platform/data/field.hpp"
#include "platform/forms/application.hpp"
#include "platform/forms/blocks/scopes.hpp"
#include "platform/forms/dialogs.hpp"
#include "platform/rtl/strutils.hpp"

namespace consulta_estoque {

TF_PesquisaGlobal5Report* F_PesquisaGlobal5Report = nullptr;

namespace {

// To the server both are plain SQL comments; here they are fixed lines of the statement. kOrderBy
// stays the last line, which lets B_LocalizaClick find its insertion point by counting from the
// end.
constexpr const char* kWhere = "/* Clausula WHERE */";
constexpr const char* kOrderBy = "/* Clausula ORDER BY */";
constexpr int kColunasTexto = 9;

using namespace forms::layout;
using enum Event;
using T = TF_PesquisaGlobal5Report;

// Items refer to parents, menus and handlers by name, so a renamed component must be changed in
// each place, and a handler name also in Metodos. Enter has two meanings: OK1 in PopupMenu1
// accepts the dialog, while Localizar1 in PopupMenu2, the menu of the word box, starts a search.
const Screen& Declaracao() {
    static const Screen tela{
        .form = {.name = "F_PesquisaGlobal5Report",
                 .caption = {"Pesquisa ", "Búsqueda ", "Search "},
                 .at = {0, 0, 640, 480},
                 .border = forms::bsSizeable,
                 .position = forms::poScreenCenter,
                 .key_preview = true,
                 .popup = "PopupMenu1",
                 .on = {{Show, "FormShow"}, {CloseQuery, "FormCloseQuery"}}},
        .items =
            {
                {.is = Member(&T::pnlBotoes), .name = "pnlBotoes", .at = {0, 0, 640, 30}, .align = forms::alTop,
                 .color = forms::clWhite},
                {.is = Member(&T::B_OK), .name = "B_OK", .parent = "pnlBotoes", .at = {4, 3, 75, 24},
                 .caption = {"&OK"}, .set = Set<forms::TButton>([](forms::TButton& b) { b.ModalResult = forms::mrOk; })},
                {.is = Member(&T::B_Cancela), .name = "B_Cancela", .parent = "pnlBotoes", .at = {82, 3, 75, 24},
                 .caption = {"&Cancela", "&Cancela", "&Cancel"},
                 .set = Set<forms::TButton>([](forms::TButton& b) { b.ModalResult = forms::mrCancel; })},
                {.is = Member(&T::B_Localiza), .name = "B_Localiza", .parent = "pnlBotoes", .at = {170, 3, 75, 24},
                 .enabled = false, .caption = {"&Localizar", "&Localizar", "&Find"},
                 .hint = {"Localiza um registro", "Localiza un registro", "Finds a record"},
                 .on = {{Click, "B_LocalizaClick"}}},
                {.is = Member(&T::B_Tabela), .name = "B_Tabela", .parent = "pnlBotoes", .at = {248, 3, 75, 24},
                 .visible = false, .caption = {"&Tabela", "&Tabla", "&Table"}},
                {.is = Member(&T::Panel1), .name = "Panel1", .at = {0, 30, 640, 54}, .align = forms::alTop},
                {.is = Member(&T::ComboBox1), .name = "ComboBox1", .parent = "Panel1", .at = {4, 4, 150, 21},
                 .set = Set<forms::TComboBox>([](forms::TComboBox& c) { c.Style = forms::csDropDownList; })},
                {.is = Member(&T::ComboBox2), .name = "ComboBox2", .parent = "Panel1", .at = {158, 4, 90, 21},
                 .set = Set<forms::TComboBox>([](forms::TComboBox& c) {
                     // The list is fixed because its texts are input as well as display:
                     // OperadorDoTexto turns the chosen one into an operator. The order matters
                     // too, as DefaultOperator is a position in it: 3 becomes index 2, "Contendo".
                     c.Style = forms::csDropDownList;
                     c.SetItems({"Iniciado", "Finalizado", "Contendo", "=", "<", "<=", ">", ">=", "<>"});
                 })},
                {.is = Member(&T::Word_Search), .name = "Word_Search", .parent = "Panel1", .at = {252, 4, 380, 21},
                 .popup = "PopupMenu2", .on = {{Change, "Word_SearchChange"}}},
                {.is = Member(&T::RadioMaiuscula), .name = "RadioMaiuscula", .parent = "Panel1",
                 .at = {4, 30, 90, 17}, .caption = {"&Maiúsculas", "&Mayúsculas", "&Upper case"},
                 .set = Set<forms::TRadioButton>([](forms::TRadioButton& r) { r.SetChecked(true); })},
                {.is = Member(&T::RadioMinuscula), .name = "RadioMinuscula", .parent = "Panel1",
                 .at = {100, 30, 90, 17}, .caption = {"Mi&núsculas", "Mi&núsculas", "&Lower case"}},
                {.is = Member(&T::RadioIdentico), .name = "RadioIdentico", .parent = "Panel1", .at = {196, 30, 90, 17},
                 .caption = {"&Idêntico", "&Idéntico", "&Exact"}},
                {.is = Member(&T::pnlAtivo), .name = "pnlAtivo", .at = {0, 84, 640, 24}, .align = forms::alTop},
                {.is = Member(&T::chkAtivos), .name = "chkAtivos", .parent = "pnlAtivo", .at = {4, 4, 80, 17},
                 .caption = {"Ativos", "Activos", "Active"}, .on = {{Click, "chkAtivosClick"}},
                 .set = Set<forms::TCheckBox>([](forms::TCheckBox& c) { c.SetChecked(true); })},
                {.is = Member(&T::chkInativos), .name = "chkInativos", .parent = "pnlAtivo", .at = {90, 4, 80, 17},
                 .caption = {"Inativos", "Inactivos", "Inactive"}, .on = {{Click, "chkInativosClick"}}},
                {.is = Member(&T::pnlMultiplasSelecao), .name = "pnlMultiplasSelecao", .at = {0, 446, 640, 34},
                 .align = forms::alBottom},
                {.is = Member(&T::b_SelecionarTodos), .name = "b_SelecionarTodos", .parent = "pnlMultiplasSelecao",
                 .at = {4, 5, 110, 24}, .caption = {"Selecionar Todos", "Seleccionar Todos", "Select All"},
                 .hint = {"Selecionar Todos", "Seleccionar Todos", "Select All"},
                 .on = {{Click, "b_SelecionarTodosClick"}}},
                {.is = Member(&T::b_DesmarcarTodos), .name = "b_DesmarcarTodos", .parent = "pnlMultiplasSelecao",
                 .at = {118, 5, 110, 24}, .caption = {"Desmarcar Todos", "Desmarcar Todos", "Clear All"},
                 .hint = {"Desmarcar Todos", "Desmarcar Todos", "Clear All"},
                 .on = {{Click, "b_DesmarcarTodosClick"}}},
                {.is = Member(&T::b_InverterSelecao), .name = "b_InverterSelecao", .parent = "pnlMultiplasSelecao",
                 .at = {232, 5, 110, 24}, .caption = {"Inverter Seleção", "Invertir Selección", "Invert Selection"},
                 .hint = {"Inverter Seleção", "Invertir Selección", "Invert Selection"},
                 .on = {{Click, "b_InverterSelecaoClick"}}},
                {.is = Member(&T::cxGrid1), .name = "cxGrid1", .align = forms::alClient, .popup = "PopupMenu1"},
                {.is = Member(&T::PopupMenu1), .name = "PopupMenu1"},
                {.is = Member(&T::Pesquisar1), .name = "Pesquisar1", .parent = "PopupMenu1",
                 .caption = {"&Localizar", "&Localizar", "&Find"}, .shortcut = "F3", .on = {{Click, "Pesquisar1Click"}}},
                {.is = Member(&T::OK1), .name = "OK1", .parent = "PopupMenu1", .caption = {"OK"}, .shortcut = "Enter",
                 .on = {{Click, "OK1Click"}}},
                {.is = Member(&T::Cancela1), .name = "Cancela1", .parent = "PopupMenu1",
                 .caption = {"Cancela", "Cancela", "Cancel"}, .shortcut = "Esc", .on = {{Click, "Cancela1Click"}}},
                {.is = Member(&T::PopupMenu2), .name = "PopupMenu2"},
                {.is = Member(&T::Localizar1), .name = "Localizar1", .parent = "PopupMenu2",
                 .caption = {"Localizar", "Localizar", "Find"}, .shortcut = "Enter", .on = {{Click, "Localizar1Click"}}},
            }};
    return tela;
}

// Resolves the handler names used in Declaracao. The grid view's two handlers are not here,
// because the constructor creates the view in code and connects them itself.
const Methods<T>& Metodos() {
    static const Methods<T> metodos{
        {"FormShow", &T::FormShow},
        {"FormCloseQuery", &T::FormCloseQuery},
        {"B_LocalizaClick", &T::B_LocalizaClick},
        {"Word_SearchChange", &T::Word_SearchChange},
        {"Localizar1Click", &T::Localizar1Click},
        {"Pesquisar1Click", &T::Pesquisar1Click},
        {"OK1Click", &T::OK1Click},
        {"Cancela1Click", &T::Cancela1Click},
        {"chkAtivosClick", &T::chkAtivosClick},
        {"chkInativosClick", &T::chkInativosClick},
        {"b_SelecionarTodosClick", &T::b_SelecionarTodosClick},
        {"b_DesmarcarTodosClick", &T::b_DesmarcarTodosClick},
        {"b_InverterSelecaoClick", &T::b_InverterSelecaoClick},
    };
    return metodos;
}

// Made by the library's main block before its data module exists: the
// dialog is not translated (as the other lookup dialogs).

// Sets a check box without running its handler.
void MarcaEmSilencio(forms::TCheckBox& caixa, bool marcada) {
    // The handler is taken off during the change and put back afterwards, since the click handlers
    // of both check boxes start a search.
    auto clique = caixa.OnClick;
    caixa.OnClick = nullptr;
    caixa.SetChecked(marcada);
    caixa.OnClick = clique;
}

}  // namespace

TF_PesquisaGlobal5Report::TF_PesquisaGlobal5Report(forms::TComponent* owner) : forms::TForm(owner) {
    Query.Name = "Query";
    Query.SetCachedUpdates(true);
    Query.UpdateObject = &UpdateQuery;  // no statements: ticks stay in the cache
    DataSource1.SetDataSet(&Query);
    // Fills the component pointers, so it must come before the first use of cxGrid1 below.
    formularios::MontaTela(*this, Declaracao(), Metodos());

    cxGrid1DBTableView1 = &cxGrid1->CreateView("cxGrid1DBTableView1");
    grid::TableView& v = *cxGrid1DBTableView1;
    v.options.group_by_box = false;
    v.options.inserting = false;
    v.options.deleting = false;
    grdColunSelecionado = &v.add_column("grdColunSelecionado", "", "");
    grdColunSelecionado->width = 41;
    grdColunSelecionado->properties.kind = grid::EditorKind::CheckBox;
    // The same 1.0 and 0.0 that MarcaTodos writes; Open counts a row as ticked when the field
    // equals 1.
    grdColunSelecionado->properties.value_checked = rtl::Variant(1.0);
    grdColunSelecionado->properties.value_unchecked = rtl::Variant(0.0);
    // A tick is posted as soon as it is made, so it is in the query's rows when the selection
    // buttons or Open read them.
    grdColunSelecionado->properties.immediate_post = true;
    for (int i = 0; i < kColunasTexto; ++i) {
        grid::Column& c = v.add_column("cxGrid1DBTableView1Column" + std::to_string(i + 1), "", "");
        c.editing = false;
        c.properties.read_only = true;
        if (i == 0) c.min_width = 50;
        ColunasTexto.push_back(&c);
    }
    // Stays hidden: Open binds it to the flag's field, and the cell drawing looks the flag up by
    // that field name to colour the row.
    grdAtivo = &v.add_column("grdAtivo", "", "");
    grdAtivo->visible = false;
    auto& selecionado = estilos_.add_style("StyleSelecionado");
    // cxGrid1DBTableView1CustomDrawCell sets these two colours again for selected cells, so change
    // both places together.
    selecionado.color = grid::rgb(0x0A, 0x24, 0x6A);
    selecionado.text_color = grid::colors::White;
    v.styles.selection = &selecionado;
    v.OnCellDblClick = [this](grid::TableView& s, int r, grid::Column& c, bool& h) {
        cxGrid1DBTableView1DblClick(s, r, c, h);
    };
    v.OnCustomDrawCell = [this](grid::TableView& s, grid::CustomDrawCell& c) { cxGrid1DBTableView1CustomDrawCell(s, c); };
    cxGrid1->AddLevel("cxGrid1Level1", v);
    cxGrid1->BindView(v, DataSource1);
    LimpaParametros();
}

// Puts back the defaults of the structure, among them single selection, result field 1 and
// operator 3. Nothing a caller set survives into the next call.
void TF_PesquisaGlobal5Report::LimpaParametros() { parametrosPesquisa = TParametrosPesquisa{}; }

// Builds the condition for a text field compared exactly as typed. An operator text that is not
// recognised throws here, whereas B_LocalizaClick just leaves the word condition out.
std::string TF_PesquisaGlobal5Report::Predicado(const std::string& campo, const std::string& operador) {
    const auto op = formularios::OperadorDoTexto(operador);
    if (!op) throw rtl::Exception("Escolha o operador da pesquisa.");
    return formularios::CondicaoPesquisa(campo, data::FieldType::String, formularios::TCaixaPesquisa::Identico, *op);
}

// Leaves the query closed, with the caller's select as derived table T. Conditions added later
// therefore name the columns of the result, whatever joins or expressions the select uses inside.
// The order of the lines is relied on by B_LocalizaClick.
void TF_PesquisaGlobal5Report::MontaConsulta() {
    Query.Close();
    Query.SQL.BeginUpdate();
    Query.SQL.Clear();
    Query.SQL.Add("SELECT T.*  FROM (");
    Query.SQL.Add(parametrosPesquisa.Sql);
    Query.SQL.Add(") T ");
    Query.SQL.Add(kWhere);
    Query.SQL.Add(kOrderBy);
    Query.SQL.EndUpdate();
    Query.Params.AssignValues(parametrosPesquisa.Parametros);
}

// Returns no value on cancel and an empty list when the user accepts without a row to take, so
// callers can tell the two apart.
std::optional<std::vector<std::string>> TF_PesquisaGlobal5Report::Open() {
    std::optional<std::vector<std::string>> resultado;
    // Copied up front, so the steps after the dialog do not depend on the parameters, which
    // closing the form may reset.
    const bool multipla = parametrosPesquisa.utilizaMultiplasSelecao;
    try {
        pnlMultiplasSelecao->SetVisible(multipla);
        grdColunSelecionado->visible = multipla;
        // The query is not open yet, so the select's text is searched instead of its fields.
        // Upper-casing makes "select c.ativo from ..." match as well. A name given by the caller
        // takes precedence.
        if (parametrosPesquisa.nomeCampoAtivo.empty() &&
            rtl::UpperCase(parametrosPesquisa.Sql).find("ATIVO") != std::string::npos)
            parametrosPesquisa.nomeCampoAtivo = "ATIVO";
        pnlAtivo->SetVisible(!parametrosPesquisa.nomeCampoAtivo.empty());
        grdAtivo->field_name = parametrosPesquisa.nomeCampoAtivo;
        // This first opening only serves to learn the field names; FormShow searches again with
        // the preselected field and operator before the user can act.
        MontaConsulta();
        Query.Open();
        B_Localiza->SetVisible(true);
        Panel1->SetVisible(true);
        Pesquisar1->Enabled = true;

        campos_.clear();
        // The form is reused between calls, so positions from the previous select must not remain.
        // -1 means that the select has no such field.
        posicao_sel_ = posicao_ativo_ = -1;
        for (int i = 0; i < Query.FieldCount(); ++i) campos_.push_back(Query.Fields(i).FieldName());
        std::vector<std::string> lista;
        for (int i = 0; i < static_cast<int>(campos_.size()); ++i) {
            const std::string nome = rtl::UpperCase(campos_[static_cast<std::size_t>(i)]);
            if (nome == rtl::UpperCase(parametrosPesquisa.nomeCampoAtivo)) posicao_ativo_ = i;
            if (multipla && nome == "SEL") posicao_sel_ = i;
        }
        // The grid's columns: the check box first, then the fields in order.
        int coluna = 0;
        // Both special positions must be known before this pass, because it keeps the flag and, in
        // multiple mode, SEL out of the text columns and the search list.
        for (int i = 0; i < static_cast<int>(campos_.size()); ++i) {
            if (i == posicao_ativo_) continue;
            if (i == posicao_sel_) {
                grdColunSelecionado->field_name = campos_[static_cast<std::size_t>(i)];
                continue;
            }
            // The search list takes every remaining field, the grid only the first nine: with
            // twelve fields the user can search by twelve and sees nine.
            lista.push_back(campos_[static_cast<std::size_t>(i)]);
            if (coluna < kColunasTexto) {
                grid::Column& c = *ColunasTexto[static_cast<std::size_t>(coluna++)];
                c.field_name = campos_[static_cast<std::size_t>(i)];
                c.caption = c.field_name;
            }
        }
        for (int i = coluna; i < kColunasTexto; ++i) ColunasTexto[static_cast<std::size_t>(i)]->visible = false;
        if (multipla) grdColunSelecionado->caption.clear();
        // Up to three listed fields are stretched over the grid's width; from four on the columns
        // keep their own widths.
        cxGrid1DBTableView1->options.column_auto_width = lista.size() <= 3;
        cxGrid1DBTableView1->refresh();
        ComboBox1->SetItems(lista);
        // DefaultField counts within this list, not within the select. In multiple mode with SEL,
        // CODIGO and NOME the list holds CODIGO and NOME, so the default 2 gives index 1, NOME.
        ComboBox1->SetItemIndex(parametrosPesquisa.DefaultField - 1);
        ComboBox2->SetItemIndex(parametrosPesquisa.DefaultOperator - 1);

        const bool ok = ShowModal() == forms::mrOk;
        if (ok) {
            resultado.emplace();
            if (multipla) {
                Query.First();
                const int campo = parametrosPesquisa.ResultField;
                // A single row is taken whether ticked or not, because B_LocalizaClick accepts a
                // lone hit by itself and leaves the user no chance to tick it.
                if (Query.RecordCount() == 1) {
                    resultado->push_back(Query.Fields(campo).AsString());
                } else {
                    for (; !Query.Eof(); Query.Next())
                        if (Query.Fields(posicao_sel_).AsFloat() == 1)
                            resultado->push_back(Query.Fields(campo).AsString());
                }
            } else if (!Query.IsEmpty()) {
                // The current row of the query is the chosen one. ResultField 1 reads field 0
                // here, while in multiple mode the same 1 reads field 1, the one after SEL when
                // SEL comes first.
                resultado->push_back(Query.Fields(parametrosPesquisa.ResultField - 1).AsString());
            }
            LimpaParametros();
        }
        Query.Close();
    } catch (const data::EDBEngineError& e) {
        // A lost connection goes up to the caller. Other database errors end the call quietly, as
        // in the next handler.
        if (e.ConnectionLost()) throw;
        LimpaParametros();
        Query.Close();
    } catch (const rtl::Exception&) {
        // A failing call ends with what it built; the caller sees no error.
        LimpaParametros();
        Query.Close();
    }
    return resultado;
}

// ---------------------------------------------------------------- handlers

void TF_PesquisaGlobal5Report::FormShow(forms::TObject*) {
    SetModalResult(forms::mrNone);  // the last call's result is not this one's
    if (Word_Search->CanFocus()) SetActiveControl(Word_Search);
    // Silent changes leave one search for the whole show, the call below. With live handlers,
    // clearing this box while the other is still clear from the last use would also bring up the
    // message asking for a situation.
    MarcaEmSilencio(*chkInativos, false);
    MarcaEmSilencio(*chkAtivos, true);
    B_LocalizaClick(B_Localiza);
    if (ModalResult() == forms::mrOk) {
        // A result set while showing is not taken: accept right after the show.
        SetModalResult(forms::mrNone);
        // The posted call may run after the form is gone; the weak reference then yields null and
        // nothing happens.
        forms::WeakRef<TF_PesquisaGlobal5Report> self(this);
        forms::Application().Post([self] {
            if (auto* f = self.get()) f->SetModalResult(forms::mrOk);
        });
    }
}

// Runs before ShowModal returns, so on cancel the parameters are already reset when Open
// continues. After OK they must stay, because Open still needs ResultField; it resets them itself.
void TF_PesquisaGlobal5Report::FormCloseQuery(forms::TObject*, bool&) {
    if (ModalResult() != forms::mrOk) LimpaParametros();
}

// Rebuilds the statement from scratch on each search, so conditions do not pile up. It is called
// from the button, the menus, the check boxes and FormShow, and may accept the dialog by itself.
void TF_PesquisaGlobal5Report::B_LocalizaClick(forms::TObject*) {
    // With both boxes clear no row could match, so the search stops before the query is touched
    // and the current list stays. The boxes count only while their panel is visible.
    if (pnlAtivo->Visible() && !chkAtivos->Checked() && !chkInativos->Checked()) {
        forms::MessageDlg("Informe uma das situações, \"Ativo\" ou \"Inativo\" !", forms::mtInformation, {forms::mbOK});
        return;
    }
    forms::TCursorSaver ampulheta;
    MontaConsulta();
    // Stays unset when the condition has no word parameter; binding further down depends on this.
    std::optional<std::string> palavra;
    const auto op = formularios::OperadorDoTexto(ComboBox2->Text());
    const std::string campo = ComboBox1->Text();
    // Without a recognised operator or a chosen field the word is ignored and the list is limited
    // by the flag alone.
    if (op && !campo.empty()) {
        formularios::TCaixaPesquisa caixa = formularios::TCaixaPesquisa::Identico;
        if (RadioMaiuscula->Checked()) caixa = formularios::TCaixaPesquisa::Maiusculas;
        if (RadioMinuscula->Checked()) caixa = formularios::TCaixaPesquisa::Minusculas;
        data::FieldType tipo = data::FieldType::String;
        if (data::TField* f = Query.Active() ? Query.FindField(campo) : nullptr) tipo = f->DataType();
        std::string condicao;
        if (rtl::Trim(Word_Search->Text()).empty()) {
            // No word: the patterns take every value there is, a comparison with nothing none.
            const bool padrao = *op == formularios::TOperadorPesquisa::Iniciado ||
                                *op == formularios::TOperadorPesquisa::Finalizado ||
                                *op == formularios::TOperadorPesquisa::Contendo;
            condicao = padrao ? formularios::IdentificadorSql(campo) + " IS NOT NULL" : "1 = 0";
        } else {
            // The letter-case choice goes into the condition only. PalavraDaPesquisa is not told
            // of it, so the bound word is the same for all three radio buttons.
            condicao = formularios::CondicaoPesquisa(campo, tipo, caixa, *op);
            palavra = formularios::PalavraDaPesquisa(Word_Search->Text(), tipo, *op);
        }
        Query.SQL.Insert(Query.SQL.Count() - 1, "WHERE " + condicao);
    }
    // Two equal boxes need no condition: both ticked means all rows, and both clear has already
    // returned. Only "Ativos" ticked gives "= 1", only "Inativos" gives "= 0".
    if (pnlAtivo->Visible() && chkAtivos->Checked() != chkInativos->Checked()) {
        // The flag's column as the server names it.
        const std::string nome = posicao_ativo_ >= 0 ? campos_[static_cast<std::size_t>(posicao_ativo_)]
                                                      : parametrosPesquisa.nomeCampoAtivo;
        const std::string ativo = formularios::IdentificadorSql(nome) + " = " +
                                  (chkAtivos->Checked() ? "1" : "0");
        const bool tem_where = Query.SQL[Query.SQL.Count() - 2].rfind("WHERE ", 0) == 0;
        Query.SQL.Insert(Query.SQL.Count() - 1, (tem_where ? "AND " : "WHERE ") + ativo);
    }
    // Done after the last change to the text, so that the values go to the parameters of the final
    // statement.
    Query.Params.AssignValues(parametrosPesquisa.Parametros);
    if (palavra) Query.ParamByName(formularios::kParametroPalavra).AsString(*palavra);
    Query.Open();
    // A lone hit closes the dialog at once, also on the first search and after a click on a check
    // box. With no rows the form stays open for another try.
    if (Query.RecordCount() == 1)
        SetModalResult(forms::mrOk);
    else if (Query.RecordCount() > 1)
        Query.First();
}

void TF_PesquisaGlobal5Report::Word_SearchChange(forms::TObject*) {
    // Only the button is held back by an empty box. Spaces enable it, but the search trims them
    // and treats the word as absent.
    B_Localiza->SetEnabled(!Word_Search->Text().empty());
}

// Calls the search directly, so F3 also works while the button is disabled and then searches
// without a word.
void TF_PesquisaGlobal5Report::Pesquisar1Click(forms::TObject* Sender) { B_LocalizaClick(Sender); }

void TF_PesquisaGlobal5Report::Localizar1Click(forms::TObject* Sender) {
    B_LocalizaClick(Sender);
    // A lone hit has set the result to OK and the form is closing, so focus moves to the grid only
    // if there is still something to choose.
    if (ModalResult() == forms::mrNone && cxGrid1->CanFocus()) cxGrid1->SetFocus();
}

void TF_PesquisaGlobal5Report::OK1Click(forms::TObject*) { SetModalResult(forms::mrOk); }

void TF_PesquisaGlobal5Report::Cancela1Click(forms::TObject*) { SetModalResult(forms::mrCancel); }

void TF_PesquisaGlobal5Report::chkAtivosClick(forms::TObject* Sender) { B_LocalizaClick(Sender); }

void TF_PesquisaGlobal5Report::chkInativosClick(forms::TObject* Sender) { B_LocalizaClick(Sender); }

// Defined in this file because its only callers are the three button handlers below. Does nothing
// if the query is closed or empty or has no SEL field.
template <class F>
void TF_PesquisaGlobal5Report::MarcaTodos(F novo_valor) {
    if (!Query.Active() || Query.IsEmpty() || posicao_sel_ < 0) return;
    const int atual = Query.RecNo();
    {
        // Keeps the grid from following the walk through the rows. The former row is restored
        // before the scope ends, so the user finds the cursor where it was.
        forms::ControlsDisabled quieta(Query);
        for (Query.First(); !Query.Eof(); Query.Next()) {
            data::TField& sel = Query.Fields(posicao_sel_);
            const double valor = novo_valor(sel.AsFloat());
            Query.Edit();
            sel.Value(rtl::Variant(valor));
            Query.Post();
        }
        Query.SetRecNo(atual);
    }
}

void TF_PesquisaGlobal5Report::b_SelecionarTodosClick(forms::TObject*) {
    MarcaTodos([](double) { return 1.0; });
}

void TF_PesquisaGlobal5Report::b_DesmarcarTodosClick(forms::TObject*) {
    MarcaTodos([](double) { return 0.0; });
}

void TF_PesquisaGlobal5Report::b_InverterSelecaoClick(forms::TObject*) {
    // A nonzero value counts as ticked: 1 becomes 0, and 0 becomes 1.
    MarcaTodos([](double v) { return v != 0 ? 0.0 : 1.0; });
}

// Accepts the dialog. In multiple mode Open collects ticked rows and ignores the current one, so
// the row is ticked first; rows ticked earlier count too, so two ticks and a double click on a
// third row return three values.
void TF_PesquisaGlobal5Report::cxGrid1DBTableView1DblClick(grid::TableView&, int, grid::Column&, bool& Handled) {
    if (parametrosPesquisa.utilizaMultiplasSelecao && posicao_sel_ >= 0 && Query.Active() && !Query.IsEmpty()) {
        Query.Edit();
        Query.Fields(posicao_sel_).Value(rtl::Variant(1.0));
        Query.Post();
    }
    Handled = true;
    SetModalResult(forms::mrOk);
}

void TF_PesquisaGlobal5Report::cxGrid1DBTableView1CustomDrawCell(grid::TableView&, grid::CustomDrawCell& Cell) {
    // Selected cells return early, so a selected inactive row is white on dark and not red.
    if (Cell.selected) {
        Cell.appearance.background = grid::rgb(0x0A, 0x24, 0x6A);
        Cell.appearance.text = grid::colors::White;
        return;
    }
    Cell.appearance.text = grid::colors::Black;
    // The name is tested as well as the panel, since LimpaParametros empties the name without
    // hiding the panel. A flag whose text is anything but "1" draws the row in red.
    if (pnlAtivo->Visible() && !parametrosPesquisa.nomeCampoAtivo.empty() &&
        rtl::VarToStr(Cell.value(parametrosPesquisa.nomeCampoAtivo)) != "1")
        Cell.appearance.text = grid::colors::Red;
}

}  // namespace consulta_estoque
