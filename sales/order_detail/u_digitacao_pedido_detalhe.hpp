#pragma once
// Order detail: edits one sales order (header, items, credit, delivery,
// freight, export, remittance, store-chain distribution, commissions).
//
// The screen owns no header data: the order list creates it (with itself as
// owner) into F_DigitacaoPedidoDetalhe and hands its own MainTable over
// through NovoRegistro or AlteraRegistro; every header control is bound to
// the list's DS_MainTable, the company name to its DsQ_Empresa and the
// observation memos to its DS_Observacoes. The screen's own queries hold the
// items, the credit figures and the auxiliary reads. The header rules
// (sales/orders/regras_cabecalho_pedido), which the list binds to its
// MainTable, act on the screen in F_DigitacaoPedidoDetalhe: creating a
// screen shows them where to find it.
//
// The layout is a table (tela_digitacao_pedido_detalhe.cpp), the statements
// live in sql_digitacao_pedido_detalhe, the set-up on show is an ordered
// table of steps (preparacao_tela_pedido.cpp). Methods whose rules belong to
// the other parts of the detail are here with their final names and do
// nothing yet.
//
// The customer and representative fields show entity codes; a rule that
// needs the customer's or the representative's own code reads the header's
// CODIGO_CLIENTE or CODIGO_REPRESENTANTE, never the number in the field.
#include <memory>
#include <string>

#include "core/forms/c_detailgrid5.hpp"
#include "platform/data/data_source.hpp"
#include "platform/data/query.hpp"
#include "platform/data/stored_proc.hpp"
#include "platform/data/update_sql.hpp"
#include "platform/forms/blocks/lookup_field.hpp"
#include "platform/forms/dbctrls.hpp"
#include "platform/forms/extctrls.hpp"
#include "platform/forms/menus.hpp"
#include "platform/forms/stdctrls.hpp"
#include "platform/grid/grid_control.hpp"
#include "platform/grid/hint_controller.hpp"
#include "platform/grid/table_view.hpp"
#include "platform/rtl/variant.hpp"
#include "sales/order_detail/liberacao_preco.hpp"

namespace pedidos {

class TF_DigitacaoPedido;

class TF_DigitacaoPedidoDetalhe : public formularios::TF_DetailGrid5 {
    FORMS_CLASS(TF_DigitacaoPedidoDetalhe, formularios::TF_DetailGrid5)
public:
    // owner: the order list (else the list in F_DigitacaoPedido is used).
    explicit TF_DigitacaoPedidoDetalhe(forms::TComponent* owner);
    ~TF_DigitacaoPedidoDetalhe() override;

    // The order list whose header this screen edits.
    TF_DigitacaoPedido& Lista() const { return *lista_; }

    // ---- screen state ----
    int realiza_consulta = 0;  // the list sets 1 before a new order or a change
    bool sair = false;
    bool Agente_OK = false, Cliente_OK = false, Secao_OK = false, Categoria_OK = false, TabelaPreco_OK = false,
         CondicaoPagamento_OK = false, EspeciePagamento_OK = false, NotaDevolucao_Ok = false,
         QuantidadePrevista_OK = false, DataEntrega_OK = false;
    std::string vFiltro_digitacao_pedido;
    int vFiltroCategoriaVenda = 0;
    std::string vCota_Estoque_Segmentar;
    rtl::Variant vUtilizaReplicacaoDados;
    rtl::Variant vUtilizaLimiteCreditoRpl;
    int limite_itens_pedido = 0;
    double v_codigo_pais_empresa = 0;
    double v_total_itens_nota = 0;
    bool vRepresentanteDigitando = false;
    double vCodigoRepresentanteConectado = 0;
    std::string vTipoRepresentante;
    std::string vUf_Cliente;
    double vcodClienteAntigo = 0;
    double vcodClienteNovo = 0;
    std::string vUpdateItemPedido;
    int vExigeInfPedidoCompraXML = 0;
    int vExigeInfQtdeAuxiliar = 0;
    int especie_pagamento_cliente = 0;
    int especie_pagamento_cliente_padrao = 0;
    bool vPERMITE_LIBERAR_PRECO_VENDA = false;
    bool vValidarCotaEstoqueComercial = false;
    bool exibeMensagem = false;
    bool permiteFechar = false;
    bool GravandoPedido = false;
    bool FechandoPedido = false;
    bool modifica_item = false;
    bool inseriu = false;
    bool vExecutouAtualizacaoLimiteCredCliente = false;
    // The order's total over its items when a new item is appended, which
    // the new row shows as the order's total while it is edited.
    double vTotalPedidoAntesInclusao = 0;
    // The order's category needs approval (set by ValidaPrecoMaximo).
    bool necessitaAprovacao = false;
    bool v_gerado_automatico_ordem_transferencia = false;
    bool FEdicaoDoRomaneio = false;
    double promocional_ate = 0;
    double especial_ate = 0;
    double financeiro_ate = 0;
    // The price-index code of the order's price table, of this screen.
    double vIndiceDolar = 0;
    // The product line and product of the item being edited, written by the
    // item editor.
    int sequencial_linha = 0;
    double old_sequencial_produto = 0;

