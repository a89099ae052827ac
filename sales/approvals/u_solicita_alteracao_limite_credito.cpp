/*
 * Lists credit-limit requests for a client and period and passes the current one to an editor form
 * bound to the same query. The constructor sets the query's statements, builds the controls from a
 * declaration and attaches the client lookup; form creation then makes the editor over
 * DS_MainTable, and showing the form runs the query before the permission check. List and editor
 * share one current record, so the editor works on the row where the list's cursor stands. The
 * free function at the end uses the same pair without showing the list, to file a request for a
 * given client.
 */
#include "sales/approvals/u_solicita_alteracao_limite_credito.hpp"

#include "core/forms/campo_pesquisa.hpp"
#include "core/forms/tela_declarada.hpp"
#include "core/shared/u_zavro.hpp"
#include "platform/data/field.hpp"
#include "platform/forms/application.hpp"
#include "platform/forms/blocks/scopes.hpp"
#include "platform/rtl/datetime.hpp"
#include "sales/approvals/u_solicita_alteracao_limite_credito_detalhe.hpp"
#include "sales/approvals/u_solicita_alteracao_limite_credito_regras.hpp"
#include "sales/approvals/u_solicita_alteracao_limite_credito_sql.hpp"

namespace aprovacoes {

// The destructor resets this when it points to the instance being destroyed, so it never outlives
// that form.
TF_Solicita_Alteracao_Limite_Credito* F_Solicita_Alteracao_Limite_Credito = nullptr;

namespace {

using T = TF_Solicita_Alteracao_Limite_Credito;

// Shared by the grid columns and the dataset fields, so an amount reads alike wherever it is
// bound. The zeros force one integer digit and two decimals: 0 shows as a zero with two decimals,
// not as a blank.
constexpr const char* kFormatoValor = "###,###,##0.00";
constexpr const char* kTodos = "< Todos >";

// The filter on top (client and period), the requests below.
const forms::layout::Screen& Declaracao() {
    using namespace forms::layout;
    using enum Event;
    // Built on the first call and reused by later instances. That works because it holds only
    // names and pointers to members, nothing that belongs to one form. Inherited() entries adjust
    // controls the base class already has, while Member() entries fill the pointers declared in
    // this class.
    static const Screen tela{
        .form = {.name = "F_Solicita_Alteracao_Limite_Credito",
                 .caption = {"Solicitação de Limite de Crédito", "Solicitud de Límite de Crédito",
                             "Credit Limit Request"},
                 .at = {0, 0, 900, 520},
                 .on = {{Create, "FormCreate"}, {Show, "FormShow"}, {Close, "FormClose"}, {Destroy, "FormDestroy"}}},
        .items =
            {
                {.is = Inherited(), .name = "B_Novo", .on = {{Click, "B_NovoClick"}}},
                {.is = Inherited(), .name = "B_Altera", .on = {{Click, "B_AlteraClick"}}},
                {.is = Inherited(), .name = "B_Exclui", .on = {{Click, "B_ExcluiClick"}}},
                {.is = Inherited(), .name = "B_Localiza", .on = {{Click, "B_LocalizaClick"}}},
                {.is = Inherited(), .name = "B_Filtro", .visible = false},
                {.is = Inherited(), .name = "Filtro1", .visible = false},
                {.is = Member(&T::Localiza1), .name = "Localiza1", .parent = "PopupMenu1",
                 .caption = {"&Localiza", "&Localiza", "&Locate"}, .shortcut = "F9",
                 .on = {{Click, "B_LocalizaClick"}}},
                {.is = Member(&T::pnFiltro), .name = "pnFiltro", .at = {0, 0, 900, 60}, .align = forms::alTop},
                {.is = Member(&T::lbTituloCliente), .name = "lbTituloCliente", .parent = "pnFiltro",
                 .at = {8, 8, 60, 13}, .caption = {"Cliente", "Cliente", "Customer"}},
                {.is = Member(&T::edtCliente), .name = "edtCliente", .parent = "pnFiltro", .at = {8, 26, 80, 21},
                 .tab = 0, .caption = {"0"}},
                {.is = Member(&T::B_ClienteSolicitaLimite), .name = "B_ClienteSolicitaLimite", .parent = "pnFiltro",
                 .at = {90, 26, 21, 21}, .caption = {"..."}, .hint = {"Pesquisa cliente", "Busca cliente", "Looks the customer up"}},
                {.is = Member(&T::lbCliente), .name = "lbCliente", .parent = "pnFiltro", .at = {116, 30, 340, 13},
                 .caption = {kTodos}},
                {.is = Member(&T::lbPeriodo), .name = "lbPeriodo", .parent = "pnFiltro", .at = {470, 8, 60, 13},
                 .caption = {"Período", "Período", "Period"}},
                {.is = Member(&T::DataInicio), .name = "DataInicio", .parent = "pnFiltro", .at = {470, 26, 100, 21},
                 .tab = 1},
                {.is = Member(&T::lbAte), .name = "lbAte", .parent = "pnFiltro", .at = {576, 30, 20, 13},
                 .caption = {"até", "hasta", "to"}},
                {.is = Member(&T::DataFinal), .name = "DataFinal", .parent = "pnFiltro", .at = {600, 26, 100, 21},
                 .tab = 2},
                {.is = Member(&T::gridManutencaoCredito), .name = "gridManutencaoCredito", .align = forms::alClient,
                 .tab = 3},
            },
        .translation = {.is = Member(&T::siLang_F_Solicita_Alteracao_Limite_Credito),
                        .name = "siLang_F_Solicita_Alteracao_Limite_Credito"}};
    return tela;
}

// Resolves the handler names written in Declaracao() to member functions. A handler named there
// needs an entry here with exactly the same text.
const forms::layout::Methods<T>& Metodos() {
    static const forms::layout::Methods<T> metodos{
        {"FormCreate", &T::FormCreate},         {"FormShow", &T::FormShow},
        {"FormClose", &T::FormClose},           {"FormDestroy", &T::FormDestroy},
        {"B_NovoClick", &T::B_NovoClick},       {"B_AlteraClick", &T::B_AlteraClick},
        {"B_ExcluiClick", &T::B_ExcluiClick},   {"B_LocalizaClick", &T::B_LocalizaClick},
    };
    return metodos;
}

// The values double as band indexes in the grid: bSolicitacao is 0 and bAprovacao is 1, the order
// in which MontaGrade adds the bands. Reordering one side without the other would put columns
// under the wrong heading.
enum Banda : int { bSolicitacao, bAprovacao };

// One grid column. The name is only a suffix that MontaGrade appends to the view's name, so it
// must be unique in the table, while titles may repeat.
struct ColunaGrade {
    Banda banda;
    const char* nome;
    const char* campo;
    forms::layout::Texts titulo;
    const char* formato;
    int largura;
};

// Listed in the order the columns are added. "Valor", "Data" and "Usuário" occur once in each
// band, and the band heading tells them apart. Origin and situation show the query's readable
// columns, ORIGEM_SOLICITACAO and INFO_SITUACAO, not the codes that MainTableAfterInsert writes
// into ORIGEM and SITUACAO.
const ColunaGrade kColunas[] = {
    {bSolicitacao, "ID", "ID_LIMITE_SOLICITACAO", {"ID"}, "", 50},
    {bSolicitacao, "Origem", "ORIGEM_SOLICITACAO", {"Origem", "Origen", "Origin"}, "", 110},
    {bSolicitacao, "CodigoCliente", "CODIGO_CLIENTE", {"Código Cliente", "Código Cliente", "Customer Code"}, "", 95},
    {bSolicitacao, "RazaoSocial", "RAZAO_SOCIAL", {"Razão Social", "Razón Social", "Company Name"}, "", 200},
    {bSolicitacao, "Data", "DATA", {"Data", "Fecha", "Date"}, "dd/mm/yyyy hh:nn", 120},
    {bSolicitacao, "Usuario", "USUARIO", {"Usuário", "Usuario", "User"}, "", 90},
    {bSolicitacao, "Motivo", "MOTIVO", {"Motivo", "Motivo", "Reason"}, "", 200},
    {bSolicitacao, "ValorSolicitado", "VALOR_SOLICITADO", {"Valor", "Valor", "Value"}, kFormatoValor, 90},
    {bAprovacao, "ValorAprovado", "VALOR_APROVADO", {"Valor", "Valor", "Value"}, kFormatoValor, 90},
    {bAprovacao, "DataAprovacao", "DATA_APROVACAO", {"Data", "Fecha", "Date"}, "dd/mm/yyyy hh:nn", 120},
    {bAprovacao, "UsuarioAprovacao", "USUARIO_APROVACAO", {"Usuário", "Usuario", "User"}, "", 90},
    {bAprovacao, "Situacao", "INFO_SITUACAO", {"Situação", "Situación", "Situation"}, "", 90},
};

}  // namespace

TF_Solicita_Alteracao_Limite_Credito::TF_Solicita_Alteracao_Limite_Credito(forms::TComponent* owner)
    : TF_EntryGrid5(owner) {
    MainTable.SQL.SetText(sql_limite_credito::ListaSolicitacoes());
    // The select only reads; rows changed in the cached updates reach the database through these
    // three statements. A new editable column therefore has to be added to them as well as to the
    // select.
    UPD_MainTable.InsertSQL.SetText(sql_limite_credito::InsereSolicitacao());
    UPD_MainTable.ModifySQL.SetText(sql_limite_credito::AlteraSolicitacao());
    UPD_MainTable.DeleteSQL.SetText(sql_limite_credito::ExcluiSolicitacao());
    MainTable.AfterInsert = [this](data::TDataSet& ds) { MainTableAfterInsert(ds); };
    MainTable.AfterOpen = [this](data::TDataSet& ds) { MainTableAfterOpen(ds); };
    Q_PermissaoCredito.Name = "Q_PermissaoCredito";
    Q_PermissaoCredito.DatabaseName = "Data_Base";
    Q_PermissaoCredito.SQL.SetText(sql_limite_credito::PermissaoCredito());

    // The control pointers are null until this call creates the controls. MontaGrade needs the
    // grid and the lookup below needs the edit, button and label, so both must come later.
    formularios::MontaTela(*this, Declaracao(), Metodos());
    MontaGrade();

    ClienteFiltro.Attach(
        {.name = "ClienteFiltro",
         .code = edtCliente,
         .button = B_ClienteSolicitaLimite,
         .dialog = formularios::PesquisaGlobal5(),
         .search = [] { return forms::LookupSearch{{sql_limite_credito::PesquisaClientes()}, 1, 2, 3}; },
         .describe =
             [](const std::string& codigo) {
                 const std::optional<double> cliente = CodigoClienteFiltro(codigo);
                 if (!cliente) return forms::BoundSql{"SELECT NULL FROM dual WHERE false"};
                 if (*cliente == 0) return forms::BoundSql{"SELECT CAST(:TODOS AS varchar) FROM dual", {{"TODOS", kTodos}}};
                 return forms::BoundSql{
                     "SELECT RAZAO_SOCIAL FROM ZAVRO_FIN.CLIENTE WHERE CODIGO_CLIENTE = CAST(:CODIGO AS numeric)",
                     {{"CODIGO", *cliente}}};
             },
         .description = lbCliente,
         .not_found =
             [this](const std::string&) {
                 // The reset is chained to the warning, so the rejected code is still in the edit
                 // while the message is up. Afterwards edit and label both stand as for an empty
                 // filter.
                 return forms::rules::Warning("Cliente não Cadastrado no Sistema!").Then([this] {
                     edtCliente->SetText("");
                     lbCliente->SetCaption(kTodos);
                 });
             },
         .empty =
             [this] {
                 lbCliente->SetCaption(kTodos);
                 return forms::rules::GoOn();
             }});
}

TF_Solicita_Alteracao_Limite_Credito::~TF_Solicita_Alteracao_Limite_Credito() {
    MainTable.AfterInsert = nullptr;
    // Another instance may have taken the global meanwhile, so it is cleared only when it still
    // refers to this one.
    if (F_Solicita_Alteracao_Limite_Credito == this) F_Solicita_Alteracao_Limite_Credito = nullptr;
}

// Builds the banded view from kColunas. It runs once, from the constructor, after the grid control
// exists.
void TF_Solicita_Alteracao_Limite_Credito::MontaGrade() {
    gridManutencaoCreditoDBBandedTableView1 =
        &gridManutencaoCredito->CreateBandedView("gridManutencaoCreditoDBBandedTableView1");
    grid::BandedTableView& visao = *gridManutencaoCreditoDBBandedTableView1;
    visao.key_field_names = "ID_LIMITE_SOLICITACAO";
    // The grid is read-only: rows change only through the editor, so nothing typed in a cell can
    // enter the cached updates.
    visao.options.editing = false;
    visao.options.inserting = false;
    visao.options.deleting = false;
    // These two calls must keep the order of Banda, because the columns refer to the bands by
    // index.
    visao.add_band("Solicitação", 0, grid::BandFixed::None);
    visao.add_band("Aprovação", 0, grid::BandFixed::None);
    for (const ColunaGrade& c : kColunas) {
        grid::Column& coluna = visao.add_column(std::string("gridManutencaoCreditoDBBandedTableView1") + c.nome,
                                                c.campo, c.titulo.portuguese);
        coluna.band_index = c.banda;
        coluna.display_format = c.formato;
        coluna.width = c.largura;
        coluna.editing = false;
    }
    visao.OnCustomDrawCell = [this](grid::TableView& v, grid::CustomDrawCell& c) {
        gridManutencaoCreditoDBBandedTableView1CustomDrawCell(v, c);
    };
    // The double click is marked as handled even when nothing opens, so the grid does not act on
    // it too. The handler is called directly and not through the button, hence the test of
    // Enabled: a disabled B_Altera must block this way in as well.
    visao.OnCellDblClick = [this](grid::TableView&, int, grid::Column&, bool& tratado) {
        tratado = true;
        if (B_Altera->Enabled()) B_AlteraClick(gridManutencaoCredito);
    };
    gridManutencaoCredito->AddLevel("gridManutencaoCreditoLevel1", visao);
    gridManutencaoCredito->BindView(visao, DS_MainTable);
    // Hands the view to the base class, whose list functions work on it through this pointer.
    cxGridBandTV = &visao;
}

// ---------------------------------------------------------------- form events

void TF_Solicita_Alteracao_Limite_Credito::FormCreate(forms::TObject* Sender) {
    TF_EntryGrid5::FormCreate(Sender);
    // The application owns the editor, so destroying the list does not free it by ownership;
    // FormDestroy does that. The editor keeps a reference to DS_MainTable, which is a part of this
    // list and has to outlive it.
    auto* detalhe = forms::Create<TF_Solicita_Alteracao_Limite_Credito_Detalhe>(&forms::Application(), DS_MainTable);
    detalhe_ = detalhe;
    F_Solicita_Alteracao_Limite_Credito_Detalhe = detalhe;
    // Both ends of the period start at today. With the client edit declared as "0", the first
    // query covers today's requests of every client.
    DataInicio->SetDate(rtl::Date());
    DataFinal->SetDate(rtl::Date());
}

// The permission check comes last, and a refusal does not undo the show: it only posts a close
// that runs afterwards.
void TF_Solicita_Alteracao_Limite_Credito::FormShow(forms::TObject* Sender) {
    TF_EntryGrid5::FormShow(Sender);
    AbreSolicitacoes();
    VerificaPermissaoCredito();
}

void TF_Solicita_Alteracao_Limite_Credito::FormClose(forms::TObject* Sender, forms::TCloseAction& Action) {
    TF_EntryGrid5::FormClose(Sender, Action);
    MainTable.Close();
}

// The editor's controls are bound to this list's source: it goes with the
// list, so none of them outlives what it shows.
void TF_Solicita_Alteracao_Limite_Credito::FormDestroy(forms::TObject* Sender) {
    TF_EntryGrid5::FormDestroy(Sender);
    // Null when the application has already freed the editor; there is nothing left to do then.
    if (TF_Solicita_Alteracao_Limite_Credito_Detalhe* detalhe = detalhe_.get()) {
        if (F_Solicita_Alteracao_Limite_Credito_Detalhe == detalhe) F_Solicita_Alteracao_Limite_Credito_Detalhe = nullptr;
        // The global and the weak reference are dropped before Free, so code that runs during the
        // editor's destruction finds neither.
        detalhe_ = {};
        detalhe->Free();
    }
}

// ---------------------------------------------------------------- the list

void TF_Solicita_Alteracao_Limite_Credito::AbreSolicitacoes() {
    // The code is parsed before the query is closed, so an invalid one raises the error and leaves
    // the current list on screen.
    const std::optional<double> cliente = CodigoClienteFiltro(edtCliente->Text());
    if (!cliente) throw rtl::Exception("Cliente não Cadastrado no Sistema!");
    MainTable.Close();
    MainTable.ParamByName("codigo_cliente").AsFloat(*cliente);
    // DateOf drops the time of day a picker may carry: the 10th at 14:30 is passed as the 10th at
    // 00:00. The query receives whole days at both ends.
    MainTable.ParamByName("DATA_INICIO").AsDateTime(rtl::DateOf(DataInicio->Date()));
    MainTable.ParamByName("DATA_FINAL").AsDateTime(rtl::DateOf(DataFinal->Date()));
    MainTable.Open();
}

void TF_Solicita_Alteracao_Limite_Credito::VerificaPermissaoCredito() {
    Q_PermissaoCredito.Close();
    Q_PermissaoCredito.ParamByName("CODIGO_EMPRESA").Value(U_ZAVRO::EmpresaAtual());
    Q_PermissaoCredito.ParamByName("USUARIO").AsString(U_ZAVRO::UsuarioAtual());
    Q_PermissaoCredito.Open();
    // When the query has no row for this company and user, the rule runs on the default values of
    // this structure.
    PermissaoSolicitarCredito permissao;
    if (!Q_PermissaoCredito.IsEmpty()) {
        permissao.ativarControleAnaliseCredito = Q_PermissaoCredito.FieldByName("ATIVAR_CONTROLE_ANALI_CREDITO").AsFloat();
        permissao.solicitarCredito = Q_PermissaoCredito.FieldByName("SOLICITAR_CREDITO").AsFloat();
    }
    Q_PermissaoCredito.Close();
    // The check runs inside the form's show, where closing directly would pull the form away under
    // it; PostClose defers that until the show has ended.
    permissao.fecha = [this] { PostClose(); };
    try {
        // The namespace qualifier is required: inside this method the bare name would find the
        // member itself. Only a refusal is caught below; other errors, such as a failing query,
        // reach the caller.
        aprovacoes::VerificaPermissaoCredito().Run(permissao);
    } catch (const forms::rules::ERefused&) {
        // the user was told and the screen closes; the show itself went well
    }
}

// Serves the button and the Localiza1 menu item, whose shortcut is F9.
void TF_Solicita_Alteracao_Limite_Credito::B_LocalizaClick(forms::TObject* Sender) {
    TF_EntryGrid5::B_LocalizaClick(Sender);
    AbreSolicitacoes();
    ClienteFiltro.Check();
}

// The query runs again once the editor is done, so a new request shows up only if its client and
// date fall within the filter.
void TF_Solicita_Alteracao_Limite_Credito::B_NovoClick(forms::TObject*) {
    Detalhe()->NovoRegistro(MainTable);
    AbreSolicitacoes();
}

// Edits the current row in place. The query is not reopened, so the cursor keeps its position.
void TF_Solicita_Alteracao_Limite_Credito::B_AlteraClick(forms::TObject* Sender) {
    TF_EntryGrid5::B_AlteraClick(Sender);
    Detalhe()->AlteraRegistro(MainTable);
}

void TF_Solicita_Alteracao_Limite_Credito::B_ExcluiClick(forms::TObject* Sender) {
    TF_EntryGrid5::B_ExcluiClick(Sender);
    Detalhe()->ExcluiRegistro(MainTable, true, 0);
}

// Runs for every insert into MainTable, from the list or from the editor's DadosCliente, before
// the caller sets its own fields. "MA" is thus only a default origin, which DadosCliente
// overwrites. The number is drawn at insertion, not on saving, so a cancelled request leaves a gap
// in the sequence.
void TF_Solicita_Alteracao_Limite_Credito::MainTableAfterInsert(data::TDataSet& DataSet) {
    DataSet.FieldByName("ID_LIMITE_SOLICITACAO").AsFloat(U_ZAVRO::ProximoSequencial("ZAVRO_FIN.SQ_LIMITE_SOLICITACAO"));
    DataSet.FieldByName("DATA").AsDateTime(U_ZAVRO::DataHoraServidor());
    DataSet.FieldByName("USUARIO").AsString(U_ZAVRO::UsuarioAtual());
    DataSet.FieldByName("SITUACAO").AsString("P");
    // The select supplies this text for stored rows; a new row has to be given it by hand, in step
    // with SITUACAO. The red colour in the grid and in the editor depends on this exact word.
    DataSet.FieldByName("INFO_SITUACAO").AsString("Pendente");
    DataSet.FieldByName("ORIGEM").AsString("MA");
}

// The handler assigned in the constructor calls the base version itself, then sets the formats on
// fields that can be looked up now that the query is open.
void TF_Solicita_Alteracao_Limite_Credito::MainTableAfterOpen(data::TDataSet& DataSet) {
    TF_EntryGrid5::MainTableAfterOpen(DataSet);
    DataSet.FieldByName("VALOR_SOLICITADO").DisplayFormat = kFormatoValor;
    DataSet.FieldByName("VALOR_APROVADO").DisplayFormat = kFormatoValor;
}

void TF_Solicita_Alteracao_Limite_Credito::gridManutencaoCreditoDBBandedTableView1CustomDrawCell(
    grid::TableView&, grid::CustomDrawCell& Cell) {
    // The test reads the record's situation and not the drawn cell's own value, so the entire row
    // of a pending request turns red. The selection block comes second on purpose: a pending row
    // that is selected is drawn white on dark blue, since red would be hard to read there.
    if (rtl::VarToStr(Cell.value("INFO_SITUACAO")) == "Pendente") Cell.appearance.text = grid::colors::Red;
    if (Cell.selected || Cell.focused) {
        Cell.appearance.text = grid::colors::White;
        Cell.appearance.background = grid::rgb(10, 36, 106);
    }
}

// ---------------------------------------------------------------- the order detail's credit request

void SolicitaLimiteCreditoCliente(double CodigoCliente, const std::string& Origem) {
    // Creating the form also creates its editor in FormCreate, which Detalhe() relies on below.
    forms::Application().CreateForm(F_Solicita_Alteracao_Limite_Credito);
    // Releases the list when this function ends, normally or by an exception. FormDestroy then
    // frees the editor, and the destructor clears the global.
    forms::Owned<TF_Solicita_Alteracao_Limite_Credito> lista(F_Solicita_Alteracao_Limite_Credito);
    // DadosCliente shows the editor modally and returns only after it has closed, so the list
    // lives as long as the editor needs its query.
    lista->Detalhe()->DadosCliente(CodigoCliente, Origem);
}

}  // namespace aprovacoes
