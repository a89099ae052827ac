/*
 * Runs the release sheet: a header of company, client, representative, price table, condition,
 * chain flag and dates goes with a product grid whose rows are price releases. The constructor
 * hooks the dataset events, builds the declared controls, then the grid that depends on them.
 * Choosing a company, leaving the second date or pressing F9 ends in Recarrega, which posts the
 * open row and reopens Q_Produtos; the open events bind the header and then set up columns and
 * buttons. A typed or picked product code fills its row through CarregaProdutoGrade, and each post
 * hands the row with the current header to the row rules.
 */
#include "sales/approvals/u_liberacao_preco_produto.hpp"

#include <optional>
#include <string>

#include "core/forms/campo_pesquisa.hpp"
#include "core/forms/tela_declarada.hpp"
#include "core/shared/u_zavro.hpp"
#include "platform/data/field.hpp"
#include "platform/forms/blocks/scopes.hpp"
#include "platform/forms/dialogs.hpp"
#include "platform/grid/style.hpp"
#include "platform/rtl/convert.hpp"
#include "platform/rtl/datetime.hpp"
#include "platform/rtl/format.hpp"
#include "platform/rtl/strutils.hpp"
#include "sales/approvals/liberacao_preco_regras.hpp"
#include "sales/approvals/u_liberacao_preco_produto_padrao.hpp"

namespace aprovacoes {

// Points to the most recently constructed sheet and owns nothing: the constructor sets it, and the
// destructor clears it only if it still points to the sheet being destroyed.
TF_LiberacaoPrecoProduto* F_LiberacaoPrecoProduto = nullptr;

namespace {

constexpr int kIniciado = 1;

constexpr const char* kAvisoVendaLiberada =
    "* Forçar Venda Liberada: A Venda para o produto ficará liberada independentemente de estar bloqueada na "
    "tabela de preço";

// Code 0 is the "<Todas>" entry, the same value FormShow falls back to when there is no current
// company. The '09' mask pads to two digits and leaves a blank for the sign, so company 5 is
// listed as "( 05) " followed by its name. ORDER BY 2 sorts by that displayed text, not by the
// numeric code.
constexpr const char* kEmpresas = R"SQL(SELECT E.CODIGO_EMPRESA,
       CAST(concat('(', to_char(E.CODIGO_EMPRESA, '09'), ') ', E.RAZAO_SOCIAL) AS varchar) AS RAZAO_SOCIAL
  FROM ZAVRO.EMPRESAS_PERMITIDAS E
UNION ALL
SELECT CAST(0 AS numeric), CAST('<Todas>' AS varchar)
 ORDER BY 2)SQL";

constexpr const char* kParametros = R"SQL(SELECT /*PRG #6575*/ LIBERAR_PRECO_ACORDO_QTDE_NEG
  FROM ZAVRO_VEN.PARAMETROS
 WHERE CODIGO_EMPRESA = CAST(:codigo_empresa AS numeric))SQL";

// Reads null as 0, so a row whose PADRAO is null counts as not standard in EstadoBotoes, and a
// missing product sequence is looked up as 0.
double Numero(const data::TField& campo) { return campo.IsNull() ? 0.0 : campo.AsFloat(); }

// Fixed captions have no form member behind them, so code cannot reach them later; texts that
// change at run time are declared with Controle instead.
forms::layout::Item Rotulo(const char* nome, forms::layout::Bounds at, forms::layout::Texts texto) {
    return {.is = forms::layout::Of<forms::TLabel>(), .name = nome, .parent = "PanelCabecalho", .at = at,
            .caption = std::move(texto)};
}

// The default tab of -1 serves the items declared without a place in the tab order, such as the
// description labels next to the code edits.
template <class T>
forms::layout::Item Controle(T* TF_LiberacaoPrecoProduto::*membro, const char* nome, forms::layout::Bounds at,
                             int tab = -1, std::vector<forms::layout::On> on = {}) {
    return {.is = forms::layout::Member(membro), .name = nome, .parent = "PanelCabecalho", .at = at, .tab = tab,
            .on = std::move(on)};
}

