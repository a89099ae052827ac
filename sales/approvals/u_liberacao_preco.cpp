/*
 * Lists one company's price releases and lets the user add, change, delete, sort and print them.
 * The company drop-down decides what is shown: choosing one sets the query parameter, opens the
 * list again and reloads that company's parameters. Editing is handed to a detail form that works
 * on the same MainTable, while the table's events here fill in a new record, format the prices and
 * run the rules before a record is stored. The form is mounted in two layers, the base class's
 * controls first and then the handlers.
 */
#include "sales/approvals/u_liberacao_preco.hpp"

#include <utility>

#include "core/forms/tela_declarada.hpp"
#include "core/shared/u_zavro.hpp"
#include "platform/data/field.hpp"
#include "platform/rtl/datetime.hpp"
#include "sales/approvals/liberacao_preco_regras.hpp"
#include "sales/approvals/u_liberacao_preco_detalhe.hpp"
#include "sales/approvals/u_liberacao_preco_produto.hpp"
#include "platform/forms/blocks/scopes.hpp"

namespace aprovacoes {

// Points to the form created last; the constructor sets it and the destructor clears it.
TF_LiberacaoPreco* F_LiberacaoPreco = nullptr;

namespace {

namespace c = campos_liberacao;

// The releases of :CODIGO_EMPRESA, wrapped so that the title sort can put
// its own ordering after the ORDER BY marker.
constexpr const char* kMainTable = R"SQL(SELECT /*PRG#295*/ * FROM (
SELECT L.CODIGO_CLIENTE,
       EC.CODIGO_ENTIDADE AS CODIGO_ENTIDADE_CLIENTE,
       EC.CPF_CNPJ AS CGC_CLIENTE,
       EC.FANTASIA AS "Cliente",
       EC.NOME AS RAZAO_SOCIAL_CLIENTE,
       L.SEQUENCIAL_PRODUTO,
       P.CODIGO_PRODUTO,
       P.DESCRICAO AS "Produto",
       L.CODIGO_REPRESENTANTE,
       ER.CODIGO_ENTIDADE AS CODIGO_ENTIDADE_REPRESENTANTE,
       ER.NOME AS RAZAO_SOCIAL_REPRESENTANTE,
       ER.FANTASIA AS "Representante",
       L.DATA_VENCIMENTO AS "Data",
       L.PRECO_ANTERIOR,
       L.PRECO_LIBERADO,
       L.ID_LIBERACAO_PRECO,
       L.CODIGO_EMPRESA,
       L.SEQUENCIAL_TABELA_PRECO,
       L.ALTERA_COMISSAO,
       T.NUMERO_TABELA AS "Número Tabela",
       T.DESCRICAO AS "Tabela Preço",
       L.SEQUENCIAL_CONDICAO_PAGAMENTO,
       L.COMISSAO,
       CP.CODIGO_CONDICAO_PAGAMENTO,
       CP.DESCRICAO AS "Condição Pagamento",
       L.USUARIO AS "Usuário Liberação",
       L.PRECO_CUSTO_ANTERIOR,
       L.PRECO_CUSTO_LIBERADO,
       L.ALTERA_PRECO_CUSTO,
       COALESCE(L.VENDA_LIBERADA, 1) AS VENDA_LIBERADA,
       L.LIBERADO_PRECO_FORA_ALCADA,
       L.PESO_MINIMO_LIBERACAO,
       COALESCE(T.VARIACAO_UNIDADE_VENDIDA, 0) AS VARIACAO_UNIDADE_VENDIDA,
       L.REDE,
       L.SEQUENCIAL_ITEM_PEDIDO
  FROM ZAVRO_VEN.LIBERACAO_PRECO L
  JOIN ZAVRO_VEN.TABELA_PRECO T ON T.SEQUENCIAL_TABELA_PRECO = L.SEQUENCIAL_TABELA_PRECO
  JOIN ZAVRO_FIN.CLIENTE C ON C.CODIGO_CLIENTE = L.CODIGO_CLIENTE
  JOIN ZAVRO_FIN.REPRESENTANTE R ON R.CODIGO_REPRESENTANTE = L.CODIGO_REPRESENTANTE
  JOIN ZAVRO_VEN.ENTIDADE EC ON EC.ID_ENTIDADE = C.ID_ENTIDADE
  JOIN ZAVRO_VEN.ENTIDADE ER ON ER.ID_ENTIDADE = R.ID_ENTIDADE
  JOIN ZAVRO_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = L.SEQUENCIAL_PRODUTO
  LEFT JOIN ZAVRO_VEN.CONDICAO_PAGAMENTO CP ON CP.SEQUENCIAL_CONDICAO_PAGAMENTO = L.SEQUENCIAL_CONDICAO_PAGAMENTO
 WHERE L.CODIGO_EMPRESA = CAST(:CODIGO_EMPRESA AS numeric)) LIBERACOES
/* Clausula WHERE */
/* Clausula ORDER BY */
ORDER BY "Data" DESC, ID_LIBERACAO_PRECO DESC)SQL";

