#pragma once
// Order list of one company: lists its orders by period, situation, customer,
// load list, sales team and region, with their items, and is the home of the
// order header record (MainTable) that the whole order entry edits.
//
// The screen is declared as a table (tela_digitacao_pedido.cpp) and its grid
// as another (grade_digitacao_pedido.cpp); the search itself is the plain
// class BuscaDigitacaoPedido and the statements live in
// sql_digitacao_pedido. The list's actions (new and change through the
// order detail, cancel, move, load lists, print, marks) and the services
// other screens call on it are here; their rules live in plain functions
// (cancelamento_pedido_regras, estado_botoes_pedido, marcas_selecao,
// consulta_sefaz_cliente, numero_reservado, alertas_pedido,
// verificacoes_romaneio, operacoes_pedido_sem_chamador).
//
// Besides the list the host opens, the stock query creates one more
// instance without showing it, rewrites the markers of MainTable for one
// order, opens it, reopens Q_Parametros and clicks B_Altera: that instance
// must work from FormCreate alone.
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/forms/c_entrygrid5.hpp"
#include "platform/data/data_source.hpp"
#include "platform/data/query.hpp"
#include "platform/data/update_sql.hpp"
#include "platform/forms/blocks/lookup_field.hpp"
#include "platform/forms/dbctrls.hpp"
#include "platform/forms/extctrls.hpp"
#include "platform/forms/menus.hpp"
#include "platform/forms/stdctrls.hpp"
#include "platform/grid/grid_control.hpp"
#include "platform/grid/style.hpp"
#include "platform/grid/table_view.hpp"
#include "platform/rtl/datetime.hpp"
#include "platform/rtl/variant.hpp"
#include "sales/orders/cancelamento_pedido_regras.hpp"
#include "sales/orders/marcas_selecao.hpp"

namespace aprovacoes {
class IConsultaCadastro;
class TF_SEFAZ;
}  // namespace aprovacoes
namespace formularios {
class TF_DetailGrid5;
}
namespace grid {
class DataSetBinding;
}

namespace pedidos {

class TF_DigitacaoPedido;

// The order detail as the list opens it for a new order or a change. The
// detail's library builds on this one (its screen edits the list's header
// record through the list's sources), so the list reaches the detail through
// this hook, which the order entry sets when it is loaded
// (sales/order_entry: LigaDetalhePedido).
class DetalhePedidoAberto {
public:
    virtual ~DetalhePedidoAberto() = default;  // releases the detail and clears its form variable
    // The detail, created with the list as owner into its form variable and
    // ready for a new order or a change (realiza_consulta 1,
    // btnHabilitaPedido disabled).
    virtual formularios::TF_DetailGrid5& Editor() = 0;
};
using AbreDetalhePedido = std::function<std::unique_ptr<DetalhePedidoAberto>(TF_DigitacaoPedido& lista)>;
// The one hook of the process; empty until the order entry sets it (the
// list then refuses new and change with an error).
AbreDetalhePedido& DetalhePedido();

class TF_DigitacaoPedido : public formularios::TF_EntryGrid5 {
    FORMS_CLASS(TF_DigitacaoPedido, formularios::TF_EntryGrid5)
public:
    explicit TF_DigitacaoPedido(forms::TComponent* owner);
    ~TF_DigitacaoPedido() override;

    // ---- form state ----
    std::string SqlItemPedido;               // pristine text of Q_ItemPedido
    std::string Log;                         // audit text of the last order opened for change
    std::string vFiltro_digitacao_pedido;    // "R" by sales region, "E" by sales team
    int v_controla_numeracao_pedido = 0;
    bool vSelecao = false;                   // a print mark is being written
    bool novo = false;
    bool altera = false;
    double codigo_agente = 0;
    double CODIGO_CLIENTE_REFATURAMENTO = 0;
    int vGerarRomaneioPedido = 0;
    std::string origem;                      // "CA" on every show; "CO" consults, "BO" re-invoices
    std::string MainTableOriginal;           // pristine text of MainTable: every search starts from it
    std::string usuarioInclusaoRomaneio;
    rtl::TDateTime dataInclusaoRomaneio = 0;
    bool validarGravacaoPedido = false;
    std::string vCalculoFaturamento;
    bool vExibirQtdeNegociadaMixProduto = false;
    bool vQtdeNegociadaPorItem = false;
    bool ProcessoSimplificadoExpedicaoManual = false;
    bool ChamadaTelaDetalhe = false;         // the list refreshes itself after a form it opened