// No click handler is declared for these buttons, so a button added here does nothing until its
// OnClick is set in code.
forms::layout::Item Pesquisa(forms::TSpeedButton* TF_LiberacaoPrecoProduto::*membro, const char* nome,
                             forms::layout::Bounds at, const char* dica) {
    return {.is = forms::layout::Member(membro), .name = nome, .parent = "PanelCabecalho", .at = at,
            .caption = {"..."}, .hint = {dica}};
}

// Handlers are given by name, and each name must also be a key in Metodos. Containers and the
// popup menu are listed before the items that name them as parent or popup. The menu entries
// Incluir1 and Excluir1 share their handlers with the side buttons but are not disabled along with
// them, which is why those handlers test the button's Enabled state themselves.
const forms::layout::Screen& Declaracao() {
    using namespace forms::layout;
    using enum Event;
    using T = TF_LiberacaoPrecoProduto;
    // Built once, on the first call, and shared by every instance of the form, so it must hold
    // nothing that belongs to one instance.
    static const Screen tela{
        .form = {.name = "F_LiberacaoPrecoProduto",
                 .caption = {"Planilha de Liberação", "Planilla de Liberación", "Release Sheet"},
                 .at = {0, 0, 900, 560},
                 .position = forms::poScreenCenter,
                 .on = {{Create, "FormCreate"}, {Show, "FormShow"}, {KeyUp, "FormKeyUp"}}},
        .items = {
            {.is = Inherited(), .name = "B_Sair", .on = {{Click, "B_SairClick"}}},
            {.is = Member(&T::Execute1), .name = "Execute1", .parent = "PopupMenu3",
             .caption = {"Execute", "Ejecutar", "Execute"}, .shortcut = "F9", .on = {{Click, "b_executeClick"}}},
            {.is = Member(&T::PanelCabecalho), .name = "PanelCabecalho", .at = {0, 0, 900, 124}, .align = forms::alTop},
            Rotulo("Label1", {8, 10, 100, 13}, {"Empresa", "Empresa", "Company"}),
            Controle(&T::dblEmpresa, "dblEmpresa", {112, 6, 320, 21}, 0),
            Rotulo("Label4", {8, 38, 100, 13}, {"Cliente", "Cliente", "Client"}),
            Controle(&T::NumEdit2, "NumEdit2", {112, 34, 80, 21}, 1),
            Pesquisa(&T::SpeedButton8, "SpeedButton8", {194, 34, 21, 21}, "Pesquisa Clientes"),
            Controle(&T::Label5, "Label5", {220, 38, 250, 13}),
            Rotulo("Label3", {480, 38, 90, 13}, {"Representante", "Representante", "Representative"}),
            Controle(&T::NumEdit1, "NumEdit1", {576, 34, 80, 21}, 2),
            Pesquisa(&T::SpeedButton2, "SpeedButton2", {658, 34, 21, 21}, "Pesquisa Representantes"),
            Controle(&T::Label2, "Label2", {684, 38, 200, 13}),
            Rotulo("Label7", {8, 66, 100, 13}, {"Tabela de Preço", "Tabla de Precio", "Price Table"}),
            Controle(&T::NumEdit3, "NumEdit3", {112, 62, 80, 21}, 3),
            Pesquisa(&T::SpeedButton3, "SpeedButton3", {194, 62, 21, 21}, "Pesquisa Tabela de Preços"),
            Controle(&T::Label6, "Label6", {220, 66, 250, 13}),
            Rotulo("Label8", {480, 66, 90, 13}, {"Condição", "Condición", "Payment Term"}),
            Controle(&T::NumEdit4, "NumEdit4", {576, 62, 80, 21}, 4),
            Pesquisa(&T::SpeedButton4, "SpeedButton4", {658, 62, 21, 21}, "Pesquisa Condições de Pagamento"),
            Controle(&T::Label9, "Label9", {684, 66, 200, 13}),
            {.is = Member(&T::CheckBox1), .name = "CheckBox1", .parent = "PanelCabecalho", .at = {112, 94, 60, 17},
             .tab = 5, .caption = {"Rede", "Red", "Chain"}, .on = {{Click, "CheckBox1Click"}}},
            Rotulo("Label10", {176, 96, 40, 13}, {"Data", "Fecha", "Date"}),
            Controle(&T::AdrockDateTimeEdit1, "AdrockDateTimeEdit1", {220, 92, 100, 21}, 6),
            Controle(&T::AdrockDateTimeEdit2, "AdrockDateTimeEdit2", {326, 92, 100, 21}, 7,
                     {{Exit, "AdrockDateTimeEdit2Exit"}}),
            {.is = Member(&T::b_execute), .name = "b_execute", .parent = "PanelCabecalho", .at = {440, 90, 90, 25},
             .tab = 8, .caption = {"Execute", "Ejecutar", "Execute"}, .hint = {"Recarregar (F9)"},
             .on = {{Click, "b_executeClick"}}},
            {.is = Member(&T::PopupMenu1), .name = "PopupMenu1"},
            {.is = Of<forms::TMenuItem>(), .name = "Incluir1", .parent = "PopupMenu1",
             .caption = {"&Incluir", "&Incluir", "&Add"}, .shortcut = "Ctrl+Ins", .on = {{Click, "B_AdicionaClick"}}},
            {.is = Of<forms::TMenuItem>(), .name = "Excluir1", .parent = "PopupMenu1",
             .caption = {"&Excluir", "&Eliminar", "&Delete"}, .shortcut = "Ctrl+Del", .on = {{Click, "B_ExcluiClick"}}},
            {.is = Of<forms::TMenuItem>(), .name = "ProdutosPadrao1", .parent = "PopupMenu1",
             .caption = {"&Produtos Padrão", "&Productos Estándar", "&Default Products"},
             .on = {{Click, "b_produtosClick"}}},
            {.is = Member(&T::Panel1), .name = "Panel1", .at = {0, 520, 900, 24}, .align = forms::alBottom},
            {.is = Member(&T::GroupBox1), .name = "GroupBox1", .align = forms::alClient,
             .caption = {" Produtos ", " Productos ", " Products "}, .popup = "PopupMenu1"},
            {.is = Member(&T::Panel2), .name = "Panel2", .parent = "GroupBox1", .at = {800, 16, 96, 380},
             .align = forms::alRight},
            {.is = Member(&T::B_Adiciona), .name = "B_Adiciona", .parent = "Panel2", .at = {8, 8, 80, 25}, .tab = 0,
             .caption = {"&Incluir", "&Incluir", "&Add"}, .on = {{Click, "B_AdicionaClick"}}},
            {.is = Member(&T::B_Exclui), .name = "B_Exclui", .parent = "Panel2", .at = {8, 40, 80, 25}, .tab = 1,
             .enabled = false, .caption = {"&Excluir", "&Eliminar", "&Delete"}, .on = {{Click, "B_ExcluiClick"}}},
            {.is = Member(&T::b_produtos), .name = "b_produtos", .parent = "Panel2", .at = {8, 72, 80, 25}, .tab = 2,
             .caption = {"Padrão", "Estándar", "Default"}, .hint = {"Produtos Padrão"},
             .on = {{Click, "b_produtosClick"}}},
            {.is = Member(&T::cxGrid3), .name = "cxGrid3", .parent = "GroupBox1", .align = forms::alClient, .tab = 0},
        },
        .translation = {.name = "siLang_F_LiberacaoPrecoProduto"}};
    return tela;
}