    // ---- queries ----
    data::TQuery Q_Item_Pedido;
    data::TUpdateSQL UpdQ_Item_Pedido;
    data::TDataSource DSQ_Item_Pedido;
    data::TQuery Q_UpdateItemPedido;
    data::TQuery Q_Peso;
    data::TDataSource DSQ_Peso;
    data::TQuery Q_Cliente;
    data::TQuery Q_Entidade;
    data::TQuery Q_Categoria;
    data::TQuery Q_LocalEntrega;
    data::TDataSource DS_LocalEntrega;
    data::TQuery Q_HistoricoReentrega;
    data::TDataSource DS_HistoricoReentrega;
    data::TQuery Q_Credito_Cliente;
    data::TDataSource DS_Credito_Cliente;
    data::TQuery Q_CreditoCliente;
    data::TQuery Q_CreditoClienteRPL;
    data::TStoredProc prcAtualizaHistCreditoCliente;
    data::TQuery Q_Pedidos_Dia;
    data::TQuery Q_LogoAnaliseCredito;
    data::TQuery Q_ValidaBotaoSolicitaCredito;
    data::TQuery Q_BuscaSituacao;
    data::TQuery Q_ItemComissao;
    data::TDataSource DS_ItemComissao;
    data::TQuery Q_ModalidadePadrao;
    data::TDataSource DS_ModalidadePadrao;
    data::TQuery Q_CondicaoDesconto;
    data::TQuery Q_EspecieCobranca;
    data::TQuery Q_ExcluirPedido;
    data::TQuery Q_PPL_TABELA_PRECO;
    data::TQuery Q_LiberacaoPreco;
    data::TQuery Q_CALCULA_FATOR;
    data::TQuery Q_VerificaTabelaPrecoCliente;
    data::TQuery Q_PercentualAgente;
    data::TQuery Q_TipoComissao;
    data::TQuery Q_Valor;
    data::TQuery Q_VerificaExpedicao;
    data::TQuery Q_ItemDistribuicaoRede;
    data::TUpdateSQL UPD_ItemDistribuicaoRede;
    data::TDataSource DS_ItemDistribuicaoRede;
    data::TQuery Q_LocalizaColuna;
    data::TQuery Q_boletim_ocorrencia_dev_item;
    data::TQuery spQuantidadeRefaturar;
    data::TQuery Q_IncluirItemRefaturamento;
    data::TUpdateSQL UpdQ_Item_Refaturado;
    data::TQuery Q_Composicao;

