#include "core/forms/u_pesquisa_global5.hpp"

#include <cstring>

#include "core/forms/componente.hpp"
#include "core/forms/libera_ao_sair.hpp"
#include "core/forms/ordenacao_sql.hpp"
#include "platform/forms/application.hpp"
#include "platform/rtl/exceptions.hpp"
#include "platform/rtl/strutils.hpp"

namespace formularios {

TF_PesquisaGlobal5* F_PesquisaGlobal5 = nullptr;

namespace {

bool EhRowid(std::string_view name) { return rtl::SameText(name, "ROWID"); }

const std::vector<TOperadorPesquisa> kOperadoresPadrao{
    TOperadorPesquisa::Iniciado, TOperadorPesquisa::Finalizado, TOperadorPesquisa::Contendo,
    TOperadorPesquisa::Igual,    TOperadorPesquisa::Menor,      TOperadorPesquisa::MenorIgual,
    TOperadorPesquisa::Maior,    TOperadorPesquisa::MaiorIgual, TOperadorPesquisa::Diferente};

}  // namespace

TF_PesquisaGlobal5::TF_PesquisaGlobal5(forms::TComponent* owner) : forms::TForm(owner) {
    SetCaption("Pesquisa ");
    BorderStyle = forms::bsSizeable;
    Position = forms::poScreenCenter;

    Query.Name = "Query";
    Query.AfterOpen = [this](data::TDataSet& dataset) { QueryAfterOpen(dataset); };
    DataSource1.SetDataSet(&Query);

    // ---- toolbar frame ----
    Panel_ToolBar = Componente<forms::TPanel>(this, this, "Panel_ToolBar");
    Panel_ToolBar->Align = forms::alBottom;
    Panel_TopToolBar = Componente<forms::TPanel>(this, Panel_ToolBar, "Panel_TopToolBar");
    ToolBar2 = Componente<forms::TToolBar>(this, Panel_TopToolBar, "ToolBar2");
    Bevel_Panel = Componente<forms::TBevel>(this, Panel_ToolBar, "Bevel_Panel");
    Panel2 = Componente<forms::TPanel>(this, Panel_ToolBar, "Panel2");
    ToolButton2 = Componente<forms::TToolButton>(this, ToolBar2, "ToolButton2");

    B_Localiza = Componente<forms::TButton>(this, Panel2, "B_Localiza");
    B_Localiza->SetCaption("&Localizar");
    B_Localiza->Hint = "Localiza um registro";
    B_Localiza->SetEnabled(false);
    B_Localiza->OnClick = forms::Bind(this, &TF_PesquisaGlobal5::B_LocalizaClick);
    B_OK = Componente<forms::TButton>(this, Panel2, "B_OK");
    B_OK->SetCaption("&OK");
    B_OK->ModalResult = forms::mrOk;
    B_Cancela = Componente<forms::TButton>(this, Panel2, "B_Cancela");
    B_Cancela->SetCaption("&Cancela");
    B_Cancela->ModalResult = forms::mrCancel;
    B_Tabela = Componente<forms::TButton>(this, Panel2, "B_Tabela");
    B_Tabela->SetCaption("&Tabela");
    B_Tabela->SetVisible(false);

    // ---- search panel ----
    Panel1 = Componente<forms::TPanel>(this, this, "Panel1");
    Panel1->Align = forms::alTop;
    Word_Search = Componente<forms::TEdit>(this, Panel1, "Word_Search");
    Word_Search->OnChange = forms::Bind(this, &TF_PesquisaGlobal5::Word_SearchChange);
    ComboBox1 = Componente<forms::TComboBox>(this, Panel1, "ComboBox1");
    ComboBox1->Style = forms::csDropDownList;
    ComboBox2 = Componente<forms::TComboBox>(this, Panel1, "ComboBox2");
    ComboBox2->Style = forms::csDropDownList;
    RadioMaiuscula = Componente<forms::TRadioButton>(this, Panel1, "RadioMaiuscula");
    RadioMaiuscula->SetCaption("&Maiúsculas");
    RadioMinuscula = Componente<forms::TRadioButton>(this, Panel1, "RadioMinuscula");
    RadioMinuscula->SetCaption("Mi&núsculas");
    RadioIdentico = Componente<forms::TRadioButton>(this, Panel1, "RadioIdentico");
    RadioIdentico->SetCaption("&Idêntico");
    RadioMaiuscula->SetChecked(true);

    // ---- grid ----
    DBGrid1 = Componente<forms::TDBGrid>(this, this, "DBGrid1");
    DBGrid1->Align = forms::alClient;
    DBGrid1->SetDataSource(&DataSource1);
    DBGrid1->ReadOnly = true;
    DBGrid1->Options = {forms::TDBGridOption::dgTitles, forms::TDBGridOption::dgIndicator,
                        forms::TDBGridOption::dgColumnResize, forms::TDBGridOption::dgColLines,
                        forms::TDBGridOption::dgRowLines, forms::TDBGridOption::dgTabs};
    DBGrid1->OnDblClick = forms::Bind(this, &TF_PesquisaGlobal5::DBGrid1DblClick);
    DBGrid1->OnTitleClick = [this](forms::TObject* sender, const forms::TColumn& column) {
        DBGrid1TitleClick(sender, column);
    };

    // ---- menus ----
    PopupMenu1 = new forms::TPopupMenu(this);
    PopupMenu1->SetName("PopupMenu1");
    Pesquisar1 = PopupMenu1->AddItem("Pesquisar1", "&Localizar", forms::ShortCut(forms::VK_F3),
                                     forms::Bind(this, &TF_PesquisaGlobal5::Pesquisar1Click));
    N1 = PopupMenu1->AddItem("N1", "-");
    OK1 = PopupMenu1->AddItem("OK1", "OK", forms::ShortCut(forms::VK_RETURN),
                              forms::Bind(this, &TF_PesquisaGlobal5::OK1Click));
    Cancela1 = PopupMenu1->AddItem("Cancela1", "Cancela", forms::ShortCut(forms::VK_ESCAPE),
                                   forms::Bind(this, &TF_PesquisaGlobal5::Cancela1Click));
    SetPopupMenu(PopupMenu1);
    DBGrid1->SetPopupMenu(PopupMenu1);
    PopupMenu2 = new forms::TPopupMenu(this);
    PopupMenu2->SetName("PopupMenu2");
    Localizar1 = PopupMenu2->AddItem("Localizar1", "Localizar", forms::ShortCut(forms::VK_RETURN),
                                     forms::Bind(this, &TF_PesquisaGlobal5::Localizar1Click));
    Word_Search->SetPopupMenu(PopupMenu2);

    OnShow = forms::Bind(this, &TF_PesquisaGlobal5::FormShow);
    botao_pesquisa_ = B_Localiza;
    AplicaVariante(Variante{kOperadoresPadrao, true, true});
}

void TF_PesquisaGlobal5::AplicaVariante(Variante variante) {
    variante_ = std::move(variante);
    std::vector<std::string> textos;
    for (TOperadorPesquisa op : variante_.operadores) textos.push_back(TextoDoOperador(op));
    ComboBox2->SetItems(textos);
}

// ---------------------------------------------------------------- Open

rtl::Variant TF_PesquisaGlobal5::Open(const std::string& SQL, int ResultField, int DefaultField, int DefaultOperator,
                                      pgStyle Style, const std::string& OrderField) {
    Query.Close();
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
    Query.Open();

    colunas_.clear();
    for (int i = 0; i < Query.FieldCount(); ++i)
        colunas_.emplace_back(Query.Fields(i).FieldName(), Query.Fields(i).DataType());

    const bool busca = Style == pgWordSearch;
    botao_pesquisa_->SetVisible(busca);
    Panel1->SetVisible(busca);
    Pesquisar1->Enabled = busca;
    if (busca) {
        std::vector<std::string> nomes;
        for (const auto& coluna : colunas_) nomes.push_back(coluna.first);
        ComboBox1->SetItems(nomes);
        ComboBox1->SetItemIndex(DefaultField - 1);
        if (variante_.oculta_rowid)
            for (int i = 0; i < static_cast<int>(nomes.size()); ++i)
                if (EhRowid(nomes[static_cast<std::size_t>(i)])) {
                    ComboBox1->DeleteItem(i);
                    break;
                }
        ComboBox2->SetItemIndex(DefaultOperator - 1);
        Word_SearchChange(Word_Search);
    }
    foco_na_busca_ = busca;

    FechaAoSair fecha(Query);
    if (ShowModal() != forms::mrOk || !Query.Active() || Query.IsEmpty()) return rtl::Variant::Null();
    return Query.Fields(ResultField - 1).Value();
}

// ---------------------------------------------------------------- handlers

void TF_PesquisaGlobal5::FormShow(forms::TObject*) {
    SetActiveControl(foco_na_busca_ ? static_cast<forms::TControl*>(Word_Search) : DBGrid1);
}

void TF_PesquisaGlobal5::QueryAfterOpen(data::TDataSet& dataset) {
    if (!variante_.oculta_rowid) return;
    for (int i = 0; i < dataset.FieldCount(); ++i)
        if (EhRowid(dataset.Fields(i).FieldName())) dataset.Fields(i).Visible = false;
}

void TF_PesquisaGlobal5::Word_SearchChange(forms::TObject*) {
    botao_pesquisa_->SetEnabled(!rtl::Trim(Word_Search->Text()).empty());
}

TCaixaPesquisa TF_PesquisaGlobal5::Caixa() const {
    if (RadioMinuscula->Checked()) return TCaixaPesquisa::Minusculas;
    if (RadioIdentico->Checked()) return TCaixaPesquisa::Identico;
    return TCaixaPesquisa::Maiusculas;
}

std::pair<std::string, data::FieldType> TF_PesquisaGlobal5::ColunaEscolhida() const {
    const std::string escolhida = ComboBox1->Text();
    for (const auto& coluna : colunas_)
        if (coluna.first == escolhida) return coluna;
    throw rtl::Exception("Escolha a coluna da pesquisa.");
}

void TF_PesquisaGlobal5::B_LocalizaClick(forms::TObject*) {
    const std::string palavra = rtl::Trim(Word_Search->Text());
    if (palavra.empty()) return;
    forms::TCursorSaver ampulheta;

    const auto [coluna, tipo] = ColunaEscolhida();
    const auto op = OperadorDoTexto(ComboBox2->Text());
    if (!op) throw rtl::Exception("Escolha o operador da pesquisa.");
    VerificaPalavraDaPesquisa(palavra, coluna, tipo, *op);

    Query.Close();
    Query.SQL.BeginUpdate();
    int onde = UltimaLinhaComMarca(Query.SQL.List(), kClausulaWhere);
    const int ordem = UltimaLinhaComMarca(Query.SQL.List(), kClausulaOrderBy);
    if (onde >= 0 && ordem > onde)
        for (int i = onde; i < ordem; ++i) Query.SQL.Delete(static_cast<std::size_t>(onde));
    if (onde < 0) onde = ordem >= 0 ? ordem : static_cast<int>(Query.SQL.Count());
    Query.SQL.Insert(static_cast<std::size_t>(onde), kClausulaWhere);
    Query.SQL.Insert(static_cast<std::size_t>(onde) + 1, "WHERE " + CondicaoPesquisa(coluna, tipo, Caixa(), *op));
    Query.SQL.EndUpdate();
    Query.ParamByName(kParametroPalavra).AsString(PalavraDaPesquisa(palavra, tipo, *op));
    Query.Open();

    if (Query.RecordCount() == 1 && variante_.confirma_unico) {
        SetModalResult(forms::mrOk);
    } else if (Query.RecordCount() > 1) {
        Query.First();
    }
}

void TF_PesquisaGlobal5::Pesquisar1Click(forms::TObject* sender) {
    B_LocalizaClick(sender);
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
    Query.SQL.Assign(OrdenacaoDaLista(Query.SQL.List(), column.FieldName));
    Query.Open();
}

}  // namespace formularios