// Links the handler names used in Declaracao to member functions. The grid, dataset and company
// list events are missing here on purpose of their wiring: they are set as lambdas in the
// constructor and in MontaGrade.
const forms::layout::Methods<TF_LiberacaoPrecoProduto>& Metodos() {
    using T = TF_LiberacaoPrecoProduto;
    static const forms::layout::Methods<T> metodos{
        {"FormCreate", &T::FormCreate},
        {"FormShow", &T::FormShow},
        {"FormKeyUp", &T::FormKeyUp},
        {"B_SairClick", &T::B_SairClick},
        {"b_executeClick", &T::b_executeClick},
        {"AdrockDateTimeEdit2Exit", &T::AdrockDateTimeEdit2Exit},
        {"CheckBox1Click", &T::CheckBox1Click},
        {"B_AdicionaClick", &T::B_AdicionaClick},
        {"B_ExcluiClick", &T::B_ExcluiClick},
        {"b_produtosClick", &T::b_produtosClick},
    };
    return metodos;
}

struct ColunaProduto {
    const char* nome;
    // Dataset field shown by the column, and also the key by which Coluna finds it.
    const char* campo;
    const char* titulo;
    int largura;
    grid::EditorKind editor;
    bool editavel;
};

// The array order is the column order in the grid. COMISSAO has to stay last, because FormKeyUp
// treats leaving it as the end of a new row. Fields passed to Coluna must keep an entry here.
const ColunaProduto kColunas[] = {
    {"DTVProdutoCODIGO_PRODUTO", "CODIGO_PRODUTO", "Código", 70, grid::EditorKind::ButtonEdit, true},
    {"DTVProdutoDESCRICAO_PRODUTO", "DESCRICAO", "Descrição", 260, grid::EditorKind::Text, false},
    {"DTVProdutoPESO_MINIMO", "PESO_MINIMO_LIBERACAO", "Peso Mínimo", 90, grid::EditorKind::Currency, true},
    {"DTVProdutoPRECO_ANTERIOR", "PRECO_ANTERIOR", "Preço Tabela", 90, grid::EditorKind::Text, false},
    {"DTVProdutoPRECO_LIBERADO", "PRECO_LIBERADO", "Preço Liberado", 90, grid::EditorKind::Text, true},
    {"DTVProdutoVENDA_LIBERADA", "VENDA_LIBERADA", "Forçar Venda Liberada", 130, grid::EditorKind::CheckBox, true},
    {"DTVProdutoALTERA_COMISSAO", "ALTERA_COMISSAO", " ", 30, grid::EditorKind::CheckBox, true},
    {"DTVProdutoCOMISSAO", "COMISSAO", "Comissão", 70, grid::EditorKind::Text, true},
};

}  // namespace