    // ---- controls ----
    forms::TSpeedButton* B_FecharPedido = nullptr;
    forms::TPanel* Panel7 = nullptr;
    forms::TLabel* lblPedido = nullptr;
    forms::TDBText* DBText13 = nullptr;
    forms::TDBText* txtSituacaoPedido = nullptr;
    forms::TPanel* Panel_Agente_Cliente = nullptr;
    forms::TDBText* DBTextRegiaoVenda = nullptr;
    forms::TDBText* DBTextEmpresa = nullptr;
    forms::TDBText* DBTextDataEmissao = nullptr;
    forms::TDBText* DBTextCriacao = nullptr;
    forms::TPanel* Panel_Secao = nullptr;
    forms::TDBEdit* DBEdit9 = nullptr;
    forms::TSpeedButton* b_secao = nullptr;
    forms::TDBText* DBTextSecao = nullptr;
    forms::TPanel* Panel_Categoria_Tabela_Condi_Esp = nullptr;
    forms::TPanel* pnlNotaDevolucao = nullptr;
    forms::TDBEdit* DBNotaDevolucao = nullptr;
    forms::TSpeedButton* b_nota_dev = nullptr;
    forms::TDBText* DBTextNotaDevolucao = nullptr;
    forms::TPanel* pnlDataEntrega = nullptr;
    forms::TCheckBox* CheckBox1 = nullptr;
    forms::TDBDateEdit* AdrockDBDateTimeEdit1 = nullptr;
    forms::TPanel* Panel4 = nullptr;
    forms::TDBEdit* DBEdit3 = nullptr;
    forms::TSpeedButton* B_Categoria = nullptr;
    forms::TDBText* DBTextCategoria = nullptr;
    forms::TDBEdit* DBEdit5 = nullptr;
    forms::TSpeedButton* B_TabelaPreco = nullptr;
    forms::TDBText* DBTextTabelaPreco = nullptr;
    forms::TDBEdit* DBEdit6 = nullptr;
    forms::TSpeedButton* B_CondicaoPagamento = nullptr;
    forms::TDBText* DBTextCondicaoPagamento = nullptr;
    forms::TDBEdit* DBEdit11 = nullptr;
    forms::TSpeedButton* B_EspeciePagamento = nullptr;
    forms::TDBText* DBTextEspecieCobranca = nullptr;
    forms::TPanel* Panel_AgenteCliente = nullptr;
    forms::TDBEdit* DBEdit4 = nullptr;
    forms::TSpeedButton* B_Cliente = nullptr;
    forms::TDBText* DBTextCliente = nullptr;
    forms::TDBEdit* DBEdit1 = nullptr;
    forms::TSpeedButton* b_representante = nullptr;
    forms::TDBText* DBTextRepresentante = nullptr;
    forms::TPanel* Panel_EquipeVenda = nullptr;
    forms::TDBEdit* dbEquipeVenda = nullptr;
    forms::TSpeedButton* b_EquipeVenda = nullptr;
    forms::TDBText* DBTextEquipeVenda = nullptr;
    forms::TPageControl* PageControl1 = nullptr;
    // Produtos
    forms::TTabSheet* Tab_Produto = nullptr;
    forms::TPanel* Panel_Previsao_Embarque = nullptr;
    forms::TDBDateEdit* cxDBDateEdit1 = nullptr;
    forms::TGroupBox* gbQtdeNegociadaMixProduto = nullptr;
    forms::TDBEdit* edtQuantidadePrevista = nullptr;
    forms::TDBText* DBText9 = nullptr;
    forms::TButton* btnCalcular = nullptr;
    forms::TCheckBox* ckbDistribuicaoRede = nullptr;
    forms::TPanel* Panel2 = nullptr;
    forms::TSpeedButton* B_Adiciona = nullptr;
    forms::TSpeedButton* B_Altera = nullptr;
    forms::TSpeedButton* B_Exclui = nullptr;
    forms::TSpeedButton* btnListaCortesProdutos = nullptr;
    forms::TSpeedButton* btnCortarProdutoPedido = nullptr;
    forms::TSpeedButton* btnLiberarPrecoVenda = nullptr;
    forms::TPanel* gbAdicionaItensBO = nullptr;
    forms::TSpeedButton* b_Composicao = nullptr;
    forms::TSpeedButton* B_AdicionaItens = nullptr;
    forms::TPanel* pnlMensagemGrid = nullptr;
    grid::TcxGrid* cxGridItens = nullptr;
    grid::TableView* cxGridItensDBTV = nullptr;
    grid::TcxHintStyleController* cxHintStyleController1 = nullptr;
    // Descontos
    forms::TTabSheet* TabSheet1 = nullptr;
    forms::TLabel* Label14 = nullptr;
    forms::TDBEdit* DBEdit2 = nullptr;
    forms::TLabel* Label19 = nullptr;
    forms::TLabel* Label16 = nullptr;
    forms::TDBEdit* DBEdit8 = nullptr;
    forms::TLabel* Label22 = nullptr;
    forms::TLabel* Label15 = nullptr;
    forms::TDBEdit* DBEdit7 = nullptr;
    forms::TLabel* Label21 = nullptr;
    forms::TLabel* Label34 = nullptr;
    forms::TLabel* Label4 = nullptr;  // "Cliente": the promotional discount is the customer's SUFRAMA rate
    // Entrega
    forms::TTabSheet* Tab_LocalEntrega = nullptr;
    forms::TPanel* pnlOrdem = nullptr;
    forms::TDBEdit* DBEditOrdem = nullptr;
    forms::TPanel* panelPedidoCliente = nullptr;
    forms::TDBEdit* DBEdit12 = nullptr;
    forms::TDBEdit* DBEditFilialCliente = nullptr;
    forms::TPanel* pnlNumeroReservado = nullptr;
    forms::TDBEdit* DBEditNumeroReservado = nullptr;
    forms::TDBEdit* DBEditSerieReservado = nullptr;
    forms::TPageControl* PgC_LocalEntrega = nullptr;
    forms::TTabSheet* TbS_Local = nullptr;
    forms::TDBText* DBTextEndereco = nullptr;
    forms::TDBLookupComboBox* DBLookupComboBox2 = nullptr;
    forms::TSpeedButton* B_Local_Entrega = nullptr;
    forms::TLabel* lb_bairro_local_entrega = nullptr;
    forms::TLabel* lb_cidade_local_entrega = nullptr;
    forms::TLabel* lb_cep_local_entrega = nullptr;
    forms::TLabel* lb_uf_local_entrega = nullptr;
    forms::TCheckBox* check_enderecoprincipal = nullptr;
    forms::TCheckBox* check_outro = nullptr;
    forms::TTabSheet* TbS_HistoricoReentrega = nullptr;
    forms::TDBGrid* grdHistoricoReentrega = nullptr;
    // Fretes
    forms::TTabSheet* TabFretes = nullptr;
    forms::TLabel* lblValorFrete = nullptr;
    forms::TDBEdit* edtValorFrete = nullptr;
    forms::TDBLookupComboBox* dblkModalidadeFrete = nullptr;
    forms::TDBCheckBox* chkCobrarFrete = nullptr;
    // Exportação
    forms::TTabSheet* Tab_Exp = nullptr;
    forms::TDBEdit* DBEdit14 = nullptr;
    forms::TSpeedButton* b_porto = nullptr;
    // Remessa por Conta e Ordem
    forms::TTabSheet* tabRemessaContaOrdem = nullptr;
    forms::TDBEdit* DBEdit15 = nullptr;
    forms::TSpeedButton* SpeedButton4 = nullptr;
    forms::TDBMemo* DBMemo6 = nullptr;
    // Distribuição Rede, Comissão
    forms::TTabSheet* tabDistribuicaoRede = nullptr;
    forms::TPanel* pnlDistribuicaoRede = nullptr;
    forms::TButton* btnDestinos = nullptr;
    grid::TcxGrid* cxGridDistribuicaoRede = nullptr;
    grid::BandedTableView* cxGridDistribuicaoRedeDBBTV = nullptr;
    forms::TTabSheet* tabComissao = nullptr;
    forms::TDBGrid* cxGridComissao = nullptr;
    // Customer's situation and registry check
    forms::TGroupBox* gbSituacaoCliente = nullptr;
    forms::TLabel* Label20 = nullptr;
    forms::TPanel* pnlSituacaoPagamento = nullptr;
    forms::TDBText* DBTextSituacaoPagamento = nullptr;
    forms::TSpeedButton* btnSituacaoPagamento = nullptr;
    forms::TButton* B_SolicitaCredito = nullptr;
    // The credit figures (credito_cliente.cpp): the customer's own columns,
    // the chain's, the due dates, the refresh and the outside analysis logo.
    forms::TPanel* pnlSituacao = nullptr;
    forms::TDBText* dbLimitePedidoC = nullptr;
    forms::TDBText* dbLimiteCreditoC = nullptr;
    forms::TDBText* dbTolLimiteCreditoC = nullptr;
    forms::TDBText* dbDebitoC = nullptr;
    forms::TDBText* dbPedPendenteC = nullptr;
    forms::TDBText* dbSaldoC = nullptr;
    forms::TDBText* dbLimitePedidoR = nullptr;
    forms::TDBText* dbLimiteCreditoR = nullptr;
    forms::TDBText* dbTolLimiteCreditoR = nullptr;
    forms::TDBText* dbDebitoR = nullptr;
    forms::TDBText* dbPedPendenteR = nullptr;
    forms::TDBText* dbSaldoR = nullptr;
    forms::TDBText* dbDescricaoSituacao = nullptr;
    forms::TSpeedButton* btnAtualizaLimiteCredito = nullptr;
    forms::TDBMemo* dbObsAtualizacaoLimiteCredito = nullptr;
    forms::TPanel* pnlLogoAnaliseCredito = nullptr;
    forms::TImage* imgLogoAnaliseCredito = nullptr;
    forms::TPanel* pnlVencimentos = nullptr;
    forms::TDBText* dbVencimentos = nullptr;
    forms::TLabel* lblMinimoParcela = nullptr;
    forms::TGroupBox* gbConsultaSefaz = nullptr;
    forms::TLabel* txtSituacaoConsultaSefaz = nullptr;
    forms::TButton* btnHabilitaPedido = nullptr;  // releases an order the registry could not check
    // Observations
    forms::TPanel* pnObervacao = nullptr;
    forms::TGroupBox* gbObservacaoPedido = nullptr;
    forms::TDBMemo* DBMemo5 = nullptr;
    forms::TGroupBox* gbObservacaoCorpoNota = nullptr;
    forms::TDBMemo* DBMemo2 = nullptr;
    forms::TGroupBox* gbObservacaoExpedicao = nullptr;
    forms::TDBMemo* DBMemo1 = nullptr;
    forms::TGroupBox* gbObservacaoFaturamento = nullptr;
    forms::TDBMemo* DBMemo3 = nullptr;
    // The items' popup; its entries are used by position.
    forms::TPopupMenu* PopupMenu5 = nullptr;
    forms::TMenuItem* Adiciona2 = nullptr;
    forms::TMenuItem* Modifica2 = nullptr;
    forms::TMenuItem* Exclui2 = nullptr;
    forms::TMenuItem* N2 = nullptr;
    forms::TMenuItem* ListadeCortesdeProdutos1 = nullptr;
    forms::TMenuItem* CortarProduto1 = nullptr;
    forms::TMenuItem* N3 = nullptr;
    forms::TMenuItem* IncluirProdutodoBoletimOcorrncia1 = nullptr;
    forms::TMenuItem* IncluirProdutoComposio1 = nullptr;
    i18n::TsiLang* siLang_F_DigitacaoPedidoDetalhe = nullptr;