// Each parameter takes its value from the field of the same name in kMainTable, hence :Data for
// DATA_VENCIMENTO, which the list selects under that alias. A column added here must also be
// selected there.
constexpr const char* kInsert = R"SQL(INSERT /*PRG#295*/ INTO ZAVRO_VEN.LIBERACAO_PRECO
  (ID_LIBERACAO_PRECO, CODIGO_CLIENTE, CODIGO_EMPRESA, CODIGO_REPRESENTANTE, SEQUENCIAL_TABELA_PRECO,
   SEQUENCIAL_CONDICAO_PAGAMENTO, SEQUENCIAL_PRODUTO, PRECO_ANTERIOR, PRECO_LIBERADO, DATA_VENCIMENTO, COMISSAO,
   ALTERA_COMISSAO, PRECO_CUSTO_ANTERIOR, PRECO_CUSTO_LIBERADO, ALTERA_PRECO_CUSTO, VENDA_LIBERADA,
   LIBERADO_PRECO_FORA_ALCADA, PESO_MINIMO_LIBERACAO, REDE, SEQUENCIAL_ITEM_PEDIDO)
VALUES
  (:ID_LIBERACAO_PRECO, :CODIGO_CLIENTE, :CODIGO_EMPRESA, :CODIGO_REPRESENTANTE, :SEQUENCIAL_TABELA_PRECO,
   :SEQUENCIAL_CONDICAO_PAGAMENTO, :SEQUENCIAL_PRODUTO, :PRECO_ANTERIOR, :PRECO_LIBERADO, :Data, :COMISSAO,
   :ALTERA_COMISSAO, :PRECO_CUSTO_ANTERIOR, :PRECO_CUSTO_LIBERADO, :ALTERA_PRECO_CUSTO, :VENDA_LIBERADA,
   :LIBERADO_PRECO_FORA_ALCADA, :PESO_MINIMO_LIBERACAO, :REDE, :SEQUENCIAL_ITEM_PEDIDO))SQL";

// Client, representative, table, condition, product, date and previous
// prices of a stored release never change.
constexpr const char* kModify = R"SQL(UPDATE /*PRG#295*/ ZAVRO_VEN.LIBERACAO_PRECO
   SET PRECO_LIBERADO = :PRECO_LIBERADO,
       PRECO_CUSTO_LIBERADO = :PRECO_CUSTO_LIBERADO,
       ALTERA_PRECO_CUSTO = :ALTERA_PRECO_CUSTO,
       ALTERA_COMISSAO = :ALTERA_COMISSAO,
       COMISSAO = :COMISSAO,
       VENDA_LIBERADA = :VENDA_LIBERADA,
       LIBERADO_PRECO_FORA_ALCADA = :LIBERADO_PRECO_FORA_ALCADA,
       PESO_MINIMO_LIBERACAO = :PESO_MINIMO_LIBERACAO,
       REDE = :REDE
 WHERE ID_LIBERACAO_PRECO = :OLD_ID_LIBERACAO_PRECO)SQL";