    // Where the list reads the server's date and time (the period and the
    // first dates come from the server's day); tests put a fixed day here.
    std::function<rtl::TDateTime()> DataHoraServidor;

    // ---- datasets (MainTable, UPD_MainTable and DS_MainTable come from the base) ----
    data::TQuery Q_Empresa;
    data::TDataSource DsQ_Empresa;
    data::TQuery Q_Parametros;
    data::TQuery Q_VerificaPermissao;
    data::TQuery Q_Funcionario;
    data::TQuery Q_Observacoes;
    data::TUpdateSQL UPD_Observacoes;
    data::TDataSource DS_Observacoes;
    data::TQuery Q_ItemPedido;
    data::TDataSource DS_ItemPedido;
    data::TQuery Q_Nota_Saida;                 // live outbound invoices of :SEQUENCIAL_PEDIDO (QTDE)
    data::TQuery Q_VerificaBoletimOcorrencia;  // the return bulletin :SEQUENCIAL_PEDIDO re-invoices

    // The state tax-registry lookup, made hidden in FormCreate and freed in
    // FormDestroy.
    aprovacoes::TF_SEFAZ* F_SEFAZ = nullptr;
    // The lookup ConsultaSefazCliente asks: F_SEFAZ unless another is put
    // here (tests put their double).
    aprovacoes::IConsultaCadastro* ConsultaCadastro = nullptr;

    // The print marks ("Imprime"), kept out of MainTable.
    MarcasSelecao marcas;

    // ---- controls ----
    forms::TPanel* pnFiltros = nullptr;
    forms::TLabel* lbEmpresa = nullptr;
    forms::TDBLookupComboBox* ComboEmpresa = nullptr;
    forms::TLabel* lbPeriodo = nullptr;
    forms::TComboBox* ComboTipoData = nullptr;
    forms::TComboBox* ComboPeriodo = nullptr;
    forms::TPanel* pnData = nullptr;
    forms::TDateTimePicker* Data = nullptr;
    forms::TLabel* lb1 = nullptr;
    forms::TDateTimePicker* DataFinal = nullptr;
    forms::TPanel* pnl_aguardando_liberacao_preco = nullptr;
    forms::TCheckBox* cb_somente_aguardando_liberacao = nullptr;
    forms::TGroupBox* gbSituacoes = nullptr;
    forms::TCheckBox* cbSituacoes = nullptr;
    forms::TCheckBox* cbIncompletos = nullptr;
    forms::TCheckBox* cbPendentes = nullptr;
    forms::TCheckBox* cbExpedidos = nullptr;
    forms::TCheckBox* cbEmExpedicao = nullptr;
    forms::TCheckBox* cbAprovados = nullptr;
    forms::TCheckBox* cbCancelados = nullptr;
    forms::TCheckBox* cbFaturados = nullptr;
    forms::TCheckBox* cbReprovados = nullptr;
    forms::TLabel* lbCampo = nullptr;
    forms::TComboBox* ComboCampo = nullptr;
    forms::TComboBox* ComboOperador = nullptr;
    forms::TEdit* Word_Search = nullptr;
    forms::TPanel* pnPesquisaCliente = nullptr;
    forms::TSpeedButton* btnPesquisaCliente = nullptr;
    forms::TLabel* lbCliente = nullptr;
    forms::TPanel* pnPesquisaEquipeVendas = nullptr;
    forms::TSpeedButton* btnPesqEquipeVendas = nullptr;
    forms::TLabel* lbEquipeVendas = nullptr;
    forms::TPanel* pnPesquisaRegiaoVenda = nullptr;
    forms::TSpeedButton* btnPesqRegiaoVenda = nullptr;
    forms::TLabel* lbRegiaoVenda = nullptr;
    forms::TSpeedButton* B_Cancela = nullptr;
    forms::TSpeedButton* B_MoverPedido = nullptr;
    forms::TSpeedButton* B_Carregamento = nullptr;
    forms::TSpeedButton* btnExportaExcel = nullptr;
    forms::TPanel* pnGrade = nullptr;
    forms::TSpeedButton* b_SelecionarTodos = nullptr;
    forms::TSpeedButton* b_DesmarcarTodos = nullptr;
    forms::TSpeedButton* b_InverterSelecao = nullptr;
    forms::TSpeedButton* b_Expandir = nullptr;
    forms::TSpeedButton* b_Retrair = nullptr;
    forms::TButton* cxButton1 = nullptr;
    // While the orders after the first page are still arriving: the sign
    // that says so, and the timer that reads them between the user's acts.
    forms::TLabel* lbCargaPedidos = nullptr;
    forms::TTimer* tmCargaPedidos = nullptr;
    forms::TMenuItem* Localiza1 = nullptr;
    forms::TMenuItem* Estoque1 = nullptr;
    grid::TcxGrid* grd_Pedido = nullptr;
    grid::BandedTableView* view_Pedido = nullptr;
    grid::TableView* view_ItemPedido = nullptr;
    i18n::TsiLang* siLang_F_DigitacaoPedido = nullptr;