// The order matters: MontaTela creates the controls that the lines after it dereference, and
// MontaGrade needs cxGrid3 from it. The dataset events are hooked earlier still, so a handler that
// may run before the controls exist has to check for that, as Q_ProdutosAfterScroll does.
TF_LiberacaoPrecoProduto::TF_LiberacaoPrecoProduto(forms::TComponent* owner) : TF_Single_Form5(owner) {
    QEmpresa.Name = "QEmpresa";
    QEmpresa.SQL.SetText(kEmpresas);
    dsEmpresa.SetDataSet(&QEmpresa);
    Q_Parametros.Name = "Q_Parametros";
    Q_Parametros.SQL.SetText(kParametros);
    Q_Produtos.Name = "Q_Produtos";
    Q_Produtos.SQL.SetText(SqlProdutosLiberacao());
    // Rows reach the database only through the write of each post; the
    // cache is dropped at the next reload.
    Q_Produtos.SetCachedUpdates(true);
    DataSource1.SetDataSet(&Q_Produtos);
    Q_Produtos.BeforeOpen = [this](data::TDataSet& ds) { Q_ProdutosBeforeOpen(ds); };
    Q_Produtos.AfterOpen = [this](data::TDataSet& ds) { Q_ProdutosAfterOpen(ds); };
    Q_Produtos.AfterInsert = [this](data::TDataSet& ds) { Q_ProdutosAfterInsert(ds); };
    Q_Produtos.BeforePost = [this](data::TDataSet& ds) { Q_ProdutosBeforePost(ds); };
    Q_Produtos.AfterScroll = [this](data::TDataSet& ds) { Q_ProdutosAfterScroll(ds); };

    formularios::MontaTela(*this, Declaracao(), Metodos());
    // These edits hold entity codes, not amounts: without decimals and separator, code 1234 reads
    // as 1234.
    NumEdit1->SetDecimals(0);
    NumEdit1->SetShowSeparator(false);
    NumEdit2->SetDecimals(0);
    NumEdit2->SetShowSeparator(false);
    dblEmpresa->KeyField = "CODIGO_EMPRESA";
    dblEmpresa->ListField = "RAZAO_SOCIAL";
    dblEmpresa->SetListSource(&dsEmpresa);
    dblEmpresa->OnCloseUp = [this](forms::TObject* s) { dblEmpresaClick(s); };
    MontaGrade();
    LigaPesquisas();
    F_LiberacaoPrecoProduto = this;
}