    // ---- form events ----
    void FormCreate(forms::TObject* Sender);
    void FormShow(forms::TObject* Sender);
    void FormActivate(forms::TObject* Sender);
    void FormClose(forms::TObject* Sender, forms::TCloseAction& Action);
    void FormCloseQuery(forms::TObject* Sender, bool& CanClose);
    void FormDestroy(forms::TObject* Sender);
    void B_SairClick(forms::TObject* Sender);

    // ---- keys of the header fields ----
    void DBEdit3KeyDown(forms::TObject* Sender, forms::Word& Key, forms::TShiftState Shift);
    void DBEdit4KeyDown(forms::TObject* Sender, forms::Word& Key, forms::TShiftState Shift);
    void DBEdit5KeyDown(forms::TObject* Sender, forms::Word& Key, forms::TShiftState Shift);
    void DBEdit6KeyDown(forms::TObject* Sender, forms::Word& Key, forms::TShiftState Shift);
    void DBEdit11KeyDown(forms::TObject* Sender, forms::Word& Key, forms::TShiftState Shift);
    void DBEdit1KeyDown(forms::TObject* Sender, forms::Word& Key, forms::TShiftState Shift);

    // The purchase-order number is written to the order at once.
    void DBEdit12Exit(forms::TObject* Sender);