    // The name labels' look-ups of the search text (customer, sales team,
    // sales region), each with its lookup dialog.
    forms::LookupField PesquisaCliente;
    forms::LookupField PesquisaEquipeVenda;
    forms::LookupField PesquisaRegiaoVenda;

    // The styles the grid draws with.
    grid::StyleRepository& Estilos() { return estilos_; }

    // A search shows its first page (LinhasPrimeiraPagina orders, at most
    // LinhasPorLote) as soon as it arrives; the rest come LinhasPorLote at a
    // time at each tick of tmCargaPedidos. The first page is about what a
    // window shows: each row more is waited for before anything is drawn.
    int LinhasPorLote = 500;
    int LinhasPrimeiraPagina = 60;
    // The list does not hold every order of its search yet (still arriving,
    // or their reading failed): the footer's sums wait.
    bool ListaIncompleta() const;
    // Waits for the orders still arriving; what works on every listed order
    // (the marks, key 2, the items of every order, the export) calls it. A
    // reading that failed refuses with an error: the list is incomplete.
    void TodosOsPedidos();

    // ---- public methods other screens call ----
    // Reopens Q_VerificaPermissao for the session user.
    void BuscaPermissaoUsuario();
    // The trimmed search text when the search field is the sales team
    // (respectively the sales region), else "0".
    std::string EqpVenda() const;
    std::string RegVenda() const;
    // Points the items level at the listed orders, whose keys go into
    // ZAVRO.CLAUSULA_IN key 2 (one statement) when items are first read; the
    // items of an order are read when it is expanded. With no order listed
    // it only closes Q_ItemPedido.
    void AtualizaItensPedidos();
    void setFiltroDigitacaoPedido(const std::string& tipo);
    void visualizaPedido(bool ativa);
    // Enables or disables the period and situation filters.
    void HabilitaFiltrosPeriodo(bool habilita);

    // The items level: an order's items are read the first time it is
    // expanded (the orders expanded so far in one statement); expanding
    // every order reads the items of every listed order at once.
    void ExpandeItensPedido(int registro);
    void ExpandeTodosItens();
    void RetraiTodosItens();