// The dataset handlers capture this and use controls and other members. They are detached before
// the members are destroyed, so that a dataset event during teardown cannot call into a
// half-destroyed form.
TF_LiberacaoPrecoProduto::~TF_LiberacaoPrecoProduto() {
    if (F_LiberacaoPrecoProduto == this) F_LiberacaoPrecoProduto = nullptr;
    Q_Produtos.BeforeOpen = nullptr;
    Q_Produtos.AfterOpen = nullptr;
    Q_Produtos.AfterInsert = nullptr;
    Q_Produtos.BeforePost = nullptr;
    Q_Produtos.AfterScroll = nullptr;
}

// Creates the view, its columns from kColunas and the cell events, and binds it to DataSource1
// last, when the columns are complete.
void TF_LiberacaoPrecoProduto::MontaGrade() {
    DTVProduto = &cxGrid3->CreateView("DTVProduto");
    grid::ViewOptions& o = DTVProduto->options;
    o.new_item_row = true;
    o.new_item_row_info_text = "Clique aqui para incluir um novo registro";
    o.inserting = true;
    // The grid's own delete is off, so that a deletion goes through B_ExcluiClick with its
    // confirmation and its rule about standard rows.
    o.deleting = false;
    o.footer = true;
    o.group_by_box = false;
    o.go_to_next_cell_on_enter = true;
    o.focus_cell_on_tab = true;
    o.focus_first_cell_on_new_record = true;
    for (const ColunaProduto& c : kColunas) {
        grid::Column& coluna = DTVProduto->add_column(c.nome, c.campo, c.titulo);
        coluna.width = c.largura;
        coluna.editing = c.editavel;
        coluna.properties.kind = c.editor;
        if (c.editor == grid::EditorKind::CheckBox) {
            // The flags are stored as 1 and 0; Q_ProdutosAfterInsert writes the same 0, so a new
            // row starts with its boxes unticked.
            coluna.properties.value_checked = 1.0;
            coluna.properties.value_unchecked = 0.0;
        }
    }
    grid::Column& codigo = Coluna("CODIGO_PRODUTO");
    codigo.properties.OnButtonClick = [this](grid::Column&, int) { DTVProdutoCODIGO_PRODUTOPropertiesButtonClick(); };
    // A typed code is loaded while the row is edited; an unknown one is
    // refused in the cell, and a row left without a product is dropped on post.
    codigo.properties.OnValidate = [this](grid::Column&, rtl::Variant& valor, std::string& erro, bool& recusado) {
        if (!Q_Produtos.Active()) return;
        // An empty code passes without a lookup, leaving the other fields of the row as they were.
        const std::string texto = rtl::Trim(rtl::VarToStr(valor));
        if (texto.empty()) return;
        Q_Produtos.Edit();
        if (CarregaProdutoGrade(texto)) return;
        recusado = true;
        erro = "Produto não encontrado!";
    };
    grid::Column& peso = Coluna("PESO_MINIMO_LIBERACAO");
    peso.properties.decimal_places = 3;
    peso.properties.display_format = "###,##0.000";
    peso.properties.OnValidate = [this](grid::Column&, rtl::Variant& valor, std::string&, bool&) {
        // Only when v_variacao_unidade_vendida is 1 does the cell hold an expected quantity that
        // can change the table price; otherwise the value is left to the normal cell edit.
        if (v_variacao_unidade_vendida != 1 || !Q_Produtos.Active() || Q_Produtos.IsEmpty()) return;
        // The cell is validated before the row takes it: the row goes into edit here.
        Q_Produtos.Edit();
        // Text that is not a number counts as quantity 0. Typing 250 looks up the table price for
        // 250 of this product under the current table and condition, then stores that price and
        // 250 together; if no price is found, neither field is written here.
        double q = 0;
        if (!rtl::TryStrToFloat(rtl::VarToStr(valor), q)) q = 0;
        const std::optional<PrecoTabela> preco =
            ConsultaPrecoTabela(v_sequencial_tabela_preco, Numero(Q_Produtos.FieldByName("SEQUENCIAL_PRODUTO")),
                                v_sequencial_condicao_pagamento, q);
        if (!preco) return;
        Q_Produtos.FieldByName("PRECO_ANTERIOR").AsFloat(preco->PRECO);
        Q_Produtos.FieldByName("PESO_MINIMO_LIBERACAO").AsFloat(q);
    };
    DTVProduto->OnCellDblClick = [this](grid::TableView&, int, grid::Column&, bool& handled) {
        handled = true;
        SpeedButton8Click(cxGrid3);
    };
    DTVProduto->OnKeyDown = [this](grid::TableView& v, grid::KeyEvent& e) {
        // Columns are compared by address, which works because Coluna returns a reference to the
        // view's own column. F3 in any other column is left unhandled.
        if (e.key != grid::keys::F3 || v.focused_column() != &Coluna("CODIGO_PRODUTO")) return;
        e.handled = true;
        DTVProdutoCODIGO_PRODUTOPropertiesButtonClick();
    };
    // The caption is set on every focus change, so the notice disappears as soon as the user moves
    // to another column.
    DTVProduto->OnFocusedItemChanged = [this](grid::TableView&, grid::Column*, grid::Column* focado) {
        Panel1->SetCaption(focado == &Coluna("VENDA_LIBERADA") ? kAvisoVendaLiberada : "");
    };
    cxGrid3->AddLevel("cxGrid3Level1", *DTVProduto);
    cxGrid3->BindView(*DTVProduto, DataSource1);
}