    // ---- saving and closing (fechamento_pedido.cpp), prices (regra_preco_pedido.cpp),
    //      discounts, team and registry check of the header ----
    void GravaObservacoesPedido(bool Exclusao);
    void ValidaFecharAutomatico();
    void B_NovoClick(forms::TObject* Sender);
    void B_GravaClick(forms::TObject* Sender);
    void B_FecharPedidoClick(forms::TObject* Sender);
    void AtualizaBotaoFechar();
    void ValidaIndiceDolar();
    // Whether the company checks prices against price tables.
    bool ValidaTabelaPreco();
    void AtualizaPrecoMinimoItens();
    // Binds the sale's context to Q_PPL_TABELA_PRECO and opens it.
    void AbreRegraPreco(double tabela, double produto, double empresa, double cliente, double condicao, double linha,
                        double regiao, double representante, double especie, double secao, double peso,
                        double quantidadePrevista, double item, double campanha, rtl::TDateTime data);
    void Visualiza_Descontos();
    std::string BuscaEquipeVendaRepresentante(double CodigoRepresentante);
    void dbEquipeVendaExit(forms::TObject* Sender);
    bool ativaConsultaSEFAZ(double SequencialCategoriaPedido);

    // ---- delivery, freight, export and remittance (campos_entrega.cpp) ----
    // The date field follows "Data Entrega"; unticked clears the date.
    void HabilitaDataEntrega();
    void CheckBox1Click(forms::TObject* Sender);
    // The main address or another of the customer's places, mirrored.
    void check_enderecoprincipalClick(forms::TObject* Sender);
    void check_outroClick(forms::TObject* Sender);
    // The export and remittance tabs by the order's category; a hidden tab
    // loses what it held.
    void ConfiguraAbasCategoria();
    void ConfiguraNumeracaoReservada();
    // A new order takes the customer's or the company's modality.
    void BuscaModalidadeFretePadrao();
    // Only modalities 0 and 3 may charge the freight to the customer.
    void dblkModalidadeFreteCloseUp(forms::TObject* Sender);
    void AdrockDBDateTimeEdit1Enter(forms::TObject* Sender);
    void AdrockDBDateTimeEdit1Exit(forms::TObject* Sender);
    // A derived order's changed delivery date is saved at once.
    void AdrockDBDateTimeEdit1PropertiesChange(forms::TObject* Sender);
    void DBLookupComboBox2CloseUp(forms::TObject* Sender);
    void DBLookupComboBox2Exit(forms::TObject* Sender);
    // One of the customer's delivery places, chosen in the lookup dialog.
    void B_Local_EntregaClick(forms::TObject* Sender);
    void Q_HistoricoReentregaBeforeOpen(data::TDataSet& DataSet);
    // The port, the remittance customer and the return invoice are lookup
    // fields (their exits, buttons and F3); these run them from code.
    void b_portoClick(forms::TObject* Sender);
    void DBEdit14Exit(forms::TObject* Sender);
    void SpeedButton4Click(forms::TObject* Sender);
    void DBEdit15Exit(forms::TObject* Sender);
    void b_nota_devClick(forms::TObject* Sender);
    void DBNotaDevolucaoExit(forms::TObject* Sender);
    // The freight value is editable only while the freight is charged.
    void cxDBCheckBox1PropertiesChange(forms::TObject* Sender);
    forms::LookupField PesquisaPorto;
    forms::LookupField PesquisaClienteRemessa;
    forms::LookupField PesquisaNotaDevolucao;