// The OLD_ prefix asks for the key as it was read from the database, so the stored row is found
// whatever the record holds now.
constexpr const char* kDelete =
    "DELETE /*PRG#295*/ FROM ZAVRO_VEN.LIBERACAO_PRECO WHERE ID_LIBERACAO_PRECO = :OLD_ID_LIBERACAO_PRECO";

// to_char with '09' pads to two digits and puts a space for the sign in front, so company 5 reads
// "( 05) " and then its name. Because the text starts with the padded code, sorting by it sorts by
// code; a code above 99 does not fit the pattern and shows as ##.
constexpr const char* kEmpresa = R"SQL(SELECT E.CODIGO_EMPRESA,
       CAST(concat('(', to_char(E.CODIGO_EMPRESA, '09'), ') ', E.RAZAO_SOCIAL) AS varchar) AS RAZAO_SOCIAL
  FROM ZAVRO.EMPRESAS_PERMITIDAS E
 ORDER BY 2)SQL";

// Opened by AbreParametros for the chosen company; a company without a row here is handled where
// the value is read.
constexpr const char* kParametros = R"SQL(SELECT utiliza_ordem_carregamento, consulta_sintegra,
       consulta_sintegra_marchant, utiliza_frete_pedido, dias_maximo_entrega, tabela_preco_descentralizada,
       filtro_digitacao_pedido
  FROM ZAVRO_VEN.PARAMETROS
 WHERE codigo_empresa = CAST(:codigo_empresa AS numeric))SQL";

// The newest release of the company whose table is not cancelled lends its
// header to a new release under billing method "METODO_C".
constexpr const char* kUltimaLiberacao = R"SQL(SELECT /*PRG#295*/ L.CODIGO_REPRESENTANTE, L.CODIGO_CLIENTE,
       L.SEQUENCIAL_TABELA_PRECO, L.SEQUENCIAL_CONDICAO_PAGAMENTO,
       ER.CODIGO_ENTIDADE AS CODIGO_ENTIDADE_REPRESENTANTE, ER.FANTASIA AS "Representante",
       EC.CODIGO_ENTIDADE AS CODIGO_ENTIDADE_CLIENTE, EC.FANTASIA AS "Cliente",
       T.NUMERO_TABELA AS "Número Tabela", T.DESCRICAO AS "Tabela Preço",
       CP.DESCRICAO AS "Condição Pagamento", CP.CODIGO_CONDICAO_PAGAMENTO
  FROM ZAVRO_VEN.LIBERACAO_PRECO L
  JOIN ZAVRO_VEN.TABELA_PRECO T ON T.SEQUENCIAL_TABELA_PRECO = L.SEQUENCIAL_TABELA_PRECO
  JOIN ZAVRO_FIN.CLIENTE C ON C.CODIGO_CLIENTE = L.CODIGO_CLIENTE
  JOIN ZAVRO_FIN.REPRESENTANTE R ON R.CODIGO_REPRESENTANTE = L.CODIGO_REPRESENTANTE
  JOIN ZAVRO_VEN.ENTIDADE EC ON EC.ID_ENTIDADE = C.ID_ENTIDADE
  JOIN ZAVRO_VEN.ENTIDADE ER ON ER.ID_ENTIDADE = R.ID_ENTIDADE
  LEFT JOIN ZAVRO_VEN.CONDICAO_PAGAMENTO CP ON CP.SEQUENCIAL_CONDICAO_PAGAMENTO = L.SEQUENCIAL_CONDICAO_PAGAMENTO
 WHERE L.CODIGO_EMPRESA = CAST(:CODIGO_EMPRESA AS numeric)
   AND COALESCE(T.CANCELADO, 0) <> 1
 ORDER BY L.DATA_VENCIMENTO DESC, L.ID_LIBERACAO_PRECO DESC
 LIMIT 1)SQL";