// There is no check for a missing column: the field must be one of those listed in kColunas, and
// DTVProduto must already exist.
grid::Column& TF_LiberacaoPrecoProduto::Coluna(const char* campo) const { return *DTVProduto->column_by_field(campo); }

// ---------------------------------------------------------------- form

void TF_LiberacaoPrecoProduto::FormCreate(forms::TObject* Sender) {
    TF_Single_Form5::FormCreate(Sender);
    DTVProduto->apply_style_sheet(grid::windows_standard_sheet());
}

// Fills the header before the first load, since opening Q_Produtos reads it. The company list is
// opened before its key is set, and the key before Recarrega, because Q_ProdutosBeforeOpen takes
// the parameter query's company from dblEmpresa.
void TF_LiberacaoPrecoProduto::FormShow(forms::TObject* Sender) {
    TF_Single_Form5::FormShow(Sender);
    const rtl::Variant empresa = U_ZAVRO::EmpresaAtual();
    v_codigo_empresa = empresa.is_clear() ? 0 : empresa.as_float();
    // The day comes from the server clock, not the workstation's, and DateOf drops the time: 14:35
    // becomes the start of that same day. Both dates start on it, giving a one-day period.
    const rtl::TDateTime hoje = rtl::DateOf(U_ZAVRO::DataHoraServidor());
    AdrockDateTimeEdit1->SetDate(hoje);
    AdrockDateTimeEdit2->SetDate(hoje);
    QEmpresa.Close();
    QEmpresa.Open();
    dblEmpresa->SetKeyValue(v_codigo_empresa);
    Recarrega();
    if (dblEmpresa->CanFocus()) dblEmpresa->SetFocus();
    Panel1->SetCaption("");
}

// Lets the user enter rows in a chain: Tab or Enter on the last column of a new row posts it and
// opens the next one at the product code. Rows that already existed are in another state and are
// left alone. If the post raises an error, no new row is appended.
void TF_LiberacaoPrecoProduto::FormKeyUp(forms::TObject*, forms::Word& Key, forms::TShiftState) {
    if (Key != forms::VK_TAB && Key != forms::VK_RETURN) return;
    if (!cxGrid3->Focused() || DTVProduto->focused_column() != &Coluna("COMISSAO")) return;
    if (Q_Produtos.State() != data::DataSetState::Insert) return;
    Q_Produtos.Post();
    DTVProduto->append_record();
    DTVProduto->focus_column(&Coluna("CODIGO_PRODUTO"));
}

void TF_LiberacaoPrecoProduto::B_SairClick(forms::TObject* Sender) {
    PostaLinha();
    TF_Single_Form5::B_SairClick(Sender);
}

// Posts only while the row is being edited or inserted, so callers can use it without knowing the
// state. It runs before exit, reload, adding and deleting, so that a pending edit is not silently
// lost.
void TF_LiberacaoPrecoProduto::PostaLinha() {
    if (data::IsEditing(Q_Produtos.State())) Q_Produtos.Post();
}

// The row must be posted before Close, because closing throws away what is still pending.
// Reopening fires the open events, which bind the header as it stands now; header changes
// therefore reach the list only through a reopen.
void TF_LiberacaoPrecoProduto::Recarrega() {
    PostaLinha();
    Q_Produtos.Close();
    Q_Produtos.Open();
}

