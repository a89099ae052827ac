/*
 * Edits one credit-limit request beside a read-only view of the client's credit situation. The
 * request's controls are bound to the list's query through DS_MainTable, while two queries of this
 * form supply the client's identification and its amounts. Showing the form expects the query to
 * stand on the request already; it sets captions, locks, situation and masks from that row, and
 * closing lifts the locks because one instance serves request after request. Filing from the order
 * detail takes another way in, which inserts and fills the row itself before showing the form.
 */
#include "sales/approvals/u_solicita_alteracao_limite_credito_detalhe.hpp"

#include "core/forms/campo_pesquisa.hpp"
#include "core/forms/tela_declarada.hpp"
#include "platform/forms/application.hpp"
#include "platform/rtl/format.hpp"
#include "sales/approvals/u_solicita_alteracao_limite_credito_regras.hpp"
#include "sales/approvals/u_solicita_alteracao_limite_credito_sql.hpp"

namespace aprovacoes {

// Set by the list that creates the editor. It is cleared by that list's FormDestroy, or by the
// destructor here when the application frees the editor first.
TF_Solicita_Alteracao_Limite_Credito_Detalhe* F_Solicita_Alteracao_Limite_Credito_Detalhe = nullptr;

namespace {

constexpr const char* kFormatoValor = "#,###,###,##0.00";
// The same text as the list's mask, so a requested amount reads alike in grid and editor; change
// the two together.
constexpr const char* kFormatoValorSolicitado = "###,###,##0.00";

// The money columns of the client situation.
constexpr const char* kValores[] = {"VALOR_LIMITE_PEDIDO",  "VALOR_TOLERANCIA_CTG",    "VALOR_LIMITE_PEDIDO_REDE",
                                    "VALOR_CREDITO_TOTAL",  "VALOR_DEBITO_FINANCEIRO", "VALOR_DEBITO_PED_EXIBICAO",
                                    "VALOR_DISPONIVEL_EXIBICAO"};

// A row of the client situation: its caption, the field of the client
// column and that of the chain column ("Rede").
struct LinhaSituacao {
    // Stem of the control names: "Saldo" yields lbSaldo for the caption, dbSaldoC for the client
    // column and dbSaldoR for the chain column.
    const char* nome;
    forms::layout::Texts caption;
    // Pointers to members instead of controls, so one static table serves any instance: Itens()
    // uses them to create the controls and ExibeColunaRede to show or hide the chain column.
    forms::TDBText* TF_Solicita_Alteracao_Limite_Credito_Detalhe::*cliente;
    forms::TDBText* TF_Solicita_Alteracao_Limite_Credito_Detalhe::*rede;
    const char* campoCliente;
    const char* campoRede;
};

using T = TF_Solicita_Alteracao_Limite_Credito_Detalhe;
// Rows appear from top to bottom in this order. Only the order limit reads a separate field for
// the chain; the other five name one field for both columns. A field used here must also be in
// kValores to get the money mask.
const LinhaSituacao kLinhas[] = {
    {"LimitePedido", {"Limite p/ Pedido", "Límite p/ Pedido", "Order Limit"}, &T::dbLimitePedidoC,
     &T::dbLimitePedidoR, "VALOR_LIMITE_PEDIDO", "VALOR_LIMITE_PEDIDO_REDE"},
    {"LimiteCredito", {"Limite Crédito", "Límite Crédito", "Credit Limit"}, &T::dbLimiteCreditoC,
     &T::dbLimiteCreditoR, "VALOR_CREDITO_TOTAL", "VALOR_CREDITO_TOTAL"},
    {"TolLimiteCredito", {"Tolerância Categ.", "Tolerancia Categ.", "Category Tolerance"}, &T::dbTolLimiteCreditoC,
     &T::dbTolLimiteCreditoR, "VALOR_TOLERANCIA_CTG", "VALOR_TOLERANCIA_CTG"},
    {"Debito", {"Débito", "Débito", "Debit"}, &T::dbDebitoC, &T::dbDebitoR, "VALOR_DEBITO_FINANCEIRO",
     "VALOR_DEBITO_FINANCEIRO"},
    {"PedPendente", {"Pedidos Pendentes", "Pedidos Pendientes", "Pending Orders"}, &T::dbPedPendenteC,
     &T::dbPedPendenteR, "VALOR_DEBITO_PED_EXIBICAO", "VALOR_DEBITO_PED_EXIBICAO"},
    {"Saldo", {"Saldo", "Saldo", "Balance"}, &T::dbSaldoC, &T::dbSaldoR, "VALOR_DISPONIVEL_EXIBICAO",
     "VALOR_DISPONIVEL_EXIBICAO"},
};

// Puts together the fixed controls, then three controls for each row of kLinhas, then the
// description under them. The source names are plain text here; the constructor supplies the
// matching data sources when it builds the screen.
std::vector<forms::layout::Item> Itens() {
    using namespace forms::layout;
    using enum Event;
    // Right alignment for the amounts and the two column headings, so that the digits line up.
    auto direita = Set<forms::TLabel>([](forms::TLabel& l) { l.Alignment = forms::taRightJustify; });
    std::vector<Item> itens{
        {.is = Member(&T::pnCliente), .name = "pnCliente", .at = {0, 0, 560, 200}, .align = forms::alTop},
        {.is = Member(&T::lbCodigo), .name = "lbCodigo", .parent = "pnCliente", .at = {8, 12, 100, 13},
         .caption = {"Cliente ", "Cliente ", "Customer "}},
        {.is = Member(&T::DBE_Codigo), .name = "DBE_Codigo", .parent = "pnCliente", .at = {112, 8, 80, 21}, .tab = 0,
         .source = "DS_MainTable", .field = "CODIGO_CLIENTE",
         .on = {{Exit, "DBE_CodigoExit"}, {KeyDown, "DBE_CodigoKeyDown"}}},
        {.is = Member(&T::B_ProcuraCliente), .name = "B_ProcuraCliente", .parent = "pnCliente",
         .at = {194, 8, 21, 21}, .caption = {"..."}, .hint = {"Pesquisa cliente", "Busca cliente", "Looks the customer up"},
         .on = {{Click, "B_ProcuraClienteClick"}}},
        {.is = Member(&T::lbCGC), .name = "lbCGC", .parent = "pnCliente", .at = {8, 38, 100, 13},
         .caption = {"CNPJ "}},
        {.is = Member(&T::L_CGC), .name = "L_CGC", .parent = "pnCliente", .at = {112, 38, 160, 13}},
        {.is = Member(&T::lbRazaoSocial), .name = "lbRazaoSocial", .parent = "pnCliente", .at = {8, 60, 100, 13},
         .caption = {"Razão Social "}},
        {.is = Member(&T::DBT_RazaoSocial), .name = "DBT_RazaoSocial", .parent = "pnCliente",
         .at = {112, 60, 440, 13}, .source = "DS_MainTable", .field = "RAZAO_SOCIAL"},
        {.is = Member(&T::lbNomeFantasia), .name = "lbNomeFantasia", .parent = "pnCliente", .at = {8, 82, 100, 13},
         .caption = {"Nome Fantasia ", "Nombre Fantasía ", "Trade Name "}},
        {.is = Member(&T::DBT_NomeFantasia), .name = "DBT_NomeFantasia", .parent = "pnCliente",
         .at = {112, 82, 440, 13}, .source = "DS_MainTable", .field = "NOME_FANTAZIA"},
        {.is = Member(&T::lbLimiteSolicitado), .name = "lbLimiteSolicitado", .parent = "pnCliente",
         .at = {8, 108, 100, 13}, .caption = {"Limite Solicitado ", "Límite Solicitado ", "Requested Limit "}},
        {.is = Member(&T::DBE_LimiteSolicitado), .name = "DBE_LimiteSolicitado", .parent = "pnCliente",
         .at = {112, 104, 120, 21}, .tab = 1, .source = "DS_MainTable", .field = "VALOR_SOLICITADO"},
        {.is = Member(&T::lbMotivo), .name = "lbMotivo", .parent = "pnCliente", .at = {8, 134, 100, 13},
         .caption = {"Motivo ", "Motivo ", "Reason "}},
        {.is = Member(&T::DBM_Motivo), .name = "DBM_Motivo", .parent = "pnCliente", .at = {112, 132, 440, 60},
         .tab = 2, .source = "DS_MainTable", .field = "MOTIVO",
         .set = Set<forms::TDBMemo>([](forms::TDBMemo& m) { m.MaxLength = 128; })},

        {.is = Member(&T::pnSituacao), .name = "pnSituacao", .align = forms::alClient},
        {.is = Member(&T::gbSolicitacao), .name = "gbSolicitacao", .parent = "pnSituacao", .at = {8, 4, 544, 92},
         .tab = 3,
         .caption = {"Esta Solicitação", "Esta Solicitud", "This Request"}},
        {.is = Of<forms::TLabel>(), .name = "lbSituacao", .parent = "gbSolicitacao", .at = {8, 20, 96, 13},
         .caption = {"Situação", "Situación", "Situation"}},
        {.is = Member(&T::DBT_Situacao), .name = "DBT_Situacao", .parent = "gbSolicitacao", .at = {108, 20, 150, 13},
         .source = "DS_MainTable", .field = "INFO_SITUACAO"},
        {.is = Of<forms::TLabel>(), .name = "lbOrigem", .parent = "gbSolicitacao", .at = {268, 20, 60, 13},
         .caption = {"Origem", "Origen", "Origin"}},
        {.is = Member(&T::DBT_Origem), .name = "DBT_Origem", .parent = "gbSolicitacao", .at = {332, 20, 200, 13},
         .source = "DS_MainTable", .field = "ORIGEM_SOLICITACAO"},
        {.is = Of<forms::TLabel>(), .name = "lbSolicitadoPor", .parent = "gbSolicitacao", .at = {8, 42, 96, 13},
         .caption = {"Solicitado Por", "Solicitado Por", "Requested By"}},
        {.is = Member(&T::DBT_UsuarioSolicitacao), .name = "DBT_UsuarioSolicitacao", .parent = "gbSolicitacao",
         .at = {108, 42, 150, 13}, .source = "DS_MainTable", .field = "USUARIO"},
        {.is = Member(&T::DBT_DataSolicitacao), .name = "DBT_DataSolicitacao", .parent = "gbSolicitacao",
         .at = {268, 42, 140, 13}, .source = "DS_MainTable", .field = "DATA_SITUACAO"},
        {.is = Of<forms::TLabel>(), .name = "lbAprovadoPor", .parent = "gbSolicitacao", .at = {8, 64, 96, 13},
         .caption = {"Aprovado Por", "Aprobado Por", "Approved By"}},
        {.is = Member(&T::DBT_UsuarioAprovacao), .name = "DBT_UsuarioAprovacao", .parent = "gbSolicitacao",
         .at = {108, 64, 150, 13}, .source = "DS_MainTable", .field = "USUARIO_APROVACAO"},
        {.is = Member(&T::DBT_DataAprovacao), .name = "DBT_DataAprovacao", .parent = "gbSolicitacao",
         .at = {268, 64, 140, 13}, .source = "DS_MainTable", .field = "DATA_APROVACAO"},

        {.is = Member(&T::gbSituacaoCliente), .name = "gbSituacaoCliente", .parent = "pnSituacao",
         .at = {8, 100, 544, 196}, .tab = 4,
         .caption = {"Situação do Cliente", "Situación del Cliente", "Customer Situation"}},
        {.is = Member(&T::lbCliente), .name = "lbCliente", .parent = "gbSituacaoCliente", .at = {180, 18, 120, 13},
         .caption = {"Cliente", "Cliente", "Customer"}, .set = direita},
        {.is = Member(&T::lbRede), .name = "lbRede", .parent = "gbSituacaoCliente", .at = {320, 18, 120, 13},
         .caption = {"Rede", "Red", "Chain"}, .set = direita},
    };
    // Top of the first row. With steps of 20 the six rows stand at 38, 58, 78, 98, 118 and 138,
    // and the loop leaves 158.
    int topo = 38;
    for (const LinhaSituacao& linha : kLinhas) {
        const std::string nome = linha.nome;
        itens.push_back({.is = Of<forms::TLabel>(), .name = "lb" + nome, .parent = "gbSituacaoCliente",
                         .at = {8, topo, 160, 13}, .caption = linha.caption});
        itens.push_back({.is = Member(linha.cliente), .name = "db" + nome + "C", .parent = "gbSituacaoCliente",
                         .at = {180, topo, 120, 13}, .source = "DS_Situacao_Cliente", .field = linha.campoCliente,
                         .set = direita});
        itens.push_back({.is = Member(linha.rede), .name = "db" + nome + "R", .parent = "gbSituacaoCliente",
                         .at = {320, topo, 120, 13}, .source = "DS_Situacao_Cliente", .field = linha.campoRede,
                         .set = direita});
        topo += 20;
    }
    // Placed from where the rows ended: 158 + 6 gives 164, and with a height of 13 it ends at 177,
    // inside the group box of height 196. A seventh row would push its end to 197, so the box
    // would have to grow too.
    itens.push_back({.is = Member(&T::DBT_DescricaoSituacao), .name = "DBT_DescricaoSituacao",
                     .parent = "gbSituacaoCliente", .at = {8, topo + 6, 520, 13}, .source = "DS_Situacao_Cliente",
                     .field = "DESCRICAO_SITUACAO"});
    return itens;
}

const forms::layout::Screen& Declaracao() {
    using namespace forms::layout;
    using enum Event;
    // Itens() runs only once, when this static is first initialised; later editors reuse the
    // result.
    static const Screen tela{
        .form = {.name = "F_Solicita_Alteracao_Limite_Credito_Detalhe",
                 .caption = {"Detalhes Solicitação de Limite de Crédito", "Detalles Solicitud de Límite de Crédito",
                             "Credit Limit Request Details"},
                 .at = {0, 0, 568, 580},
                 .on = {{Show, "FormShow"}, {Close, "FormClose"}}},
        .items = Itens(),
        .translation = {.is = Member(&T::siLang_F_Solicita_Alteracao_Limite_Credito_Detalhe),
                        .name = "siLang_F_Solicita_Alteracao_Limite_Credito_Detalhe"}};
    return tela;
}

// The names must match the handler texts in Declaracao() and Itens() exactly.
const forms::layout::Methods<T>& Metodos() {
    static const forms::layout::Methods<T> metodos{
        {"FormShow", &T::FormShow},
        {"FormClose", &T::FormClose},
        {"DBE_CodigoExit", &T::DBE_CodigoExit},
        {"DBE_CodigoKeyDown", &T::DBE_CodigoKeyDown},
        {"B_ProcuraClienteClick", &T::B_ProcuraClienteClick},
    };
    return metodos;
}

// Leaves the request's edit when the editor has closed, also when showing
// failed: the list's query never stays in edit behind the editor.
class FimDaEdicao {
public:
    // Borrows the query, which must outlive this object. Null is accepted and makes the destructor
    // do nothing.
    explicit FimDaEdicao(data::TQuery* tabela) : tabela_(tabela) {}
    ~FimDaEdicao() {
        try {
            // A saved request has already left the edit state and is not touched. One still open
            // is cancelled, and for an inserted row this discards the row altogether. The
            // surrounding catch is essential: the destructor may run while another exception is on
            // its way, and a second one escaping would end the program.
            if (tabela_ && tabela_->Active() && data::IsEditing(tabela_->State())) tabela_->Cancel();
        } catch (const std::exception&) {
            // a cancel that fails while the editor goes leaves the row to the list
        }
    }
    // A copy would cancel the edit as soon as the first of the two objects went out of scope.
    FimDaEdicao(const FimDaEdicao&) = delete;
    FimDaEdicao& operator=(const FimDaEdicao&) = delete;

private:
    data::TQuery* tabela_;
};

}  // namespace

// Keeps a reference to the list's data source, not a copy, so the list has to free this editor
// before it goes itself.
TF_Solicita_Alteracao_Limite_Credito_Detalhe::TF_Solicita_Alteracao_Limite_Credito_Detalhe(
    forms::TComponent* owner, data::TDataSource& DS_MainTable)
    : TF_DetailGrid5(owner), DS_MainTable_(DS_MainTable) {
    Q_Situacao_Cliente.Name = "Q_Situacao_Cliente";
    Q_Situacao_Cliente.DatabaseName = "Data_Base";
    Q_Situacao_Cliente.SQL.SetText(sql_limite_credito::SituacaoCliente());
    Q_Situacao_Cliente.AfterOpen = [this](data::TDataSet& ds) { Q_Situacao_ClienteAfterOpen(ds); };
    // The source gets its query before the screen is built, as the situation's controls are bound
    // to it by name in MontaTela below.
    DS_Situacao_Cliente.SetDataSet(&Q_Situacao_Cliente);
    Q_Cliente.Name = "Q_Cliente";
    Q_Cliente.DatabaseName = "Data_Base";
    Q_Cliente.SQL.SetText(sql_limite_credito::DadosCliente());
    // The map ties the source names used in the declaration to real objects: the list's source for
    // the request and this form's own for the situation.
    formularios::MontaTela(*this, Declaracao(), Metodos(),
                           {{"DS_MainTable", &DS_MainTable}, {"DS_Situacao_Cliente", &DS_Situacao_Cliente}});
    FirstTabField = DBE_Codigo;
}

TF_Solicita_Alteracao_Limite_Credito_Detalhe::~TF_Solicita_Alteracao_Limite_Credito_Detalhe() {
    // The handler captures this, and the query, being a member, still exists after the
    // destructor's body; clearing it rules out a late call into a half-destroyed form.
    Q_Situacao_Cliente.AfterOpen = nullptr;
    if (F_Solicita_Alteracao_Limite_Credito_Detalhe == this) F_Solicita_Alteracao_Limite_Credito_Detalhe = nullptr;
}

// ---------------------------------------------------------------- filing from the order detail

void TF_Solicita_Alteracao_Limite_Credito_Detalhe::DadosCliente(double ACodigoCliente, const std::string& AOrigem) {
    // The cast gives null both for a source without a dataset and for a dataset that is no query.
    // Either way the next line throws before anything has been opened or inserted.
    MainTable = dynamic_cast<data::TQuery*>(DS_MainTable_.DataSet());
    if (MainTable == nullptr) throw std::logic_error("the request list's source holds no query");
    MainTable->Close();
    MainTable->Open();
    // Insert fires the list's MainTableAfterInsert, which sets number, date, user, pending
    // situation and the default origin. The assignments below must follow it, or the "MA" default
    // would replace the caller's origin.
    MainTable->Insert();
    MainTable->FieldByName("CODIGO_CLIENTE").AsFloat(ACodigoCliente);
    MainTable->FieldByName("ORIGEM").AsString(AOrigem);
    // Setting the field from code does not leave the control, so its exit handler is called by
    // hand to bring in the client's document and names.
    DBE_CodigoExit(DBE_Codigo);
    // The client is given by the caller and must not change, nor may the user start another
    // request from here. FormShow leaves these locks alone for an inserted row, and FormClose
    // lifts them.
    DBE_Codigo->SetEnabled(false);
    B_ProcuraCliente->SetEnabled(false);
    B_Novo->SetEnabled(false);
    Novo1->Enabled = false;
    // Declared just before the modal show, so its destructor runs after the editor has closed or
    // its showing has failed.
    FimDaEdicao fim(MainTable);
    ShowModal();
}

// ---------------------------------------------------------------- show and close

void TF_Solicita_Alteracao_Limite_Credito_Detalhe::FormShow(forms::TObject* Sender) {
    TF_DetailGrid5::FormShow(Sender);
    if (MainTable == nullptr || !MainTable->Active()) return;
    // The person type selects the document's mask, so it has to be applied before the document is
    // drawn.
    ConfiguraTipoPessoa(MainTable->FieldByName("TIPO_PESSOA").AsString());
    MostraDocumento();
    // Edit state means an existing request: its client stays fixed, and amount, reason and saving
    // are open only while SITUACAO is not "A". A "P" request can thus still be changed, while an
    // "A" request is shown fully locked. A new request is in insert state and skips this block.
    if (MainTable->State() == data::DataSetState::Edit) {
        // Moves the focus off the client code before the next statement disables that control.
        if (gbSituacaoCliente->CanFocus()) gbSituacaoCliente->SetFocus();
        HabilitaEdicao(false, MainTable->FieldByName("SITUACAO").AsString() != "A");
    }
    // Closed and reopened so that the new parameter takes effect; otherwise the amounts of the
    // client shown before would remain.
    Q_Situacao_Cliente.Close();
    Q_Situacao_Cliente.ParamByName("CODIGO_CLIENTE").Value(MainTable->FieldByName("CODIGO_CLIENTE").Value());
    Q_Situacao_Cliente.Open();
    DBT_Situacao->Font.Color =
        MainTable->FieldByName("INFO_SITUACAO").AsString() == "Pendente" ? forms::clRed : forms::clNavy;
    // Reads the situation query, so it must come after the Open above.
    ExibeColunaRede();
    // Only a request whose client can still be chosen starts at the code; a locked one keeps the
    // focus where it is.
    if (DBE_Codigo->Enabled() && DBE_Codigo->CanFocus()) DBE_Codigo->SetFocus();
    ConfiguraMascaraValorSolicitado();
}

void TF_Solicita_Alteracao_Limite_Credito_Detalhe::FormClose(forms::TObject* Sender, forms::TCloseAction& Action) {
    TF_DetailGrid5::FormClose(Sender, Action);
    // The base class may refuse the close through Action. Unlocking the fields at that point would
    // open an approved request to changes while it is still on screen.
    if (Action == forms::caNone) return;  // the user stays on the request as it is
    // Undoes the locks of FormShow or DadosCliente, so the next request starts with everything
    // enabled.
    HabilitaEdicao(true, true);
    B_ProcuraCliente->SetVisible(true);
    Q_Situacao_Cliente.Close();
}

// Client code and its search, with "&Novo" (cliente); the requested limit,
// the reason and "&Grava" (valores).
void TF_Solicita_Alteracao_Limite_Credito_Detalhe::HabilitaEdicao(bool cliente, bool valores) {
    // Buttons and their menu items (B_Novo with Novo1, B_Grava with Grava1) switch together;
    // otherwise the menu would still offer what the button denies.
    DBE_Codigo->SetEnabled(cliente);
    B_ProcuraCliente->SetEnabled(cliente);
    B_Novo->SetEnabled(cliente);
    Novo1->Enabled = cliente;
    DBE_LimiteSolicitado->SetEnabled(valores);
    DBM_Motivo->SetEnabled(valores);
    B_Grava->SetEnabled(valores);
    Grava1->Enabled = valores;
}

// ---------------------------------------------------------------- the client

void TF_Solicita_Alteracao_Limite_Credito_Detalhe::DBE_CodigoExit(forms::TObject*) {
    // Looks the client up and copies its identification into the request. Besides leaving the
    // field, the search button and DadosCliente call it after setting the code themselves.
    if (MainTable == nullptr || !MainTable->Active()) return;
    Q_Cliente.Close();
    Q_Cliente.ParamByName("CODIGO_CLIENTE").Value(MainTable->FieldByName("CODIGO_CLIENTE").Value());
    Q_Cliente.Open();
    // Fields can be written only while the row is being edited or inserted; leaving the control on
    // a row that is merely shown must not change it.
    if (data::IsEditing(MainTable->State())) {
        for (const char* campo : {"CGC", "RAZAO_SOCIAL", "NOME_FANTAZIA"}) {
            data::TField& destino = MainTable->FieldByName(campo);
            // An unknown code blanks all three fields. Without that, the name and document of the
            // previous client would stay beside the new code.
            if (Q_Cliente.IsEmpty())
                destino.Clear();
            else
                destino.Value(Q_Cliente.FieldByName(campo).Value());
        }
    }
    // For an unknown client the captions and the mask stay as they were, as there is no type to
    // choose them by.
    if (!Q_Cliente.IsEmpty()) ConfiguraTipoPessoa(Q_Cliente.FieldByName("TIPO_PESSOA").AsString());
    // The document label is not bound to a field, so it has to be redrawn after every change of
    // client.
    MostraDocumento();
}

void TF_Solicita_Alteracao_Limite_Credito_Detalhe::DBE_CodigoKeyDown(forms::TObject*, forms::Word& Key,
                                                                      forms::TShiftState Shift) {
    // Only F3 alone counts; with Shift, Ctrl or Alt it is ignored. The test of Enabled below keeps
    // the key from opening the search where the client is locked.
    if (Key != forms::VK_F3 || !Shift.empty()) return;
    if (B_ProcuraCliente->Enabled()) B_ProcuraCliente->Click();
}

void TF_Solicita_Alteracao_Limite_Credito_Detalhe::B_ProcuraClienteClick(forms::TObject*) {
    if (MainTable == nullptr || !MainTable->Active()) return;
    const rtl::Variant escolhido =
        formularios::PesquisaGlobal5()(forms::LookupSearch{{sql_limite_credito::PesquisaClientes()}, 1, 2, 3});
    // A clear value means the search ended without a choice; the request is left as it was and is
    // not put into edit.
    if (escolhido.is_clear()) return;
    // The row must be in edit before the code is assigned, and DBE_CodigoExit copies the client's
    // data only in that state.
    MainTable->Edit();
    MainTable->FieldByName("CODIGO_CLIENTE").Value(escolhido);
    DBE_CodigoExit(DBE_Codigo);
}

// Sets the two captions and remembers the mask, but does not redraw the document; callers follow
// it with MostraDocumento. A type without a known appearance changes nothing.
void TF_Solicita_Alteracao_Limite_Credito_Detalhe::ConfiguraTipoPessoa(const std::string& TipoPessoa) {
    const std::optional<AparenciaTipoPessoa> aparencia = AparenciaDoTipoPessoa(TipoPessoa);
    if (!aparencia) return;
    lbCGC->SetCaption(aparencia->captionDocumento);
    lbRazaoSocial->SetCaption(aparencia->captionNome);
    mascaraDocumento_ = aparencia->mascaraDocumento;
}

void TF_Solicita_Alteracao_Limite_Credito_Detalhe::MostraDocumento() {
    // Without an open query the document counts as empty, so a number from an earlier request does
    // not linger in the label.
    const std::string documento =
        MainTable && MainTable->Active() ? MainTable->FieldByName("CGC").AsString() : std::string();
    L_CGC->SetCaption(DocumentoMascarado(documento, mascaraDocumento_));
}

// ---------------------------------------------------------------- the client situation

void TF_Solicita_Alteracao_Limite_Credito_Detalhe::Q_Situacao_ClienteAfterOpen(data::TDataSet& DataSet) {
    // The fields can be looked up only once the query is open, so the masks are set here, on every
    // opening.
    for (const char* campo : kValores) DataSet.FieldByName(campo).DisplayFormat = kFormatoValor;
    // The bound texts may have read their values before the masks were set; the notification makes
    // them read again.
    DS_Situacao_Cliente.NotifyDataSetChanged();
}

void TF_Solicita_Alteracao_Limite_Credito_Detalhe::ExibeColunaRede() {
    // The order of the tests matters: the field may be read only from an open query with a row. A
    // client without CGC_MATRIZ has no chain, and then the heading and all six amounts of that
    // column are hidden.
    const bool rede = Q_Situacao_Cliente.Active() && !Q_Situacao_Cliente.IsEmpty() &&
                      !Q_Situacao_Cliente.FieldByName("CGC_MATRIZ").IsNull();
    lbRede->SetVisible(rede);
    for (const LinhaSituacao& linha : kLinhas) (this->*linha.rede)->SetVisible(rede);
}

// Works on a field of the list's query, not of this form, so the settings stay on the field after
// the editor closes.
void TF_Solicita_Alteracao_Limite_Credito_Detalhe::ConfiguraMascaraValorSolicitado() {
    if (MainTable == nullptr || !MainTable->Active()) return;
    data::TField& valor = MainTable->FieldByName("VALOR_SOLICITADO");
    valor.DisplayFormat = kFormatoValorSolicitado;
    valor.EditFormat = "0.00";
    // An empty request shows zero, without writing anything into it.
    valor.OnGetText = [](data::TField& campo, std::string& texto, bool exibicao) {
        // A null amount reads as 0 here, so it shows as a zero with two decimals while the field
        // itself stays null. An amount of 1500 is displayed with a thousands separator but edited
        // as plain digits with two decimals. The function captures nothing, so it can stay on the
        // field after this form is gone.
        texto = rtl::FormatFloat(exibicao ? kFormatoValorSolicitado : "0.00", campo.AsFloat());
    };
    // The amount was drawn before the mask was in place; this makes the bound controls read the
    // current record again.
    DS_MainTable_.NotifyRecordChanged();
}

}  // namespace aprovacoes