// The controls of the base class, mounted by its own constructor before the derived form adds
// handlers. Captions with three texts give Portuguese, Spanish and English, in that order.
const forms::layout::Screen& DeclaracaoBase() {
    using namespace forms::layout;
    using T = TCF_LiberacaoPreco;
    static const Screen tela{
        .form = {.name = "CF_LiberacaoPreco",
                 .caption = {"Liberação de Preço", "Liberación de Precio", "Price Release"},
                 .at = {0, 0, 760, 460}},
        .items = {
            {.is = Member(&T::Panel1), .name = "Panel1", .at = {0, 0, 760, 41}, .align = forms::alTop},
            {.is = Member(&T::Label1), .name = "Label1", .parent = "Panel1", .at = {8, 14, 52, 13},
             .caption = {"Empresa", "Empresa", "Company"}},
            {.is = Member(&T::DBLookupComboBox1), .name = "DBLookupComboBox1", .parent = "Panel1",
             .at = {64, 10, 360, 21}, .tab = 0},
            {.is = Member(&T::DBGrid1), .name = "DBGrid1", .align = forms::alClient, .tab = 1,
             .source = "DS_MainTable",
             .set = Set<forms::TDBGrid>([](forms::TDBGrid& g) {
                 // Changes go through the detail form, not through the cells.
                 g.ReadOnly = true;
                 g.AddColumn("Data", "Data").Width = 80;
                 g.AddColumn("Cliente", "Cliente").Width = 160;
                 g.AddColumn("Produto", "Produto").Width = 200;
                 g.AddColumn(c::kPrecoAnterior, "Anterior").Width = 80;
                 g.AddColumn(c::kPrecoLiberado, "Liberado").Width = 80;
                 g.AddColumn("Representante", "Representante").Width = 140;
             })},
        }};
    return tela;
}

// The second layer: the Inherited entries attach events to controls that the base constructors
// have already made, and only Panel2 and its button are new.
const forms::layout::Screen& Declaracao() {
    using namespace forms::layout;
    using enum Event;
    static const Screen tela{
        .form = {.name = "F_LiberacaoPreco", .on = {{Create, "FormCreate"}, {Show, "FormShow"}, {Destroy, "FormDestroy"}}},
        .items = {
            {.is = Inherited(), .name = "B_Novo", .on = {{Click, "B_NovoClick"}}},
            {.is = Inherited(), .name = "B_Altera", .on = {{Click, "B_NovoClick"}}},
            {.is = Inherited(), .name = "B_Exclui", .on = {{Click, "B_NovoClick"}}},
            {.is = Inherited(), .name = "B_Localiza", .on = {{Click, "B_LocalizaClick"}}},
            {.is = Inherited(), .name = "B_Print", .on = {{Click, "B_PrintClick"}}},
            {.is = Inherited(), .name = "DBGrid1", .on = {{DblClick, "B_NovoClick"}, {TitleClick, "DBGrid1TitleClick"}}},
            {.is = Member(&TF_LiberacaoPreco::Panel2), .name = "Panel2", .at = {0, 420, 760, 34},
             .align = forms::alBottom},
            {.is = Member(&TF_LiberacaoPreco::SpeedButton1), .name = "SpeedButton1", .parent = "Panel2",
             .at = {8, 4, 160, 26}, .caption = {"Planilha de Liberação", "Planilla de Liberación", "Release Sheet"},
             .on = {{Click, "SpeedButton1Click"}}},
        }};
    return tela;
}

// B_NovoClick stands behind the New, Change and Delete buttons and the double click on the grid;
// it tells them apart by Sender.
const forms::layout::Methods<TF_LiberacaoPreco>& Metodos() {
    using T = TF_LiberacaoPreco;
    static const forms::layout::Methods<T> metodos{
        {"FormCreate", &T::FormCreate},         {"FormShow", &T::FormShow},
        {"FormDestroy", &T::FormDestroy},       {"B_NovoClick", &T::B_NovoClick},
        {"B_LocalizaClick", &T::B_LocalizaClick}, {"B_PrintClick", &T::B_PrintClick},
        {"DBGrid1TitleClick", &T::DBGrid1TitleClick}, {"SpeedButton1Click", &T::SpeedButton1Click},
    };
    return metodos;
}

}  // namespace

