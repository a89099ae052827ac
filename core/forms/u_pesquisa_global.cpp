/*
 * Runs a modal search over a query the caller has written and hands back one column of the picked
 * row. Open binds a pattern that matches any text, shows the form and then reads the row;
 * meanwhile B_PesquisaClick rebinds the pattern and DBGrid1TitleClick rewrites the sort, both by
 * closing and reopening the same Query. The screen is declared as data, and its handler names are
 * resolved through Metodos.
 */
#include "core/forms/u_pesquisa_global.hpp"

#include "core/forms/libera_ao_sair.hpp"
#include "core/forms/pesquisa_condicao.hpp"
#include "core/forms/tela_declarada.hpp"
#include "platform/forms/application.hpp"
#include "platform/rtl/strutils.hpp"

namespace formularios {

TF_PesquisaGlobal* F_PesquisaGlobal = nullptr;

namespace {

// The search panel on top, the grid, OK and Cancel at the bottom.
const forms::layout::Screen& Declaracao() {
    using namespace forms::layout;
    using enum Event;
    using T = TF_PesquisaGlobal;
    static const Screen tela{
        .form = {.caption = {"Pesquisa"}, .position = forms::poScreenCenter, .on = {{Show, "FormShow"}}},
        .items = {
            {.is = Member(&T::Panel1), .name = "Panel1", .align = forms::alTop},
            {.is = Member(&T::Word_Search), .name = "Word_Search", .parent = "Panel1"},
            {.is = Member(&T::ComboBox1), .name = "ComboBox1", .parent = "Panel1",
             .set = Set<forms::TComboBox>([](forms::TComboBox& c) {
                 c.Style = forms::csDropDownList;
                 // The order is tied to the switch in B_PesquisaClick, which goes by ItemIndex: 0
                 // contains, 1 starts with, 2 ends with.
                 c.SetItems({"Conteúdo", "Iniciado por", "Finalizado por"});
                 c.SetItemIndex(0);
             })},
            {.is = Member(&T::B_Pesquisa), .name = "B_Pesquisa", .parent = "Panel1", .caption = {"&Pesquisar"},
             .on = {{Click, "B_PesquisaClick"}}},
            {.is = Member(&T::DBGrid1), .name = "DBGrid1", .align = forms::alClient, .source = "DataSource1",
             .on = {{DblClick, "DBGrid1DblClick"}, {TitleClick, "DBGrid1TitleClick"}},
             .set = Set<forms::TDBGrid>([](forms::TDBGrid& g) { g.ReadOnly = true; })},
            {.is = Member(&T::Panel2), .name = "Panel2", .align = forms::alBottom},
            {.is = Member(&T::B_OK), .name = "B_OK", .parent = "Panel2", .caption = {"&OK"},
             .set = Set<forms::TButton>([](forms::TButton& b) { b.ModalResult = forms::mrOk; })},
            {.is = Member(&T::B_Cancela), .name = "B_Cancela", .parent = "Panel2", .caption = {"&Cancela"},
             .set = Set<forms::TButton>([](forms::TButton& b) {
                 b.ModalResult = forms::mrCancel;
                 b.Cancel = true;
             })},
        }};
    return tela;
}

const forms::layout::Methods<TF_PesquisaGlobal>& Metodos() {
    using T = TF_PesquisaGlobal;
    // The keys must equal the handler names used in Declaracao, since only this text joins the two
    // sides.
    static const forms::layout::Methods<T> metodos{
        {"FormShow", &T::FormShow},
        {"B_PesquisaClick", &T::B_PesquisaClick},
        {"DBGrid1DblClick", &T::DBGrid1DblClick},
        {"DBGrid1TitleClick", &T::DBGrid1TitleClick},
    };
    return metodos;
}

}  // namespace

TF_PesquisaGlobal::TF_PesquisaGlobal(forms::TComponent* owner) : forms::TForm(owner) {
    Query.Name = "Query";
    DataSource1.SetDataSet(&Query);
    MontaTela(*this, Declaracao(), Metodos(), {{"DataSource1", &DataSource1}});
}

rtl::Variant TF_PesquisaGlobal::Open() {
    Valores.clear();
    Query.Close();
    // The first listing is not narrowed to a word; the HasParam test lets a statement without the
    // parameter open as well.
    if (Query.HasParam(kParametro)) Query.ParamByName(kParametro).AsString("%");
    Query.Open();
    FechaAoSair fecha(Query);
    // Null also comes back after OK when the list is empty or when a failed reopening has left
    // Query closed.
    if (ShowModal() != forms::mrOk || !Query.Active() || Query.IsEmpty()) return rtl::Variant::Null();
    // The row has to be read here, before fecha closes Query at the end of the scope.
    for (int i = 0; i < Query.FieldCount(); ++i) Valores.push_back(Query.Fields(i).Value());
    return Query.Fields(ResultField - 1).Value();
}

void TF_PesquisaGlobal::FormShow(forms::TObject*) { SetActiveControl(Word_Search); }

void TF_PesquisaGlobal::B_PesquisaClick(forms::TObject*) {
    forms::TCursorSaver ampulheta;
    const std::string palavra = rtl::UpperCase(rtl::Trim(Word_Search->Text()));
    std::string padrao;
    // For the typed word " abc ", palavra is ABC and the patterns for the indexes 0, 1 and 2 are
    // %ABC%, ABC% and %ABC. An empty word gives % or %%, which lists as widely as the first
    // opening.
    switch (ComboBox1->ItemIndex()) {
        case 1: padrao = palavra + "%"; break;
        case 2: padrao = "%" + palavra; break;
        default: padrao = "%" + palavra + "%"; break;
    }
    Query.Close();
    Query.ParamByName(kParametro).AsString(padrao);
    Query.Open();
    if (DBGrid1->CanFocus()) DBGrid1->SetFocus();
}

void TF_PesquisaGlobal::DBGrid1DblClick(forms::TObject*) { SetModalResult(forms::mrOk); }

// The statement's own sort gives way to the clicked column; its condition
// stays as the caller wrote it.
void TF_PesquisaGlobal::DBGrid1TitleClick(forms::TObject*, const forms::TColumn& column) {
    forms::TCursorSaver ampulheta;
    Query.Close();
    Query.SQL.BeginUpdate();
    for (int i = static_cast<int>(Query.SQL.Count()) - 1; i >= 0; --i) {
        if (rtl::StartsText("ORDER BY", rtl::TrimLeft(Query.SQL[static_cast<std::size_t>(i)]))) {
            while (static_cast<int>(Query.SQL.Count()) > i) Query.SQL.Delete(static_cast<std::size_t>(i));
            break;
        }
    }
    Query.SQL.Add("ORDER BY " + IdentificadorSql(column.FieldName));
    Query.SQL.EndUpdate();
    Query.Open();
}

}  // namespace formularios