    // ---- services of the list ----
    // The registry check of the customer in the company ("H", "B" or "N"),
    // its rows written in the caller's transaction.
    std::string ConsultaSefazCliente(double CodigoEmpresa, double CodigoCliente);
    // The reservation of the current order's reserved invoice number.
    void geraRegistroNumeroReservado();
    // The alerts of the user's older orders of the company of Q_Empresa.
    void verificaPedidoPedentes();
    void verificaPedidoEntregaFutura();
    // ORIGEM "R" on the dataset's record when the list's origin is "BO".
    void MarcaOrigemRefaturamento(data::TDataSet& DataSet);
    // The load-list forms' checks: one freight mode per load list, and a
    // defaulting customer only with a second user's consent (then
    // usuarioInclusaoRomaneio and dataInclusaoRomaneio are set).
    bool ValidaTipoFretePedidoRomaneio(double pSequencialRomaneio);
    bool validaClienteInadimplenteRomaneio(double codigoCliente, double codigoEmpresa);
    TRetornoPedido verificaPedidoTemRoteirizador(int codigoEmpresa, int pedido);
    // The cancel dialog for the order, after the route-planner question.
    void Cancela_Pedido(double pedido);
    // MainTable read again (same statement and parameters), back on the
    // order it was on when that order is still listed.
    void RecarregaMantendoPosicao();
    // Marks of the rows the grid shows (after its column filters): all set
    // (1) or cleared (0), switched, counted.
    void MarcaSelecao(int valor);
    void InverteSelecao();
    int QuantidadeSelecionados();
    // Operations no screen of the libraries calls.
    void Registra_Log_Zavro(std::string& log, const std::string& action, const std::string& form);
    void excluiPedidoRoteirizador(double codigoEmpresa, double idRoteirizadorPedido);
    void excluiPedido(double codigoEmpresa, double sequencialPedido);
    void excluiIntegracao(double codigoEmpresa, double sequencialPedido);

    // ---- handlers ----
    void FormCreate(forms::TObject* Sender);
    void FormShow(forms::TObject* Sender);
    void FormDestroy(forms::TObject* Sender);
    void B_LocalizaClick(forms::TObject* Sender);
    void ComboEmpresaCloseUp(forms::TObject* Sender);
    void ComboPeriodoCloseUp(forms::TObject* Sender);
    void ComboCampoCloseUp(forms::TObject* Sender);
    void Word_SearchChange(forms::TObject* Sender);
    void Word_SearchEnter(forms::TObject* Sender);
    void Word_SearchExit(forms::TObject* Sender);
    void Word_SearchKeyDown(forms::TObject* Sender, forms::Word& Key, forms::TShiftState Shift);
    void btnPesquisaClienteClick(forms::TObject* Sender);
    void btnPesqEquipeVendasClick(forms::TObject* Sender);
    void btnPesqRegiaoVendaClick(forms::TObject* Sender);
    void cbIncompletosClick(forms::TObject* Sender);
    void cbPendentesClick(forms::TObject* Sender);
    void cbExpedidosClick(forms::TObject* Sender);
    void cbEmExpedicaoClick(forms::TObject* Sender);
    void cbAprovadosClick(forms::TObject* Sender);
    void cbCanceladosClick(forms::TObject* Sender);
    void cbFaturadosClick(forms::TObject* Sender);
    void cbReprovadosClick(forms::TObject* Sender);
    void cbSituacoesClick(forms::TObject* Sender);
    void cb_somente_aguardando_liberacaoClick(forms::TObject* Sender);
    void Q_EmpresaAfterOpen(data::TDataSet& DataSet);
    void Q_EmpresaAfterScroll(data::TDataSet& DataSet);
    void Q_ItemPedidoBeforeOpen(data::TDataSet& DataSet);
    void Q_ObservacoesAfterPost(data::TDataSet& DataSet);
    void MainTableAfterOpen(data::TDataSet& DataSet);
    void view_PedidoCustomDrawCell(grid::TableView& Sender, grid::CustomDrawCell& Cell);
    void view_PedidoFocusedRecordChanged(grid::TableView& Sender, int Anterior, int Focado);
    void view_PedidoCellDblClick(grid::TableView& Sender, int Registro, grid::Column& Coluna, bool& Tratado);
    void view_PedidoSELECIONAPropertiesEditValueChanged(grid::Column& Coluna);
    void view_ItemPedidoCustomDrawCell(grid::TableView& Sender, grid::CustomDrawCell& Cell);