// The method table is empty because DeclaracaoBase names no handlers. The last argument ties the
// name "DS_MainTable", used as the grid's source, to the actual data source.
TCF_LiberacaoPreco::TCF_LiberacaoPreco(forms::TComponent* owner) : formularios::TF_EntryGrid5(owner) {
    formularios::MontaTela(*this, DeclaracaoBase(), forms::layout::Methods<TCF_LiberacaoPreco>{},
                           {{"DS_MainTable", &DS_MainTable}});
    // DBGrid1 exists only after mounting, so the grid that the base class works with can be set no
    // earlier.
    Grid = DBGrid1;
}

TF_LiberacaoPreco::TF_LiberacaoPreco(forms::TComponent* owner) : TCF_LiberacaoPreco(owner) {
    // The SELECT fills the list; the other three statements write a record's insert, change or
    // deletion back, since a query over joined tables cannot be updated by itself.
    MainTable.SQL.SetText(kMainTable);
    UPD_MainTable.InsertSQL.SetText(kInsert);
    UPD_MainTable.ModifySQL.SetText(kModify);
    UPD_MainTable.DeleteSQL.SetText(kDelete);
    Q_Empresa.Name = "Q_Empresa";
    Q_Empresa.DatabaseName = "Data_Base";
    Q_Empresa.SQL.SetText(kEmpresa);
    DS_Empresa.SetDataSet(&Q_Empresa);
    Q_Parametros.Name = "Q_Parametros";
    Q_Parametros.DatabaseName = "Data_Base";
    Q_Parametros.SQL.SetText(kParametros);

    // These handlers capture this form and stay on the table until they are replaced or cleared.
    MainTable.AfterOpen = [this](data::TDataSet& ds) { MainTableAfterOpen(ds); };
    MainTable.AfterInsert = [this](data::TDataSet& ds) { MainTableAfterInsert(ds); };
    MainTable.BeforePost = [this](data::TDataSet& ds) { MainTableBeforePost(ds); };

    formularios::MontaTela(*this, Declaracao(), Metodos());
    // The drop-down shows the company's text but holds its code, which is why FormShow can select
    // a company by code.
    DBLookupComboBox1->KeyField = "CODIGO_EMPRESA";
    DBLookupComboBox1->ListField = "RAZAO_SOCIAL";
    DBLookupComboBox1->SetListSource(&DS_Empresa);
    DBLookupComboBox1->OnCloseUp = [this](forms::TObject* s) { DBLookupComboBox1CloseUp(s); };
    F_LiberacaoPreco = this;
}

TF_LiberacaoPreco::~TF_LiberacaoPreco() {
    // Cleared only if it still points here: if a second form was created meanwhile, the pointer
    // belongs to that one.
    if (F_LiberacaoPreco == this) F_LiberacaoPreco = nullptr;
    // The handlers use members of this form, so an insert or post during the teardown must no
    // longer reach them.
    MainTable.AfterInsert = nullptr;
    MainTable.BeforePost = nullptr;
}

// Reads the row on which Q_Empresa stands, not the drop-down itself, so a change of company counts
// once the query has moved to it. Gives 0 while the query is closed or has no rows, before a field
// is touched.
double TF_LiberacaoPreco::EmpresaSelecionada() const {
    if (!Q_Empresa.Active() || Q_Empresa.IsEmpty()) return 0;
    return Q_Empresa.FieldByName("CODIGO_EMPRESA").AsFloat();
}

// A closed query, a company without parameters and a null value all give 0, so callers need no
// null test of their own.
double TF_LiberacaoPreco::TabelaPrecoDescentralizada() const {
    if (!Q_Parametros.Active() || Q_Parametros.IsEmpty()) return 0;
    const data::TField& campo = Q_Parametros.FieldByName("tabela_preco_descentralizada");
    return campo.IsNull() ? 0 : campo.AsFloat();
}

// An open query keeps the rows of its old parameter, so it is closed, given the selected company
// and opened again.
void TF_LiberacaoPreco::AbreParametros() {
    Q_Parametros.Close();
    Q_Parametros.ParamByName("codigo_empresa").AsFloat(EmpresaSelecionada());
    Q_Parametros.Open();
}

// ---------------------------------------------------------------- form events