void TF_LiberacaoPrecoProduto::b_executeClick(forms::TObject*) { Recarrega(); }
void TF_LiberacaoPrecoProduto::dblEmpresaClick(forms::TObject*) { Recarrega(); }
// Reloads on each exit from the second date, even if the date did not change.
void TF_LiberacaoPrecoProduto::AdrockDateTimeEdit2Exit(forms::TObject*) { Recarrega(); }

// The weight is open to editing here only with the box clear and the company parameter at 1;
// ticking the box locks it whatever the parameter says.
void TF_LiberacaoPrecoProduto::CheckBox1Click(forms::TObject*) {
    Coluna("PESO_MINIMO_LIBERACAO").properties.read_only = CheckBox1->Checked() || LiberarPrecoAcordoQtdeNeg() != 1;
}

void TF_LiberacaoPrecoProduto::B_AdicionaClick(forms::TObject*) {
    // The menu entry and its shortcut also end up here, so the disabled button has to be honoured
    // in code.
    if (!B_Adiciona->Enabled()) return;
    PostaLinha();
    DTVProduto->append_record();
    if (cxGrid3->CanFocus()) cxGrid3->SetFocus();
}

// Three cases: a standard row is refused through the disabled button, a row still being inserted
// is just cancelled, and a stored one is deleted in the database by header and product sequence.
void TF_LiberacaoPrecoProduto::B_ExcluiClick(forms::TObject*) {
    if (!B_Exclui->Enabled() || Q_Produtos.IsEmpty()) return;
    if (forms::MessageDlg("Deseja excluir registro?", forms::mtConfirmation, forms::mbYesNo) != forms::mrYes) return;
    // A row not stored yet is deleted by dropping it: the row the cursor
    // falls on afterwards is not the one the user chose.
    if (Q_Produtos.State() == data::DataSetState::Insert) {
        Q_Produtos.Cancel();
        // Cancelling may leave the grid empty or on a standard row, so the buttons are worked out
        // again.
        EstadoBotoes();
        return;
    }
    PostaLinha();
    // The deletion bypasses the dataset, so the row stays in the grid until the reload that
    // follows.
    ExcluiLiberacoesProduto(Cabecalho(), Numero(Q_Produtos.FieldByName("SEQUENCIAL_PRODUTO")));
    Recarrega();
}

void TF_LiberacaoPrecoProduto::b_produtosClick(forms::TObject*) {
    {
        // The inner block destroys the dialog before the list is reloaded. The reload does not
        // depend on how the dialog was closed, since its changes may affect the rows shown here.
        forms::Owned<TF_LiberacaoPrecoProdutoPadrao> padrao = forms::CreateOwned<TF_LiberacaoPrecoProdutoPadrao>(this);
        F_LiberacaoPrecoProdutoPadrao = padrao.get();
        padrao->ShowModal();
    }
    Recarrega();
}

// ---------------------------------------------------------------- rows

void TF_LiberacaoPrecoProduto::Q_ProdutosBeforeOpen(data::TDataSet&) {
    BindProdutos(Q_Produtos, Cabecalho());
    Q_Parametros.Close();
    Q_Parametros.ParamByName("codigo_empresa").Value(dblEmpresa->KeyValue());
    Q_Parametros.Open();
}

// Until the header is ready, the grid and both buttons are off. Deleting also needs an open,
// non-empty dataset and a current row whose PADRAO is 0, so the state must be refreshed whenever
// the current row changes. The order of the conditions matters: the field is read only after the
// dataset is known to be active and not empty.
void TF_LiberacaoPrecoProduto::EstadoBotoes() {
    const bool pronto = Cabecalho().Pronto();
    B_Adiciona->SetEnabled(pronto);
    cxGrid3->SetEnabled(pronto);
    B_Exclui->SetEnabled(pronto && Q_Produtos.Active() && !Q_Produtos.IsEmpty() &&
                         Numero(Q_Produtos.FieldByName("PADRAO")) == 0);
}

