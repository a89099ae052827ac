#include "sales/orders/u_digitacao_pedido.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>
#include <utility>

#include "core/forms/campo_pesquisa.hpp"
#include "core/forms/tela_declarada.hpp"
#include "core/shared/u_zavro.hpp"
#include "platform/data/errors.hpp"
#include "platform/data/field.hpp"
#include "platform/data/params.hpp"
#include "platform/forms/application.hpp"
#include "platform/forms/events.hpp"
#include "platform/rtl/format.hpp"
#include "platform/rtl/strutils.hpp"
#include "sales/approvals/u_sefaz.hpp"
#include "sales/consulta_vinculada.hpp"
#include "sales/orders/busca_digitacao_pedido.hpp"
#include "sales/orders/campos_digitacao_pedido.hpp"
#include "sales/orders/grade_digitacao_pedido.hpp"
#include "sales/orders/pesquisas_digitacao_pedido.hpp"
#include "sales/orders/regras_cabecalho_pedido.hpp"
#include "sales/orders/sql_digitacao_pedido.hpp"
#include "sales/orders/tela_digitacao_pedido.hpp"

namespace pedidos {

TF_DigitacaoPedido* F_DigitacaoPedido = nullptr;
// Shared by the whole program, not held per screen: visualizaPedido on one instance changes it for
// all.
bool VisualizacaoPedido = false;

// One hook for the whole program, built on first use. It is returned by reference, so what is
// assigned through this call is what later callers get.
AbreDetalhePedido& DetalhePedido() {
    static AbreDetalhePedido gancho;
    return gancho;
}

namespace {

namespace sql = sql_digitacao_pedido;

// The items level reads the items of the listed orders (key 2) that are
// expanded, or of all of them.
constexpr const char* kFiltroItensExpandidos =
    " AND (CAST(:TODOS_ITENS AS integer) = 1 OR IT.SEQUENCIAL_PEDIDO = ANY (CAST(:PEDIDOS_EXPANDIDOS AS numeric[]))) ";

// Compared letter for letter with the combo's text, so it must equal the entry there, missing
// accent included.
constexpr std::string_view kPeriodoPersonalizado = "Periodo Personalizado";

using campos::Numero;
using campos::Texto;

// Null counts as 0. Other values round to the nearest integer, halves away from zero: 2.5 gives 3.
int Inteiro(const rtl::Variant& v) { return v.is_clear() ? 0 : static_cast<int>(std::lround(v.as_float())); }

// Runs with a check box's click handler set aside.
void MarcaSemEvento(forms::TCheckBox& caixa, bool marcada) {
    // The handler is put back on both paths, or an exception would leave the box deaf to clicks.
    // Were it left in place, setting the "all" box from code would run cbSituacoesClick and
    // overwrite the eight single boxes.
    forms::TNotifyEvent clique = std::exchange(caixa.OnClick, nullptr);
    try {
        caixa.SetChecked(marcada);
    } catch (...) {
        caixa.OnClick = std::move(clique);
        throw;
    }
    caixa.OnClick = std::move(clique);
}

void Foca(forms::TControl& controle) {
    if (controle.CanFocus()) controle.SetFocus();
}

}  // namespace

// ---------------------------------------------------------------- construction

TF_DigitacaoPedido::TF_DigitacaoPedido(forms::TComponent* owner)
    : formularios::TF_EntryGrid5(owner), DataHoraServidor([] { return U_ZAVRO::DataHoraServidor(); }) {
    sql::PreparaMainTable(MainTable, UPD_MainTable);
    Q_Empresa.Name = "Q_Empresa";
    Q_Empresa.SQL.SetText(sql::Q_Empresa());
    DsQ_Empresa.SetDataSet(&Q_Empresa);
    Q_Parametros.Name = "Q_Parametros";
    Q_Parametros.SQL.SetText(sql::Q_Parametros());
    Q_VerificaPermissao.Name = "Q_VerificaPermissao";
    Q_VerificaPermissao.SQL.SetText(sql::Q_VerificaPermissao());
    Q_Funcionario.Name = "Q_Funcionario";
    Q_Funcionario.SQL.SetText(sql::Q_Funcionario());
    Q_Observacoes.Name = "Q_Observacoes";
    Q_Observacoes.SQL.SetText(sql::Q_Observacoes());
    UPD_Observacoes.ModifySQL.SetText(sql::UPD_Observacoes_Modify());
    UPD_Observacoes.InsertSQL.SetText(sql::UPD_Observacoes_Insert());
    UPD_Observacoes.DeleteSQL.SetText(sql::UPD_Observacoes_Delete());
    // Posts to the notes stay in memory until applied; Q_ObservacoesAfterPost sends them right
    // after a post.
    Q_Observacoes.UpdateObject = &UPD_Observacoes;
    Q_Observacoes.SetCachedUpdates(true);
    DS_Observacoes.SetDataSet(&Q_Observacoes);
    Q_ItemPedido.Name = "Q_ItemPedido";
    Q_ItemPedido.SQL.SetText(sql::Q_ItemPedido());
    DS_ItemPedido.SetDataSet(&Q_ItemPedido);
    Q_Nota_Saida.Name = "Q_Nota_Saida";
    Q_Nota_Saida.SQL.SetText(pedidos::Q_Nota_Saida());
    Q_VerificaBoletimOcorrencia.Name = "Q_VerificaBoletimOcorrencia";
    Q_VerificaBoletimOcorrencia.SQL.SetText(pedidos::Q_VerificaBoletimOcorrencia());

    Q_Empresa.AfterOpen = [this](data::TDataSet& ds) { Q_EmpresaAfterOpen(ds); };
    Q_Empresa.AfterScroll = [this](data::TDataSet& ds) { Q_EmpresaAfterScroll(ds); };
    Q_ItemPedido.BeforeOpen = [this](data::TDataSet& ds) { Q_ItemPedidoBeforeOpen(ds); };
    Q_Observacoes.AfterPost = [this](data::TDataSet& ds) { Q_ObservacoesAfterPost(ds); };
    MainTable.AfterOpen = [this](data::TDataSet& ds) { MainTableAfterOpen(ds); };

    // The layout has to be built first: ComboEmpresa is used at once, and LigaPesquisas takes over
    // handlers that the declaration has bound to Word_Search and the search buttons.
    formularios::MontaTela(*this, DeclaracaoDigitacaoPedido(), MetodosDigitacaoPedido());
    ComboEmpresa->SetListSource(&DsQ_Empresa);
    ComboEmpresa->OnCloseUp = forms::Bind(this, &TF_DigitacaoPedido::ComboEmpresaCloseUp);
    ligacao_pedidos_ = &MontaGradePedidos(*this);
    LigaPesquisas();
    // The timer is set up but stopped; MostraCarga starts it while rows are still due. The short
    // interval lets batches follow closely, with input handled between them.
    tmCargaPedidos->Interval = 1;
    tmCargaPedidos->Enabled = false;
}

TF_DigitacaoPedido::~TF_DigitacaoPedido() {
    // FormDestroy may already have freed this form. Whichever runs first leaves nullptr, so it is
    // freed once.
    if (F_SEFAZ != nullptr) std::exchange(F_SEFAZ, nullptr)->Free();
    // These handlers capture this, and the datasets are destroyed after this body, so none may
    // fire into a half-destroyed screen.
    Q_Empresa.AfterOpen = nullptr;
    Q_Empresa.AfterScroll = nullptr;
    Q_ItemPedido.BeforeOpen = nullptr;
    Q_Observacoes.AfterPost = nullptr;
    MainTable.AfterOpen = nullptr;
}

// One search text serves three look-ups. Each lookup field is attached for
// its statements, dialog and label; the edit's exit and keys stay the
// screen's, which hands the exit to the look-up of the chosen field, and
// each search button runs its own look-up through the screen's handler.
void TF_DigitacaoPedido::LigaPesquisas() {
    // All three attachments claim the same edit. Its handlers are taken off first, whatever an
    // attachment puts there is cleared, and the saved ones return at the end; otherwise the last
    // look-up attached would answer for all fields.
    const forms::TNotifyEvent saida = std::exchange(Word_Search->OnExit, nullptr);
    const forms::TKeyEvent teclas = std::exchange(Word_Search->OnKeyDown, nullptr);
    const auto nada = [](const std::string&) { return forms::rules::GoOn(); };
    const auto liga = [&](forms::LookupField& campo, forms::LookupField::Binding ligacao) {
        // The click handler and the button pointer are copied out before the binding is moved into
        // Attach, because ligacao can't be relied on afterwards.
        const forms::TNotifyEvent clique = std::exchange(ligacao.button->OnClick, nullptr);
        forms::TControl* botao = ligacao.button;
        campo.Attach(std::move(ligacao));
        botao->OnClick = clique;
        Word_Search->OnExit = nullptr;
        Word_Search->OnKeyDown = nullptr;
    };
    // The lambdas read Q_Empresa when the look-up runs, not now: the query is not open yet, and a
    // later change of company is followed.
    liga(PesquisaCliente,
         {.name = "Cliente",
          .code = Word_Search,
          .button = btnPesquisaCliente,
          .dialog = formularios::PesquisaGlobal5(),
          .search = [this] { return pesquisas::ListaClientes(Texto(Q_Empresa, "TIPO_NOME_CLIENTE")); },
          .describe =
              [this](const std::string& codigo) {
                  return pesquisas::NomeCliente(codigo, Texto(Q_Empresa, "TIPO_NOME_CLIENTE"));
              },
          .description = lbCliente,
          .not_found = nada});
    liga(PesquisaEquipeVenda, {.name = "Equipe de Venda",
                               .code = Word_Search,
                               .button = btnPesqEquipeVendas,
                               .dialog = formularios::PesquisaGlobal5(),
                               .search = [] { return pesquisas::ListaEquipesVenda(); },
                               .describe = [](const std::string& codigo) { return pesquisas::DescricaoEquipeVenda(codigo); },
                               .description = lbEquipeVendas,
                               .not_found = nada});
    liga(PesquisaRegiaoVenda,
         {.name = "Região de Venda",
          .code = Word_Search,
          .button = btnPesqRegiaoVenda,
          .dialog = formularios::PesquisaGlobal5(),
          .search = [this] { return pesquisas::ListaRegioesVenda(Numero(Q_VerificaPermissao, "VISUALIZAR_PEDIDOS") != 0); },
          .describe =
              [this](const std::string& codigo) {
                  return pesquisas::NomeRegiaoVenda(codigo, Numero(Q_VerificaPermissao, "VISUALIZAR_PEDIDOS") != 0);
              },
          .description = lbRegiaoVenda,
          .not_found = nada});
    Word_Search->OnExit = saida;
    Word_Search->OnKeyDown = teclas;
}

// ---------------------------------------------------------------- form events

void TF_DigitacaoPedido::FormCreate(forms::TObject* Sender) {
    TF_EntryGrid5::FormCreate(Sender);
    // MainTable is the order record from the start: a delete, or a print
    // mark posted, before any order detail opens runs the header rules too.
    LigaRegrasCabecalhoPedido(*this);
    SqlItemPedido = sql::Q_ItemPedido();
    Q_Empresa.Close();
    // Opening fires Q_EmpresaAfterOpen, which touches view_Pedido and sets the manual dispatch
    // flag, so the grid must already exist.
    Q_Empresa.Open();
    ComboEmpresa->SetKeyValue(U_ZAVRO::EmpresaAtual());
    // Searches start from this text. It is saved before the first one, while MainTable still holds
    // the statement without search conditions.
    MainTableOriginal = MainTable.SQL.Text();
    validarGravacaoPedido = true;
    BuscaPermissaoUsuario();
    B_Cancela->SetEnabled(Numero(Q_VerificaPermissao, "CANCELAR_PEDIDO") == 1);
    // With no company listed the parameters are opened on null instead of on a field of an empty
    // query.
    AbreParametros(Q_Empresa.IsEmpty() ? rtl::Variant::Null() : Q_Empresa.FieldByName("CODIGO_EMPRESA").Value());
    vFiltro_digitacao_pedido = Texto(Q_Parametros, "filtro_digitacao_pedido");
    vGerarRomaneioPedido = Inteiro(U_ZAVRO::LeConfiguracao("gerar_romaneio_pedido"));
    B_Carregamento->SetVisible(vGerarRomaneioPedido != 0);
    // Created without an owner, so this screen has to free it, in FormDestroy or in the
    // destructor.
    F_SEFAZ = forms::Create<aprovacoes::TF_SEFAZ>(nullptr);
}

void TF_DigitacaoPedido::FormShow(forms::TObject* Sender) {
    SqlItemPedido = sql::Q_ItemPedido();
    origem = "CA";
    // The server's clock decides what today is, with the hour cut off: 14:30 becomes midnight of
    // the same day. Both ends start there, giving a one-day period.
    const rtl::TDateTime hoje = rtl::DateOf(DataHoraServidor());
    Data->SetDate(hoje);
    DataFinal->SetDate(hoje);
    // Opens MainTable before any company is bound: the first open lists nothing.
    TF_EntryGrid5::FormShow(Sender);
    Log.clear();
    MainTable.ParamByName("CODIGO_EMPRESA").Value(EmpresaSelecionada());
    v_controla_numeracao_pedido = Inteiro(U_ZAVRO::LeConfiguracao("controla_numeracao_pedido"));
    vCalculoFaturamento = rtl::VarToStr(U_ZAVRO::LeConfiguracao("calculo_faturamento"));
    Q_Funcionario.Close();
    Q_Funcionario.Open();
    cb_somente_aguardando_liberacao->SetChecked(false);
    pnl_aguardando_liberacao_preco->SetVisible(Numero(Q_Funcionario, "PERMITE_LIBERAR_PRECO_VENDA") == 1);
    // While this is false, Word_SearchKeyDown may open an order found by its number.
    ChamadaTelaDetalhe = false;
    // The stored choice of situations is a convenience: a failure to read it
    // leaves the boxes as they are, unless the connection itself is gone.
    try {
        U_ZAVRO::LePreferenciasUsuario(Name(), *gbSituacoes);
    } catch (const data::EDBEngineError& e) {
        if (e.ConnectionLost()) throw;
    } catch (const rtl::Exception&) {
    }
}

void TF_DigitacaoPedido::FormDestroy(forms::TObject* Sender) {
    if (F_SEFAZ != nullptr) std::exchange(F_SEFAZ, nullptr)->Free();
    TF_EntryGrid5::FormDestroy(Sender);
}

// ---------------------------------------------------------------- search

void TF_DigitacaoPedido::B_LocalizaClick(forms::TObject* Sender) {
    TF_EntryGrid5::B_LocalizaClick(Sender);
    FiltrosBusca filtros;
    filtros.campo = ComboCampo->ItemIndex();
    filtros.operador = ComboOperador->Text();
    filtros.texto = Word_Search->Text();
    filtros.tipo_data = ComboTipoData->ItemIndex();
    const PeriodoBusca periodo =
        CalculaPeriodo(ComboPeriodo->Text(), DataHoraServidor(), Data->Date(), DataFinal->Date());
    filtros.data = periodo.data;
    filtros.data_final = periodo.data_final;
    // The values fill situacoes by position, so their order here must follow the order of its
    // fields.
    filtros.situacoes = {cbIncompletos->Checked(), cbPendentes->Checked(), cbExpedidos->Checked(),
                         cbEmExpedicao->Checked(), cbAprovados->Checked(),  cbCancelados->Checked(),
                         cbFaturados->Checked(),   cbReprovados->Checked()};
    // A ticked box that is disabled does not count: typing an order or load list number disables
    // it without clearing the tick.
    filtros.somente_aguardando_liberacao =
        cb_somente_aguardando_liberacao->Enabled() && cb_somente_aguardando_liberacao->Checked();
    filtros.consulta = origem == "CO";
    filtros.codigo_empresa = EmpresaSelecionada();
    // Checked whole before the list is touched: a refused search keeps it.
    const BuscaDigitacaoPedido busca(std::move(filtros));
    // The saved original goes in as the base text, so conditions of the previous search do not
    // pile up. The rights are read again before the open, because MainTableAfterOpen sets the
    // buttons from them.
    busca.Aplica(MainTable, MainTableOriginal);
    BuscaPermissaoUsuario();
    // The first page shows as soon as it arrives; the timer brings the rest.
    MainTable.FirstFetchRows = std::max(1, std::min(LinhasPrimeiraPagina, LinhasPorLote));
    // The row limit is meant for this open alone, so it returns to 0 on both paths. With a page of
    // 50 and batches of 200 the first fetch is 50; a setting of 0 becomes 1.
    try {
        MainTable.Open();
    } catch (...) {
        MainTable.FirstFetchRows = 0;
        throw;
    }
    MainTable.FirstFetchRows = 0;
    MainTable.First();
    EstadoCancelaDaBusca();
}

// A closed table is not incomplete. After a failed read the answer stays true until the table is
// opened again.
bool TF_DigitacaoPedido::ListaIncompleta() const {
    return MainTable.Active() && (carga_falhou_ || !MainTable.AllRowsFetched());
}

void TF_DigitacaoPedido::TodosOsPedidos() {
    if (!MainTable.Active()) return;
    // A failed read is not tried again here: the rows in memory may be a part, so later calls keep
    // throwing until a new search opens the table.
    if (carga_falhou_)
        throw rtl::Exception("A leitura dos pedidos foi interrompida e a lista está incompleta. Faça a busca novamente.");
    if (!MainTable.AllRowsFetched()) {
        forms::TCursorSaver ampulheta(forms::crHourGlass);
        try {
            MainTable.FetchAll();
        } catch (...) {
            // The flag is set before MostraCarga, which then stops the timer and shows the
            // interrupted caption. The error itself goes on to the caller.
            carga_falhou_ = true;
            MostraCarga();
            throw;
        }
    }
    MostraCarga();
}

void TF_DigitacaoPedido::tmCargaPedidosTimer(forms::TObject*) {
    // With the table closed, MostraCarga finds nothing arriving and switches the timer off.
    if (!MainTable.Active()) {
        MostraCarga();
        return;
    }
    try {
        // Also raises a failure met while another statement read the rest.
        MainTable.FetchMore(std::max(1, LinhasPorLote));
    } catch (...) {
        // Without the flag MostraCarga would leave the timer on, and the next tick would try the
        // broken read again.
        carga_falhou_ = true;
        MostraCarga();
        throw;
    }
    MostraCarga();
}

void TF_DigitacaoPedido::MostraCarga() {
    // Three states follow: arriving (row count shown, timer on), interrupted (caption says so,
    // timer off), and complete or closed (label hidden, timer off). Since this also drives the
    // timer, it must run after a fetch, a failure or an open.
    const bool chegando = MainTable.Active() && !carga_falhou_ && !MainTable.AllRowsFetched();
    if (chegando) {
        lbCargaPedidos->SetCaption("Carregando pedidos... " + rtl::FormatFloat(",0", MainTable.RecordCount()) +
                                   " lidos");
    } else if (carga_falhou_ && MainTable.Active()) {
        lbCargaPedidos->SetCaption("Leitura dos pedidos interrompida: a lista está incompleta.");
    }
    lbCargaPedidos->SetVisible(chegando || (carga_falhou_ && MainTable.Active()));
    tmCargaPedidos->Enabled = chegando;
    // The footer's sums, held back while orders arrive, are due now.
    view_Pedido->invalidate();
}

void TF_DigitacaoPedido::EstadoCancelaDaBusca() {
    const bool vazia = !MainTable.Active() || MainTable.IsEmpty();
    // All three fields must say cancelled; if one differs, the order can still be cancelled by a
    // user with the right. An empty list turns the button off.
    const bool cancelado = !vazia && MainTable.FieldByName("SITUACAO").AsString() == "C" &&
                           MainTable.FieldByName("SITUACAO_PEDIDO").AsString() == "CA" &&
                           MainTable.FieldByName("CONDICAO_PEDIDO").AsString() == "CANCELADO";
    B_Cancela->SetEnabled(!vazia && !cancelado && Numero(Q_VerificaPermissao, "CANCELAR_PEDIDO") == 1);
}

rtl::Variant TF_DigitacaoPedido::EmpresaSelecionada() const { return ComboEmpresa->KeyValue(); }

void TF_DigitacaoPedido::AbreParametros(const rtl::Variant& empresa) {
    Q_Parametros.Close();
    Q_Parametros.ParamByName("codigo_empresa").Value(empresa);
    Q_Parametros.Open();
}

void TF_DigitacaoPedido::HabilitaFiltrosPeriodo(bool habilita) {
    for (forms::TControl* controle :
         std::initializer_list<forms::TControl*>{lbPeriodo, ComboTipoData, ComboPeriodo, Data, DataFinal, lb1,
                                                 cb_somente_aguardando_liberacao, gbSituacoes, cbSituacoes,
                                                 cbIncompletos, cbPendentes, cbExpedidos, cbEmExpedicao, cbAprovados,
                                                 cbCancelados, cbFaturados, cbReprovados})
        controle->SetEnabled(habilita);
}

void TF_DigitacaoPedido::ComboEmpresaCloseUp(forms::TObject* Sender) {
    // The search takes the company straight from the combo, so it does not depend on Q_Parametros,
    // which is reopened for that company afterwards.
    B_LocalizaClick(Sender);
    AbreParametros(EmpresaSelecionada());
}

void TF_DigitacaoPedido::ComboPeriodoCloseUp(forms::TObject*) {
    const bool personalizado = ComboPeriodo->Text() == kPeriodoPersonalizado;
    // Visibility is settled before focus moves, since Foca skips a control that cannot take focus
    // at that moment.
    pnData->SetVisible(personalizado);
    Foca(personalizado ? static_cast<forms::TControl&>(*Data) : *ComboPeriodo);
}

void TF_DigitacaoPedido::ComboCampoCloseUp(forms::TObject*) {
    // A code typed for one field means nothing for another, so the text and the three descriptions
    // go. Word_SearchChange ignores a change made without focus, hence the explicit
    // HabilitaFiltrosPeriodo(true) below.
    Word_Search->SetText("");
    lbCliente->SetCaption("");
    lbEquipeVendas->SetCaption("");
    lbRegiaoVenda->SetCaption("");
    const int campo = ComboCampo->ItemIndex();
    pnPesquisaCliente->SetVisible(campo == cbCliente);
    pnPesquisaEquipeVendas->SetVisible(campo == cbEquipeVenda);
    pnPesquisaRegiaoVenda->SetVisible(campo == cbRegiaoVenda);
    HabilitaFiltrosPeriodo(true);
    ComboOperador->SetItemIndex(ComboOperador->IndexOf("="));
    Foca(*Word_Search);
}

void TF_DigitacaoPedido::Word_SearchChange(forms::TObject*) {
    if (!Word_Search->Focused()) return;  // only what the user types
    const int campo = ComboCampo->ItemIndex();
    // These two numbers are searched without a period: typing "123" turns the period and situation
    // filters off, and blanks alone turn them on again.
    const bool chave = campo == cbNumeroPedido || campo == cbRomaneio;
    HabilitaFiltrosPeriodo(!(chave && !rtl::Trim(Word_Search->Text()).empty()));
}

void TF_DigitacaoPedido::Word_SearchEnter(forms::TObject*) {
    // The region look-up depends on VISUALIZAR_PEDIDOS, so the rights are read again before a code
    // is typed.
    const int campo = ComboCampo->ItemIndex();
    if (campo == cbEquipeVenda || campo == cbRegiaoVenda) BuscaPermissaoUsuario();
}

void TF_DigitacaoPedido::Word_SearchExit(forms::TObject*) {
    // Fields without a look-up give nullptr, and leaving the edit then checks nothing.
    if (forms::LookupField* pesquisa = PesquisaDoCampo()) pesquisa->Check();
}

void TF_DigitacaoPedido::Word_SearchKeyDown(forms::TObject* Sender, forms::Word& Key, forms::TShiftState Shift) {
    // F3 counts without modifiers and works through the button, so a disabled button blocks the
    // key too.
    if (Key == forms::VK_F3 && Shift.empty()) {
        forms::TSpeedButton* botao = BotaoPesquisaDoCampo();
        if (botao != nullptr && botao->Enabled()) botao->Click();
        return;
    }
    if (Key != forms::VK_RETURN && Key != forms::VK_TAB) return;
    if (rtl::Trim(Word_Search->Text()).empty()) return;
    // The search runs first because the test below counts its rows. An order with several invoices
    // is listed once per invoice, so it gives more than one row and is not opened by itself.
    B_LocalizaClick(Sender);
    // One order found by its number: open it at once.
    if (!ChamadaTelaDetalhe && ComboCampo->ItemIndex() == cbNumeroPedido && ComboOperador->Text() == "=" &&
        MainTable.RecordCount() == 1)
        B_Altera->Click();
}

forms::LookupField* TF_DigitacaoPedido::PesquisaDoCampo() {
    switch (ComboCampo->ItemIndex()) {
        case cbCliente: return &PesquisaCliente;
        case cbEquipeVenda: return &PesquisaEquipeVenda;
        case cbRegiaoVenda: return &PesquisaRegiaoVenda;
        default: return nullptr;
    }
}

forms::TSpeedButton* TF_DigitacaoPedido::BotaoPesquisaDoCampo() const {
    switch (ComboCampo->ItemIndex()) {
        case cbCliente: return btnPesquisaCliente;
        case cbEquipeVenda: return btnPesqEquipeVendas;
        case cbRegiaoVenda: return btnPesqRegiaoVenda;
        default: return nullptr;
    }
}

void TF_DigitacaoPedido::btnPesquisaClienteClick(forms::TObject*) { PesquisaCliente.Search(); }
void TF_DigitacaoPedido::btnPesqEquipeVendasClick(forms::TObject*) { PesquisaEquipeVenda.Search(); }
void TF_DigitacaoPedido::btnPesqRegiaoVendaClick(forms::TObject*) { PesquisaRegiaoVenda.Search(); }

// ---------------------------------------------------------------- situation boxes

void TF_DigitacaoPedido::SituacaoClicada() {
    const std::array<forms::TCheckBox*, 8> caixas = {cbIncompletos, cbPendentes, cbExpedidos,  cbEmExpedicao,
                                                     cbAprovados,   cbCancelados, cbFaturados, cbReprovados};
    bool todas = true;
    // The "all" box is ticked when all eight are: seven leave it clear, the eighth ticks it. It is
    // set silently so that clearing one box does not clear the other seven.
    for (forms::TCheckBox* caixa : caixas) todas = todas && caixa->Checked();
    MarcaTodasSituacoesEmSilencio(todas);
}

void TF_DigitacaoPedido::MarcaTodasSituacoesEmSilencio(bool marcada) { MarcaSemEvento(*cbSituacoes, marcada); }

void TF_DigitacaoPedido::cbIncompletosClick(forms::TObject*) { SituacaoClicada(); }
void TF_DigitacaoPedido::cbPendentesClick(forms::TObject*) { SituacaoClicada(); }
void TF_DigitacaoPedido::cbExpedidosClick(forms::TObject*) { SituacaoClicada(); }
void TF_DigitacaoPedido::cbEmExpedicaoClick(forms::TObject*) { SituacaoClicada(); }
void TF_DigitacaoPedido::cbAprovadosClick(forms::TObject*) { SituacaoClicada(); }
void TF_DigitacaoPedido::cbCanceladosClick(forms::TObject*) { SituacaoClicada(); }
void TF_DigitacaoPedido::cbFaturadosClick(forms::TObject*) { SituacaoClicada(); }
void TF_DigitacaoPedido::cbReprovadosClick(forms::TObject*) { SituacaoClicada(); }

void TF_DigitacaoPedido::cbSituacoesClick(forms::TObject*) {
    // The state is copied first because a change below can fire that box's click, and
    // SituacaoClicada then rewrites cbSituacoes. Ticking from all clear, the first box turns it
    // off again (one of eight) and the last turns it on; reading it inside the loop would pick up
    // the wrong value after the first box.
    const bool marcada = cbSituacoes->Checked();
    for (forms::TCheckBox* caixa : {cbIncompletos, cbPendentes, cbExpedidos, cbEmExpedicao, cbAprovados, cbCancelados,
                                    cbFaturados, cbReprovados})
        caixa->SetChecked(marcada);
}

void TF_DigitacaoPedido::cb_somente_aguardando_liberacaoClick(forms::TObject*) { B_Localiza->Click(); }

// ---------------------------------------------------------------- datasets

void TF_DigitacaoPedido::Q_EmpresaAfterOpen(data::TDataSet& DataSet) { Q_EmpresaAfterScroll(DataSet); }

// The customer's name in the list is the one the listed company chooses
// (NOME_CLIENTE): the column's caption follows the company the combo
// selects, not only the first company the query lists.
void TF_DigitacaoPedido::Q_EmpresaAfterScroll(data::TDataSet&) {
    if (grid::Column* nome = view_Pedido->find_column(NomeColunaPedido("NOME_CLIENTE")))
        nome->caption = Texto(Q_Empresa, "TIPO_NOME_CLIENTE") == "R" ? "Razão Social" : "Nome Fantasia";
    ProcessoSimplificadoExpedicaoManual = Numero(Q_Empresa, "EXPEDICAO_MANUAL_SIMPLIFICADA") == 1;
}

void TF_DigitacaoPedido::Q_ItemPedidoBeforeOpen(data::TDataSet&) {
    // Items are read for the company of the current order, not the one in the combo. With no order
    // the parameter becomes null instead of keeping the last company.
    data::TParam& empresa = Q_ItemPedido.ParamByName("CODIGO_EMPRESA");
    if (MainTable.Active() && !MainTable.IsEmpty())
        empresa.AsFloat(MainTable.FieldByName("CODIGO_EMPRESA").AsFloat());
    else
        empresa.Clear();
}

void TF_DigitacaoPedido::Q_ObservacoesAfterPost(data::TDataSet&) {
    // ApplyUpdates writes the cached changes and CommitUpdates then clears the cache. In the other
    // order they would be dropped unwritten; if the write throws, they stay cached.
    Q_Observacoes.ApplyUpdates();
    Q_Observacoes.CommitUpdates();
}

void TF_DigitacaoPedido::MainTableAfterOpen(data::TDataSet& DataSet) {
    // A list read again shows every order unmarked. Cleared here, in the
    // handler every binder of MainTable's events runs (the header rules
    // replace the event itself), never by chaining onto the event.
    marcas.Limpa();
    // A fresh open has no broken read behind it, and the flag must be down before MostraCarga
    // reads it below.
    carga_falhou_ = false;
    TF_EntryGrid5::MainTableAfterOpen(DataSet);
    ColunasOcultas(*this);
    AtualizaItensPedidos();
    // The base's toolbar rule has just enabled B_Altera for any listed order;
    // the focused order decides, with the rights the search has just read.
    if (TemPedido()) AplicaEstadoBotoes(false);
    MostraCarga();
}

// ---------------------------------------------------------------- public methods

void TF_DigitacaoPedido::BuscaPermissaoUsuario() {
    Q_VerificaPermissao.Close();
    Q_VerificaPermissao.ParamByName("USUARIO").AsString(U_ZAVRO::UsuarioAtual());
    Q_VerificaPermissao.Open();
}

std::string TF_DigitacaoPedido::EqpVenda() const {
    // "0" says that another search field is chosen. With the team field chosen and nothing typed,
    // the result is empty text instead.
    return ComboCampo->ItemIndex() == cbEquipeVenda ? rtl::Trim(Word_Search->Text()) : "0";
}

std::string TF_DigitacaoPedido::RegVenda() const {
    return ComboCampo->ItemIndex() == cbRegiaoVenda ? rtl::Trim(Word_Search->Text()) : "0";
}

void TF_DigitacaoPedido::AtualizaItensPedidos() {
    // Forgets what was expanded for the previous result. itens_prontos_ stays false until the
    // statement is ready, and the expand methods do nothing while it is.
    pedidos_expandidos_.clear();
    todos_itens_ = false;
    itens_prontos_ = false;
    chave2_gravada_ = false;
    view_Pedido->collapse_all_details();
    if (!MainTable.Active() || MainTable.IsEmpty()) {
        Q_ItemPedido.Close();
        return;
    }
    // Key 2 waits for the first items read: a search that expands nothing
    // (most of them) neither waits for every order nor writes their keys.
    Q_ItemPedido.Close();
    Q_ItemPedido.SQL.SetText(SqlItemPedido);
    U_ZAVRO::SubstituiTextoSQL(Q_ItemPedido, sql::FILTRO,
                               std::string(sql::FiltroItensPedidosListados()) + kFiltroItensExpandidos);
    itens_prontos_ = true;
    MainTable.First();
}

void TF_DigitacaoPedido::GravaChave2() {
    if (chave2_gravada_ || !TemPedido()) return;
    // Keys written from a first page alone would leave the later orders without items, so the
    // whole list is fetched here, at the first expansion.
    TodosOsPedidos();
    grd_Pedido->BeginUpdate();
    try {
        // An order with several invoices is listed once per invoice: its key
        // goes in once.
        const data::TField& sequencial = MainTable.FieldByName("SEQUENCIAL_PEDIDO");
        // The set drops repeats while the vector keeps the list's order: rows with keys 10, 10, 12
        // give 10, 12. Null keys are skipped.
        std::vector<double> chaves;
        std::set<double> vistas;
        chaves.reserve(static_cast<std::size_t>(MainTable.RecordCount()));
        for (int recno = 1; recno <= MainTable.RecordCount(); ++recno) {
            const rtl::Variant chave = MainTable.ValueAt(recno, sequencial);
            if (!chave.is_clear() && vistas.insert(chave.as_float()).second) chaves.push_back(chave.as_float());
        }
        sql::GravaPedidosListados(MainTable.Database(), chaves);
        // Set after the write has succeeded, so a failed one is tried again at the next load of
        // items.
        chave2_gravada_ = true;
    } catch (...) {
        grd_Pedido->EndUpdate();
        throw;
    }
    grd_Pedido->EndUpdate();
}

void TF_DigitacaoPedido::CarregaItens() {
    GravaChave2();
    Q_ItemPedido.Close();
    Q_ItemPedido.ParamByName("SEQUENCIAL_PEDIDO").Clear();
    Q_ItemPedido.ParamByName("TODOS_ITENS").AsInteger(todos_itens_ ? 1 : 0);
    Q_ItemPedido.ParamByName("PEDIDOS_EXPANDIDOS").AsString(vendas::ArrayDeNumeros(pedidos_expandidos_));
    Q_ItemPedido.Open();
}

void TF_DigitacaoPedido::ExpandeItensPedido(int registro) {
    if (!itens_prontos_) return;  // nothing listed
    const rtl::Variant chave = view_Pedido->value(registro, "SEQUENCIAL_PEDIDO");
    if (chave.is_clear()) return;
    // insert tells whether the key is new, so a second row of the same order, or one collapsed and
    // opened again, expands without another read. Once all items are loaded, nothing more is read.
    if (!todos_itens_ && pedidos_expandidos_.insert(chave.as_float()).second) CarregaItens();
    view_Pedido->expand_detail(registro);
}

void TF_DigitacaoPedido::ExpandeTodosItens() {
    if (!itens_prontos_) return;
    if (!todos_itens_) {
        todos_itens_ = true;
        CarregaItens();
    }
    view_Pedido->expand_all_details();
}

// The items stay loaded, so expanding again needs no statement.
void TF_DigitacaoPedido::RetraiTodosItens() { view_Pedido->collapse_all_details(); }

void TF_DigitacaoPedido::setFiltroDigitacaoPedido(const std::string& tipo) { vFiltro_digitacao_pedido = tipo; }

void TF_DigitacaoPedido::visualizaPedido(bool ativa) { VisualizacaoPedido = ativa; }

// ---------------------------------------------------------------- grid

void TF_DigitacaoPedido::view_PedidoCustomDrawCell(grid::TableView&, grid::CustomDrawCell& Cell) {
    // Each situation is drawn in the caption colour of its box.
    using Caixa = forms::TCheckBox* TF_DigitacaoPedido::*;
    // Member pointers let one static table serve any instance, with the colour taken from the box
    // at drawing time. The texts must equal SITUACAO_PED exactly; an unlisted one keeps the cell's
    // own colour.
    static constexpr std::array<std::pair<std::string_view, Caixa>, 8> kCaixas = {{
        {"Pendente", &TF_DigitacaoPedido::cbPendentes},
        {"Incompleto", &TF_DigitacaoPedido::cbIncompletos},
        {"Em Expedição", &TF_DigitacaoPedido::cbEmExpedicao},
        {"Expedido", &TF_DigitacaoPedido::cbExpedidos},
        {"Aprovado", &TF_DigitacaoPedido::cbAprovados},
        {"Cancelado", &TF_DigitacaoPedido::cbCancelados},
        {"Faturado", &TF_DigitacaoPedido::cbFaturados},
        {"Reprovado", &TF_DigitacaoPedido::cbReprovados},
    }};
    const std::string situacao = rtl::VarToStr(Cell.value("SITUACAO_PED"));
    for (const auto& [texto, caixa] : kCaixas)
        if (situacao == texto) Cell.appearance.text = CorDaGrade((this->*caixa)->Font.Color);
    // Comes after the situation colour and replaces it, giving white on dark blue for a selected
    // or focused cell.
    if (Cell.selected || Cell.focused) {
        Cell.appearance.text = grid::colors::White;
        Cell.appearance.background = grid::rgb(10, 36, 106);
    }
}

void TF_DigitacaoPedido::view_ItemPedidoCustomDrawCell(grid::TableView&, grid::CustomDrawCell&) {}

void TF_DigitacaoPedido::view_PedidoFocusedRecordChanged(grid::TableView&, int, int Focado) {
    if (Focado < 0 || !TemPedido()) return;  // the list is closing or empty
    AplicaEstadoBotoes();
}

// An order that comes from a contract is not changed here: B_Altera and
// Alt+Enter are off for it, and so is the double click.
void TF_DigitacaoPedido::view_PedidoCellDblClick(grid::TableView&, int, grid::Column&, bool&) {
    if (PedidoDeContrato()) return;
    // Going through the button keeps the double click and the toolbar on one path.
    B_Altera->Click();
}

// The mark is the list's own and is never posted into MainTable, so nothing
// here may tell the header rules to skip their checks (vSelecao).
void TF_DigitacaoPedido::view_PedidoSELECIONAPropertiesEditValueChanged(grid::Column&) {}

}  // namespace pedidos