void TF_LiberacaoPreco::FormCreate(forms::TObject* Sender) {
    TF_EntryGrid5::FormCreate(Sender);
    // One detail form serves the whole life of the list. The buttons use it without a null test,
    // so it has to exist before the first click.
    F_LiberacaoPrecoDetalhe = forms::Create<TF_LiberacaoPrecoDetalhe>(this);
    // Must come before AbreParametros, which takes the company from this query and would otherwise
    // ask for company 0.
    Q_Empresa.Open();
    AbreParametros();
}

void TF_LiberacaoPreco::FormShow(forms::TObject* Sender) {
    // The list is opened by the company step below, on its company.
    MainTable.ParamByName("CODIGO_EMPRESA").AsFloat(EmpresaSelecionada());
    TF_EntryGrid5::FormShow(Sender);
    // Selects the session's company first, so that the search on the next line loads that
    // company's releases rather than those of the first company in the list.
    DBLookupComboBox1->SetKeyValue(U_ZAVRO::EmpresaAtual());
    B_Localiza->Click();
    // The kit keeps no active control on a hidden form: the drop-down takes
    // the focus once the list shows.
    if (DBLookupComboBox1->CanFocus()) DBLookupComboBox1->SetFocus();
}

void TF_LiberacaoPreco::FormDestroy(forms::TObject* Sender) {
    TF_EntryGrid5::FormDestroy(Sender);
    // The pointer becomes null before the detail form is freed, so code that runs during the
    // release and tests it, as MainTableBeforePost does, does not use a form that is going away.
    if (F_LiberacaoPrecoDetalhe != nullptr) std::exchange(F_LiberacaoPrecoDetalhe, nullptr)->Free();
}

// ---------------------------------------------------------------- buttons

void TF_LiberacaoPreco::B_LocalizaClick(forms::TObject* Sender) {
    TF_EntryGrid5::B_LocalizaClick(Sender);
    // The list must be closed before the new company is set, because an open query goes on showing
    // the rows of the old one.
    MainTable.Close();
    // Preparing is needed once; later searches change only the parameter's value, and the flag
    // stays set while the table is closed and opened.
    if (!main_table_preparada_) {
        MainTable.Prepare();
        main_table_preparada_ = true;
    }
    MainTable.ParamByName("CODIGO_EMPRESA").AsFloat(EmpresaSelecionada());
    MainTable.Open();
    // Keeps the parameters on the same company as the list, since MainTableBeforePost passes one
    // of them to the rules.
    AbreParametros();
}

// Closing the drop-down reloads the list even when the same company was picked again.
void TF_LiberacaoPreco::DBLookupComboBox1CloseUp(forms::TObject* Sender) { B_LocalizaClick(Sender); }

void TF_LiberacaoPreco::B_NovoClick(forms::TObject* Sender) {
    // The action follows from who sent the event: New inserts, Change or a double click on the
    // grid edits, and Delete removes only while its button is enabled. Another Sender does
    // nothing, so a new button sharing this handler needs its own branch.
    if (Sender == B_Novo)
        F_LiberacaoPrecoDetalhe->NovoRegistro(MainTable);
    else if (Sender == B_Altera || Sender == DBGrid1)
        F_LiberacaoPrecoDetalhe->AlteraRegistro(MainTable);
    else if (Sender == B_Exclui && B_Exclui->Enabled())
        F_LiberacaoPrecoDetalhe->ExcluiRegistro(MainTable, true, 0);
}

void TF_LiberacaoPreco::B_PrintClick(forms::TObject* Sender) {
    // Points the base class at this list again before it prints, whatever Grid was set to in
    // between.
    Grid = DBGrid1;
    TF_EntryGrid5::B_PrintClick(Sender);
}

void TF_LiberacaoPreco::SpeedButton1Click(forms::TObject*) {
    {
        // The inner block releases the sheet before the list is loaded again.
        forms::Owned<TF_LiberacaoPrecoProduto> planilha = forms::CreateOwned<TF_LiberacaoPrecoProduto>(this);
        planilha->ShowModal();
    }
    // The sheet works apart from this table, so the list is read again to show what may have been
    // stored there. The company parameter keeps its value.
    MainTable.Close();
    MainTable.Open();
}