    // The list's actions.
    void B_NovoClick(forms::TObject* Sender);
    void B_AlteraClick(forms::TObject* Sender);
    void Altera1Click(forms::TObject* Sender);
    void B_CancelaClick(forms::TObject* Sender);
    void B_MoverPedidoClick(forms::TObject* Sender);
    void B_CarregamentoClick(forms::TObject* Sender);
    void B_PrintClick(forms::TObject* Sender);
    void B_Pesquisa_PrincipalClick(forms::TObject* Sender);
    void btnExportaExcelClick(forms::TObject* Sender);
    void b_SelecionarTodosClick(forms::TObject* Sender);
    void b_DesmarcarTodosClick(forms::TObject* Sender);
    void b_InverterSelecaoClick(forms::TObject* Sender);
    void b_ExpandirClick(forms::TObject* Sender);
    void b_RetrairClick(forms::TObject* Sender);
    void cxButton1Click(forms::TObject* Sender);
    void tmCargaPedidosTimer(forms::TObject* Sender);

    // Published handlers whose controls are not on the form: no event
    // reaches them.
    void NumEdit1Enter(forms::TObject* Sender);
    void edtEqpVendaEnter(forms::TObject* Sender);
    void DBGrid1DblClick(forms::TObject* Sender);
    void cxGrid1DBTableView1CellDblClick(grid::TableView& Sender, int Registro, grid::Column& Coluna, bool& Tratado);
    void cxGrid1DBTableView1FocusedRecordChanged(grid::TableView& Sender, int Anterior, int Focado);
    std::string cxGrid1DBTableView1TcxGridDBDataControllerTcxDataSummaryFooterSummaryItems0GetText() const;
    std::string cxGrid1DBTableView1TcxGridDBDataControllerTcxDataSummaryFooterSummaryItems2GetText() const;

private:
    // The company of ComboEmpresa (Null when none).
    rtl::Variant EmpresaSelecionada() const;
    void AbreParametros(const rtl::Variant& empresa);
    void EstadoCancelaDaBusca();
    // One situation box: unticking it unticks "Todas Situações", ticking the
    // eighth ticks it, both without running its handler.
    void SituacaoClicada();
    void MarcaTodasSituacoesEmSilencio(bool marcada);
    forms::LookupField* PesquisaDoCampo();
    forms::TSpeedButton* BotaoPesquisaDoCampo() const;
    void LigaPesquisas();
    void CarregaItens();

    bool TemPedido() const;
    double PedidoAtual() const;
    // The keys of the order rows the grid shows after its column filters,
    // in grid order, each once.
    std::vector<double> LinhasDaGrade();
    // The focused order's button states. The rights are read again, except
    // right after a search (which has just read them) and while orders are
    // still arriving (any statement would first wait for all of them).
    void AplicaEstadoBotoes(bool releDireitos = true);
    // The sign of orders still arriving, and its timer, after each batch.
    void MostraCarga();
    // Key 2 holds the listed orders (written once per search, when needed).
    void GravaChave2();
    bool PedidoDeContrato() const;
    std::unique_ptr<DetalhePedidoAberto> AbreDetalhe();
    // After the order detail: a new search with ChamadaTelaDetalhe set,
    // then the order that was current is found again.
    void AtualizaAposDetalhe();
    // A new search with ChamadaTelaDetalhe set (cleared however it ends).
    void BuscaComoChamada();
    // The refusal of a change the user's rights do not allow; empty when
    // allowed.
    std::string RecusaAlteracao() const;
    std::string MontaLog() const;
    FontesCancelamento FontesCancelamentoDaLista(double sequencialPedido);
    // Key 2 of ZAVRO.CLAUSULA_IN back to the listed orders (the items level
    // reads it) after an action wrote other keys there.
    void RegravaPedidosListados();
    template <class T>
    void AbreFormularioRomaneio(T*& variavel, bool pedidosGravados);

    grid::StyleRepository estilos_;
    grid::DataSetBinding* ligacao_pedidos_ = nullptr;  // view_Pedido over DS_MainTable
    std::set<double> pedidos_expandidos_;  // orders whose items are read
    bool todos_itens_ = false;             // every listed order's items are read
    bool itens_prontos_ = false;           // Q_ItemPedido points at the listed orders
    bool chave2_gravada_ = false;          // key 2 holds the listed orders
    bool carga_falhou_ = false;            // the orders after the first page failed to arrive
};

extern TF_DigitacaoPedido* F_DigitacaoPedido;
// Set through TF_DigitacaoPedido::visualizaPedido; the order detail opens
// read-only while it is on.
extern bool VisualizacaoPedido;

}  // namespace pedidos