    // ---- credit and order limits (credito_cliente.cpp) ----
    // Reads the customer and its credit record again (live figures, or the
    // replicated history, refreshed first once per order).
    void CarregaCreditoCliente();
    // The chain's columns for a branch held to its head office, else the
    // customer's own.
    void ExibeLimitesMatriz();
    void AjustaPainelSituacaoCliente();
    // Whether adding valorPendente to the order passes the customer's credit
    // limit, its limit per order or its limit per day; the callers tell the
    // user. atualizaItem writes the available credit into the current item.
    bool UltrapassouLimiteCredito(double valorPendente, bool atualizaItem);
    bool UltrapassouLimitePedido(double valorPendente);
    bool UltrapassouLimiteDia(double valorPendente);
    // Refuses (silent abort after a warning) a unit price above the
    // category's ceiling, unless the order goes to approval.
    void ValidaPrecoMaximo(double valorUnitario, double precoTabela, double precoLiberado, double precoMaximo);
    void Q_Credito_ClienteAfterOpen(data::TDataSet& DataSet);
    void btnAtualizaLimiteCreditoClick(forms::TObject* Sender);

    // ---- commercial header fields (campos_comerciais.cpp) ----
    // The price table, the payment terms and the payment kind: the search
    // buttons ask the lookup dialog over the values the order may take and
    // check the choice as leaving the code does; the exits refuse a code the
    // customer, the representative or the other two fields do not allow,
    // and fill the description and the columns that follow from it.
    void B_TabelaPrecoClick(forms::TObject* Sender);
    void DBEdit5Exit(forms::TObject* Sender);
    void B_CondicaoPagamentoClick(forms::TObject* Sender);
    void DBEdit6Exit(forms::TObject* Sender);
    void B_EspeciePagamentoClick(forms::TObject* Sender);
    void DBEdit11Exit(forms::TObject* Sender);
    // The payment terms may change only while the order has no items.
    void HabilitaCondicaoPagamento();
    // The customer's default payment kind for the terms: the one marked
    // default among his own (else his first), else that of his latest
    // invoiced order of the category and company, else the company's.
    double buscaEspecieCobrancaPadrao(double codigoEmpresa, double codigoCliente, double codigoCategoria,
                                      double sequencialCondicaoPagamento);
    // The order's item rows; 0 when they cannot be counted.
    double QuantidadeItensPedido(double seqPedido);

    // ---- sales team and commercial section (equipe_secao_comercial.cpp) ----
    // The user's teams; a chosen or typed one fills its id and description.
    void b_EquipeVendaClick(forms::TObject* Sender);
    void dbEquipeVendaKeyDown(forms::TObject* Sender, forms::Word& Key, forms::TShiftState Shift);
    // The customer's sections; a section decides the order's price table.
    void b_secaoClick(forms::TObject* Sender);
    void DBEdit9Exit(forms::TObject* Sender);
    void DBEdit9KeyDown(forms::TObject* Sender, forms::Word& Key, forms::TShiftState Shift);

    // The customer record opened: the section field shows for a customer
    // with sections, which then decide a new order's price table; the
    // purchase-order requirement is the customer's.
    void Q_ClienteAfterOpen(data::TDataSet& DataSet);
    // The category record opened: the auxiliary quantity and stock quota flags.
    void Q_CategoriaAfterOpen(data::TDataSet& DataSet);

    // The customer's sales region and, when a representative was typed and
    // exactly one serves the customer there, that representative (then the
    // representative's and the customer's exits run again).
    void BuscaRepresentanteCliente();