// Sets what depends on the header and the company parameter, so it is redone at each reload.
void TF_LiberacaoPrecoProduto::Q_ProdutosAfterOpen(data::TDataSet& DataSet) {
    EstadoBotoes();
    for (const char* campo : {"PRECO_ANTERIOR", "PRECO_LIBERADO", "COMISSAO"})
        DataSet.FieldByName(campo).DisplayFormat = ",0.00";
    DataSet.FieldByName("PESO_MINIMO_LIBERACAO").DisplayFormat = ",0.000";
    const bool acordo = LiberarPrecoAcordoQtdeNeg() == 1;
    grid::Column& peso = Coluna("PESO_MINIMO_LIBERACAO");
    // Editable if the box is clear and the agreement is on, or if v_variacao_unidade_vendida is
    // not 0. With the box ticked and the agreement on, a variation of 0 gives read-only, while 1
    // gives editable.
    peso.properties.read_only = !((!CheckBox1->Checked() && acordo) || v_variacao_unidade_vendida != 0);
    // The same field serves two meanings: with variation 1 it is an expected quantity shown
    // without decimals, otherwise a minimum weight with three. The quantity case is tested first
    // and wins when both conditions hold.
    if (v_variacao_unidade_vendida == 1) {
        peso.caption = "Qtde Prevista";
        peso.display_format = ",0";
    } else if (!CheckBox1->Checked() && acordo) {
        peso.caption = "Peso Mínimo";
        peso.display_format = ",0.000";
    }
}

// Gives the flags a definite 0 instead of null; PADRAO at 0 also marks the new row as one that may
// be deleted here.
void TF_LiberacaoPrecoProduto::Q_ProdutosAfterInsert(data::TDataSet& DataSet) {
    for (const char* campo : {"PADRAO", "ALTERA_COMISSAO", "VENDA_LIBERADA"}) DataSet.FieldByName(campo).AsFloat(0);
}

void TF_LiberacaoPrecoProduto::Q_ProdutosAfterScroll(data::TDataSet&) {
    // The event is hooked in the constructor before MontaTela creates the buttons, so B_Exclui can
    // still be null here.
    if (B_Exclui != nullptr) EstadoBotoes();
}

// The header is read at the moment of the post, not when the row was loaded or begun. The row
// rules run on every post, whether it comes from the grid, from PostaLinha or from FormKeyUp.
void TF_LiberacaoPrecoProduto::Q_ProdutosBeforePost(data::TDataSet& DataSet) {
    const CabecalhoLiberacaoProduto cabecalho = Cabecalho();
    LinhaLiberacaoProduto linha{DataSet, cabecalho};
    kAntesDeGravarLinhaProduto.Run(linha);
}

// Fills the current row from the product code; the caller must already have put the row in edit.
// An unknown code returns false before any field is touched. On success the released price,
// commission and its switch go back to 0, so values typed for one product never carry over to
// another. CODIGO_PRODUTO is not written here: the cell or the caller supplies it.
bool TF_LiberacaoPrecoProduto::CarregaProdutoGrade(const std::string& codigo) {
    const std::optional<ProdutoDaLinha> produto = LeProdutoDaLinha(Cabecalho(), codigo);
    if (!produto) return false;
    Q_Produtos.FieldByName("DESCRICAO").AsString(produto->descricao);
    Q_Produtos.FieldByName("SEQUENCIAL_PRODUTO").AsFloat(produto->sequencial_produto);
    Q_Produtos.FieldByName("PRECO_ANTERIOR").AsFloat(produto->preco_anterior);
    for (const char* campo : {"PRECO_LIBERADO", "COMISSAO", "ALTERA_COMISSAO"}) Q_Produtos.FieldByName(campo).AsFloat(0);
    return true;
}

void TF_LiberacaoPrecoProduto::DTVProdutoCODIGO_PRODUTOPropertiesButtonClick() {
    const rtl::Variant escolhido =
        formularios::PesquisaGlobal5()(forms::LookupSearch{{SqlPesquisaProdutosNaoPadrao()}, 1, 2, kIniciado, true, ""});
    // Closing the search without a choice leaves the row untouched and out of edit.
    if (escolhido.is_clear()) return;
    Q_Produtos.Edit();
    // A picked code does not come from the cell editor, so it is written to the field here before
    // the rest of the row is loaded.
    Q_Produtos.FieldByName("CODIGO_PRODUTO").AsString(rtl::VarToStr(escolhido));
    CarregaProdutoGrade(rtl::VarToStr(escolhido));
}

}  // namespace aprovacoes