// Sorting is left to CliqueTitulo. As kMainTable wraps its SELECT, aliases such as "Cliente" are
// ordinary columns of the outer query and an ordering can name them.
void TF_LiberacaoPreco::DBGrid1TitleClick(forms::TObject* Sender, const forms::TColumn& Column) {
    CliqueTitulo(Sender, Column);
}

// ---------------------------------------------------------------- main table

void TF_LiberacaoPreco::MainTableAfterInsert(data::TDataSet& DataSet) {
    // The key is drawn when the record is begun, not when it is stored, so a cancelled insert
    // leaves a gap in the numbers.
    DataSet.FieldByName("ID_LIBERACAO_PRECO").AsFloat(U_ZAVRO::ProximoSequencial("ZAVRO_VEN.SQ_LIBERACAO_PRECO"));
    DataSet.FieldByName("CODIGO_EMPRESA").AsFloat(EmpresaSelecionada());
    // Takes the server's day, not the workstation's, and drops the time: 14:35 becomes midnight of
    // the same day.
    DataSet.FieldByName("Data").AsDateTime(rtl::DateOf(U_ZAVRO::DataHoraServidor()));
    // The flags start at 0 instead of null. For VENDA_LIBERADA this makes a difference, since
    // kMainTable reads a null as 1.
    for (const char* nome : {"ALTERA_COMISSAO", "ALTERA_PRECO_CUSTO", "VENDA_LIBERADA", "REDE"})
        DataSet.FieldByName(nome).AsFloat(0);
    DataSet.FieldByName(c::kUsuario).AsString(U_ZAVRO::UsuarioAtual());
    // Under other billing methods the new record stays without client, representative, table and
    // condition for the user to fill in.
    if (rtl::VarToStr(U_ZAVRO::LeConfiguracao("calculo_faturamento")) != "METODO_C") return;
    data::TQuery ultima;
    ultima.SQL.SetText(kUltimaLiberacao);
    ultima.ParamByName("CODIGO_EMPRESA").AsFloat(EmpresaSelecionada());
    ultima.Open();
    // A company with no earlier release on a valid table has nothing to lend, and the record keeps
    // only the values set above.
    if (ultima.IsEmpty()) return;
    // Copies by field name, so each column of kUltimaLiberacao must also be a field of kMainTable.
    // Codes and descriptions travel together, which lets the screen show the names at once;
    // product and prices are not in that query and stay open.
    for (int i = 0; i < ultima.FieldCount(); ++i) {
        const data::TField& origem = ultima.Fields(i);
        DataSet.FieldByName(origem.FieldName()).Value(origem.Value());
    }
}

void TF_LiberacaoPreco::MainTableAfterOpen(data::TDataSet& DataSet) {
    TF_EntryGrid5::MainTableAfterOpen(DataSet);
    // Set after opening, when the fields are there to be formatted. Prices get four decimals and
    // the commission two: 1234.5 shows as 1,234.5000 as a price, and 2.5 as 2.50 as a commission,
    // with the separators of the locale.
    for (const char* nome : {c::kPrecoAnterior, c::kPrecoLiberado, "PRECO_CUSTO_ANTERIOR", "PRECO_CUSTO_LIBERADO"})
        DataSet.FieldByName(nome).DisplayFormat = "##,###,##0.0000";
    DataSet.FieldByName("COMISSAO").DisplayFormat = "##,###,##0.00";
}

// Runs for inserts and changes alike, before anything is written; an exception that leaves this
// handler keeps the record from being stored.
void TF_LiberacaoPreco::MainTableBeforePost(data::TDataSet& DataSet) {
    RegistroLiberacao registro{DataSet, TabelaPrecoDescentralizada()};
    // The record can be posted while no detail form exists; the rules then run without its two
    // edit boxes, so they must not count on having them.
    if (F_LiberacaoPrecoDetalhe != nullptr) {
        registro.edit_produto = F_LiberacaoPrecoDetalhe->DBEdit2;
        registro.edit_preco_liberado = F_LiberacaoPrecoDetalhe->DBEdit4;
    }
    kAntesDeGravarLiberacao.Run(registro);
}

}  // namespace aprovacoes