    // ---- registry check release (habilita_pedido_sefaz.cpp) ----
    // Releases an order whose registry check could not be made ('N'): the
    // user's right, a second login and a reason, recorded as a customer
    // occurrence; the header is saved with 'F'.
    void btnHabilitaPedidoClick(forms::TObject* Sender);
    void RegistraOcorrenciaCliente(double CodigoCliente, const std::string& Motivo);

    // ---- derived state and edit rules (estado_pedido_detalhe.cpp) ----
    // Derives the order's state again; a header being edited takes the new
    // SITUACAO_PED and CONDICAO_PEDIDO; then the title and the edit rules.
    void atualizaSituacao();
    // The state title's colour by SITUACAO_PED (left as it is for others).
    void atualizaCorSituacaoPedido();
    // Which parts of the order may still change, by origin and state. Any
    // error leaves the controls as far as the rules got.
    void AplicaRegrasEdicao();
    // Notes whether a transfer order generated the order; such an order is
    // then only shown (BloqueiaPedidoTransferencia).
    void VerificaOrdemTransferencia(double SequencialPedido);
    void BloqueiaPedidoTransferencia();
    // A derived order's purchase-order number may change until its invoice
    // is authorised; never another order's.
    bool PermiteAlterarPedidoCliente();
    // A distribution order (not itself derived) whose per-store orders exist.
    bool PossuiPedidosDistribuidos();
    // The header's panels take the heights of their visible parts.
    void AjustaAlturaPaineis();

    // ---- store-chain distribution (distribuicao_rede.cpp) ----
    // The box switches distribution for the order: written into the header
    // while it is edited, the tab and its rows shown or hidden.
    void ckbDistribuicaoRedeClick(forms::TObject* Sender);
    // Saves a header being edited (so the order and its items exist), opens
    // the store picker, then lays the grid out again, also after an error.
    void btnDestinosClick(forms::TObject* Sender);
    // Completes the rows, reopens the grid and shows one column per store.
    void ConfiguraColunasDistribuicao();
    // Every item gets a distribution row; the order's stores are spread over
    // all rows (not for a cancelled order).
    void GeraLinhasDistribuicaoRede();
    // The current row's total with store column coluna taken as novoValor
    // (an empty text counts as 0); 0 without a current row.
    double calculaTotalDistribuido(const rtl::Variant& novoValor, int coluna);
    // Store column coluna's cell check: the row's total may reach the item's
    // quantity, never pass it. One handler for the fifty columns.
    void cxGridDistribuicaoRedeDBBTVQUANTIDADEPropertiesValidate(int coluna, rtl::Variant& DisplayValue,
                                                                  std::string& ErrorText, bool& Error);
    void Q_ItemDistribuicaoRedeAfterOpen(data::TDataSet& DataSet);
    void Q_ItemDistribuicaoRedeBeforePost(data::TDataSet& DataSet);
    void Q_ItemDistribuicaoRedeAfterPost(data::TDataSet& DataSet);
    void cxGridDistribuicaoRedeExit(forms::TObject* Sender);
    // A tab that becomes active: the observations follow the invoicing, the
    // distribution tab lays its grid out, the commission tab reads its
    // entries (estado_pedido_detalhe.cpp).
    void PageControl1Change(forms::TObject* Sender);

    // ---- item cuts (cortes_pedido.cpp) ----
    // The customer's cut list, then the items, weights and credit read again
    // (also after an error).
    void btnListaCortesProdutosClick(forms::TObject* Sender);
    // Cuts the current item (refused for an item with production lots), then
    // reads the items, weights and credit again (also after an error).
    void btnCortarProdutoPedidoClick(forms::TObject* Sender);
    // False, after telling the user, when the item has production lots.
    bool VerificaItemEmExpedicao(double SequencialItemPedido);
    void AtualizaItensAposCorte();
    // Replaces the current item by its product's composition (composicao_item.cpp).
    void b_ComposicaoClick(forms::TObject* Sender);
    // Adds the products of the bulletin being re-invoiced that the order
    // lacks, after attaching the order to the bulletin's re-invoicing load
    // list (itens_boletim_refaturamento.cpp).
    void B_AdicionaItensClick(forms::TObject* Sender);
    void Q_IncluirItemRefaturamentoBeforePost(data::TDataSet& DataSet);
    void Q_IncluirItemRefaturamentoAfterPost(data::TDataSet& DataSet);
    // ---- the items (itens_detalhe_pedido.cpp) ----
    // Add, change and delete open the item editor on Q_Item_Pedido and read
    // the items again; the popup's "&Adiciona" and "Exclui" and the grid's
    // double click go the same way.
    void B_AdicionaClick(forms::TObject* Sender);
    void B_AlteraClick(forms::TObject* Sender);
    void B_ExcluiClick(forms::TObject* Sender);
    void cxGridItensDBTVDblClick(forms::TObject* Sender);
    // The hint over the "Nº Itens" cells (dica_itens_pedido.cpp).
    void cxGridItensDBTVMouseMove(forms::TObject* Sender, const grid::MousePosition& Posicao);
    void cxGridItensDBTVMouseLeave(forms::TObject* Sender);
    int vLinhaDicaItens = -1;  // the item row last hinted
    void Q_Item_PedidoBeforeInsert(data::TDataSet& DataSet);
    void Q_Item_PedidoAfterInsert(data::TDataSet& DataSet);
    void Q_Item_PedidoBeforeDelete(data::TDataSet& DataSet);
    void Q_Item_PedidoAfterDelete(data::TDataSet& DataSet);
    // The item's checks and pricing before it is stored; after it, the item
    // is written at once and the figures that follow from it read again
    // (validacao_item_pedido.cpp, the chain in cadeia_item_pedido).
    void Q_Item_PedidoBeforePost(data::TDataSet& DataSet);
    void Q_Item_PedidoAfterPost(data::TDataSet& DataSet);
    // Display formats and the mix remainder after every read of the items.
    void Q_Item_PedidoAfterOpen(data::TDataSet& DataSet);
    // The item buttons by the order's state, its origin and the current item.
    void Q_Item_PedidoAfterScroll(data::TDataSet& DataSet);
    // The predicted quantity of a mix order: the remainder shown, and a
    // new order whose header is complete moves on to its first item.
    void edtQuantidadePrevistaExit(forms::TObject* Sender);
    // Prices every item at the minimum price of the items' total quantity,
    // after offering to bring a predicted quantity not reached down to it
    // (calculo_mix_pedido.cpp).
    void btnCalcularClick(forms::TObject* Sender);
    // Reads the items of the header's order again.
    void ReabreItens();
    // What the items ask of the header (regra_preco_pedido.cpp): whether the
    // order may still be changed, the price tables' statement of a kind.
    bool alterarPedido();
    std::string alimentaSqlTabelaPreco(const std::string& Tipo);

    // The payment-link services of the order.
    bool GeraSuperLinkCartao();
    // Deletes the order's payment link at the provider and clears it on the
    // order; refused once a payment was made through it (a checkout order
    // number is stored). Nothing happens for a kind not paid by card, or by
    // a card kind not integrated with the provider. Raises on any failure.
    void ExcluiSuperLinkCartao();
    // The order's card transaction history (TF_HistoricoTransacaoPagamento).
    void btnSituacaoPagamentoClick(forms::TObject* Sender);
    // Files a credit-limit request for the order's customer ("PD").
    void B_SolicitaCreditoClick(forms::TObject* Sender);
    // Hands the current item to the price-release list: the release granted
    // for it opens for a change of its price, else a new one opens filled
    // from the order and the item. The items are read again afterwards,
    // also when the list fails.
    void btnLiberarPrecoVendaClick(forms::TObject* Sender);

    // ---- customer, representative and category entry (entrada_cliente.cpp,
    // entrada_representante.cpp) ----
    // Each code field with its search button and F3 is one lookup field; the
    // exits below are its checks, which other rules also run directly.
    forms::LookupField PesquisaCliente;
    forms::LookupField PesquisaRepresentante;
    forms::LookupField PesquisaCategoria;
    void DBEdit4Enter(forms::TObject* Sender);
    void B_ClienteClick(forms::TObject* Sender);
    // Checks the customer against the representative (and region), loads it
    // and, while the header holds changes, fills the defaults that follow
    // from it; then the discounts, the freight and the credit figures.
    void DBEdit4Exit(forms::TObject* Sender);
    void b_representanteClick(forms::TObject* Sender);
    void DBEdit1Exit(forms::TObject* Sender);
    void B_CategoriaClick(forms::TObject* Sender);
    void DBEdit3Exit(forms::TObject* Sender);

private:
    // The activation's check of the payment kind against the customer's (or
    // the representative's) authorised kinds.
    void VerificaEspecieAutorizada();
    void RecusaEspecie();

    TF_DigitacaoPedido* lista_ = nullptr;
    bool verificando_especie_ = false;
    // A focus the exit moves itself leaves the field again: that exit does
    // not run the rules a second time.
    bool saindo_cliente_ = false;
    std::unique_ptr<ListaLiberacaoPreco> liberacao_preco_;
};

extern TF_DigitacaoPedidoDetalhe* F_DigitacaoPedidoDetalhe;
// The price-release list of the open order detail (nullptr when none).
extern ListaLiberacaoPreco* F_LiberacaoPreco;

}  // namespace pedidos
