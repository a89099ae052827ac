#pragma once
// The order item editor: edits one item of the order detail's Q_Item_Pedido
// in place (a new item in insert, the current one in edit), and saves it
// through the record editor's transaction, whose post runs the detail's
// item checks.
//
// The detail creates it with itself as owner into
// F_DigitacaoPedidoDetalheProduto, hands it Q_Item_Pedido through
// NovoRegistro or AlteraRegistro and frees it when it returns. The editor
// holds no item data of its own: every data-aware control shows the
// detail's DSQ_Item_Pedido, and the header is the order list's MainTable.
//
// The layout is tela_digitacao_pedido_item.cpp, the statements
// sql_digitacao_pedido_item, the product and quantity entry
// entrada_produto_item.cpp with its checks in regras_produto_item. Prices,
// totals and the item's price table are preco_item_pedido.cpp (rules in
// regras_preco_item, statements in sql_preco_item), the stock boxes
// estoque_item_pedido.cpp, the commission comissao_item_pedido.cpp, the FIFO
// campaign campanha_item_pedido.cpp, the billing criterion, sales order and
// slaughter destination faturamento_destino_item.cpp. The shipping criteria
// are criterios_expedicao_item.cpp, the export notes exportacao_item.cpp
// and the reservations reservas_item.cpp (rules in regras_criterios_item,
// statements in sql_criterios_item, their tab in tela_criterios_item).
#include <string>

#include "core/forms/c_detailgrid5.hpp"
#include "platform/data/data_source.hpp"
#include "platform/data/query.hpp"
#include "platform/data/update_sql.hpp"
#include "platform/forms/blocks/lookup_field.hpp"
#include "platform/forms/dbctrls.hpp"
#include "platform/forms/extctrls.hpp"
#include "platform/forms/stdctrls.hpp"
#include "platform/grid/grid_control.hpp"
#include "platform/grid/table_view.hpp"

namespace pedidos {

class TF_DigitacaoPedido;
class TF_DigitacaoPedidoDetalhe;

class TF_DigitacaoPedidoDetalheProduto : public formularios::TF_DetailGrid5 {
    FORMS_CLASS(TF_DigitacaoPedidoDetalheProduto, formularios::TF_DetailGrid5)
public:
    // owner: the order detail whose items are edited.
    explicit TF_DigitacaoPedidoDetalheProduto(forms::TComponent* owner);
    ~TF_DigitacaoPedidoDetalheProduto() override;

    TF_DigitacaoPedidoDetalhe& Detalhe() const { return *detalhe_; }
    TF_DigitacaoPedido& Lista() const;
    // The order header (the list's MainTable).
    data::TDataSet& Cabecalho() const;

    // ---- state ----
    double sequencial_produto = 0;
    double vSequencialTabelaPreco = 0;
    bool vMultiTabelaAppPedido = false;
    double Codigo_Almoxarifado = 0;
    std::string Old_produto, New_produto;
    double Old_quantidade = 0, New_quantidade = 0;
    bool AlteraPreco = false;
    bool Gravou = false;
    double xPeso = 0, MediaPeso = 0;
    int MediaQuantidade = 0;
    double Quantidade = 0;
    std::string vUnidadeMedida;
    int situacao_alteracao = 0;
    double quantidade_pedido = 0;
    int peso_anterior = 0;
    double v_preco_tabela = 0, OldComissao = 0;
    int vVisualizaCriterioFat = 0;
    // The product's material ships by hand only, or the company ships
    // everything by hand: the shipping mode stays locked for this product.
    bool ModoEmbarqueTravado = false;

    // ---- queries ----
    data::TQuery Q_TabelaPreco;
    data::TDataSource DS_TabelaPreco;
    data::TQuery Q_Disponibilidade;
    data::TQuery Q_Estoque_venda;
    data::TQuery Q_Parametro_Funcionario;
    data::TQuery Q_Comissao;
    data::TQuery Q_Verifica;
    data::TQuery Q_Linha;
    data::TQuery Q_CodigoProdutoClienteAnterior;

    // ---- controls ----
    forms::TPageControl* PageControl1 = nullptr;
    // Geral
    forms::TTabSheet* TabSheet1 = nullptr;
    forms::TDBEdit* Codigo_Produto = nullptr;
    forms::TSpeedButton* B_Produto = nullptr;
    forms::TDBText* DBText1 = nullptr;
    forms::TPanel* pnlTabelaPreco = nullptr;
    forms::TDBLookupComboBox* cmbTabelaPreco = nullptr;
    forms::TDBRadioGroup* dbRgTipoUnidadeMedida = nullptr;
    forms::TDBRadioGroup* AdrockDBRadioGroup2 = nullptr;
    forms::TDBEdit* DBEdit2 = nullptr;
    forms::TDBText* DBText5 = nullptr;
    forms::TPanel* pnlRefaturamento = nullptr;
    forms::TDBEdit* edtQtdeExpedido = nullptr;
    forms::TGroupBox* gbEstoqueVirtual = nullptr;
    forms::TLabel* lbEstoqueCaixa = nullptr;
    forms::TLabel* lbEstoquePeso = nullptr;
    forms::TLabel* lbEstoqueUnidade = nullptr;
    forms::TSpeedButton* btnAtualizaEstoque = nullptr;
    forms::TGroupBox* gbEstoqueDisponibilidade = nullptr;
    forms::TLabel* lbDisponivel = nullptr;
    forms::TLabel* lbDisponivelPeso = nullptr;
    forms::TLabel* lbDisponivelUnidade = nullptr;
    forms::TSpeedButton* SpeedButton1 = nullptr;
    forms::TDBEdit* DBEdit3 = nullptr;
    forms::TDBEdit* DBEdit5 = nullptr;
    forms::TDBEdit* DBEdit1 = nullptr;
    forms::TLabel* lblComissao = nullptr;
    forms::TDBText* DBText3 = nullptr;
    forms::TDBText* DBText4 = nullptr;
    forms::TLabel* lbDescMedia = nullptr;
    forms::TLabel* lbMedia = nullptr;
    forms::TLabel* lb_descricao_preco = nullptr;
    forms::TPanel* pnlItemPedidoQtdeAuxiliar = nullptr;
    forms::TDBEdit* DBEdit10 = nullptr;
    forms::TPanel* PnlItemPedidoCampanhaFIFO = nullptr;
    forms::TDBEdit* edtI_CamanhaFIFO = nullptr;
    forms::TSpeedButton* B_Campanha = nullptr;
    forms::TPanel* pnlProdutoCliente = nullptr;
    forms::TDBEdit* edtItemPedidoCliente = nullptr;
    forms::TDBEdit* edtCodigoProdutoCliente = nullptr;
    // Critério Expedição
    forms::TTabSheet* TabSheet2 = nullptr;
    forms::TDBCheckBox* DBCheckBox1 = nullptr;
    forms::TPanel* pnlDesativarValidacaoOrdemVenda = nullptr;
    forms::TDBCheckBox* DBCheckBox2 = nullptr;
    forms::TLabel* Label18 = nullptr;
    forms::TDBEdit* DBEdit9 = nullptr;
    forms::TSpeedButton* b_OrdemVenda = nullptr;
    forms::TDBText* DBText9 = nullptr;
    forms::TLabel* Label28 = nullptr;
    forms::TDBEdit* dbedtDestinoAbate = nullptr;
    forms::TSpeedButton* btnDestinoAbate = nullptr;
    forms::TDBText* DBText15 = nullptr;
    forms::TSpeedButton* B_Adiciona = nullptr;  // shipping criteria
    forms::TSpeedButton* B_Altera = nullptr;
    forms::TSpeedButton* B_Exclui = nullptr;
    // Critério Faturamento
    forms::TTabSheet* TabSheet3 = nullptr;
    forms::TDBEdit* DBEdit4 = nullptr;  // billing product
    forms::TSpeedButton* b_DescFaturamento = nullptr;
    forms::TDBText* DBText6 = nullptr;
    forms::TDBEdit* DBEdit6 = nullptr;  // billing unit
    forms::TSpeedButton* btnUnidade = nullptr;
    forms::TDBText* DBText7 = nullptr;
    forms::TDBEdit* DBEdit7 = nullptr;  // billing quantity
    forms::TDBEdit* DBEdit8 = nullptr;  // billing unit value
    forms::TDBText* DBText8 = nullptr;
    // Observação
    forms::TTabSheet* tabObs = nullptr;
    forms::TDBMemo* DBMemo1 = nullptr;
    // Exportação
    forms::TTabSheet* TabSheetExport = nullptr;
    forms::TDBEdit* DBEditdrAWN = nullptr;
    forms::TGroupBox* GroupBoxExp = nullptr;
    forms::TPanel* Panel5expindireta = nullptr;

    // The product code with its description and search.
    forms::LookupField Produto;
    // The billing product and unit, the sales order and the slaughter
    // destination, each a code with its description and search.
    forms::LookupField ProdutoFaturamento;
    forms::LookupField UnidadeFaturamento;
    forms::LookupField OrdemVenda;
    forms::LookupField DestinoAbate;

    // ---- form events (replace the record editor's) ----
    void FormCreate(forms::TObject* Sender);
    void FormShow(forms::TObject* Sender);
    void FormClose(forms::TObject* Sender, forms::TCloseAction& Action);
    void FormDestroy(forms::TObject* Sender);
    void FormKeyPress(forms::TObject* Sender, char32_t& Key);
    void B_NovoClick(forms::TObject* Sender);
    void B_GravaClick(forms::TObject* Sender);
    void B_SairClick(forms::TObject* Sender);
    void Novo1Click(forms::TObject* Sender);
    void Grava1Click(forms::TObject* Sender);
    void AdrockDBRadioGroup2Click(forms::TObject* Sender);

    // ---- product and quantity entry (entrada_produto_item.cpp) ----
    void Codigo_ProdutoEnter(forms::TObject* Sender);
    void Codigo_ProdutoExit(forms::TObject* Sender);
    void Codigo_ProdutoKeyDown(forms::TObject* Sender, forms::Word& Key, forms::TShiftState Shift);
    void B_ProdutoClick(forms::TObject* Sender);
    void dbRgTipoUnidadeMedidaClick(forms::TObject* Sender);
    void dbRgTipoUnidadeMedidaExit(forms::TObject* Sender);
    void DBEdit2Enter(forms::TObject* Sender);
    void DBEdit2Exit(forms::TObject* Sender);
    void DBEdit3Exit(forms::TObject* Sender);
    void DBEdit3KeyDown(forms::TObject* Sender, forms::Word& Key, forms::TShiftState Shift);
    void DBEdit5Exit(forms::TObject* Sender);
    void DBEdit5KeyDown(forms::TObject* Sender, forms::Word& Key, forms::TShiftState Shift);
    void DBEdit1Exit(forms::TObject* Sender);

    // ---- called by the detail's item checks ----
    // Raises rtl::Exception when the item's quantity is below what it has
    // shipped already (not while re-invoicing).
    void VerificaExpedicao();
    // After a check's message: the product field of a new item, the
    // quantity of an existing one.
    void FocaEditAposMensagem();

    // ---- pricing, stock, commission and campaign ----
    // True when the user may give the item the commission Value; false
    // after telling why.
    bool ValidaPermissaoUsuario(double Value);
    // The item's own price table (the current row of Q_TabelaPreco) checked
    // against the order; a failure is told and aborts silently.
    bool validaTabelaPrecoItem();
    // The unit price of sequencial_produto in vSequencialTabelaPreco from the
    // detail's price rule; lb_descricao_preco tells where it came from.
    double CalculaPrecoUnitario(const std::string& CodigoProduto);
    // The item's VALOR_TOTAL from its price, quantity, average weight and
    // discount.
    void Valor_Total();
    // xPeso, MediaPeso, MediaQuantidade and the average shown in lbMedia.
    void AtualizaMedia();
    // The commercial stock box for the product.
    void Estoque_Vendas(const std::string& CodigoProduto);
    // Whether the price table's type lets the user type the price.
    bool TabelaPermiteAlterarPreco(double SequencialTabelaPreco);
    // Reopens the sales-quota box for the item's product and campaign.
    void AbreDisponibilidade();
    // The commission step of the product exit.
    void AtualizaComissao();
    // The commission field of an existing item when the editor opens.
    void MostraComissaoItem();
    // The unit price worked out again with the item's campaign.
    void RecalculaPrecoCampanha();
    // True when a FIFO campaign applies to the item's product.
    bool ExisteCampanhaFIFO();
    // n = 2 or 4 places, ties to even.
    double ArredondaCasas(int Casas, double Valor);
    // The item's campaign is of the order's company, valid on its emission
    // day and holds the product.
    bool CampanhaVigente(const std::string& CodigoProduto);
    void CalculaValorFaturamento();

    // ---- handlers of pricing, stock, campaign and the criteria tabs ----
    void cmbTabelaPrecoCloseUp(forms::TObject* Sender);
    void cmbTabelaPrecoExit(forms::TObject* Sender);
    void btnAtualizaEstoqueClick(forms::TObject* Sender);
    void SpeedButton1Click(forms::TObject* Sender);
    void Q_Estoque_vendaAfterOpen(data::TDataSet& DataSet);
    void Q_DisponibilidadeAfterOpen(data::TDataSet& DataSet);
    void B_CampanhaClick(forms::TObject* Sender);
    void edtI_CamanhaFIFOKeyDown(forms::TObject* Sender, forms::Word& Key, forms::TShiftState Shift);
    void edtI_CamanhaFIFOExit(forms::TObject* Sender);
    void b_DescFaturamentoClick(forms::TObject* Sender);
    void DBEdit4KeyDown(forms::TObject* Sender, forms::Word& Key, forms::TShiftState Shift);
    void DBEdit4Exit(forms::TObject* Sender);
    void btnUnidadeClick(forms::TObject* Sender);
    void DBEdit6KeyDown(forms::TObject* Sender, forms::Word& Key, forms::TShiftState Shift);
    void DBEdit6Exit(forms::TObject* Sender);
    void DBEdit7Exit(forms::TObject* Sender);
    void DBEdit8Exit(forms::TObject* Sender);
    void b_OrdemVendaClick(forms::TObject* Sender);
    void DBEdit9Exit(forms::TObject* Sender);
    void DBEdit9KeyDown(forms::TObject* Sender, forms::Word& Key, forms::TShiftState Shift);
    void DBCheckBox2Click(forms::TObject* Sender);
    void btnDestinoAbateClick(forms::TObject* Sender);
    void dbedtDestinoAbateExit(forms::TObject* Sender);
    void dbedtDestinoAbateKeyDown(forms::TObject* Sender, forms::Word& Key, forms::TShiftState Shift);
    // ---- shipping criteria, export notes and reservations ----
    // (criterios_expedicao_item.cpp, exportacao_item.cpp, reservas_item.cpp)
    // Aborts (rtl::EAbort, after the message) when the export notes of an
    // indirect-export item do not add up to the item's quantity.
    void validaQuantidadeExpIndireta();
    // The item's criteria, then its reservation figures.
    void AbreCriteriosExpedicao();
    void AtualizaTipoCriterio();
    void AjustaColunasCriterio();
    void ReabreCriterioExpedicao();
    void AtualizaDadosReserva();
    void ConfiguraAbaExportacao();

    void b_adicionaClick(forms::TObject* Sender);
    void b_alteraClick(forms::TObject* Sender);
    void B_ExcluiClick(forms::TObject* Sender);
    void DBGrid1DblClick(forms::TObject* Sender);
    void RBDataProducaoClick(forms::TObject* Sender);
    void RbDataValidadeClick(forms::TObject* Sender);
    void Q_CriterioExpedicaoAfterOpen(data::TDataSet& DataSet);
    void Q_CriterioExpedicaoAfterInsert(data::TDataSet& DataSet);
    void Q_CriterioExpedicaoBeforePost(data::TDataSet& DataSet);
    void Q_CriterioExpedicaoAfterPost(data::TDataSet& DataSet);
    void Q_CriterioExpedicaoAfterDelete(data::TDataSet& DataSet);
    void btnReservaPalletClick(forms::TObject* Sender);
    void btnExcluiReservaPalletClick(forms::TObject* Sender);
    void btnReservaCaixaClick(forms::TObject* Sender);
    void btnExcluiReservaCaixaClick(forms::TObject* Sender);
    void btnincluiNEEXPClick(forms::TObject* Sender);
    void btnAlteraItemExpClick(forms::TObject* Sender);
    void btnexcluiItemExpClick(forms::TObject* Sender);
    void Q_ItemPedidoExportacaoAfterOpen(data::TDataSet& DataSet);
    void Q_ItemPedidoExportacaoAfterInsert(data::TDataSet& DataSet);
    void Q_ItemPedidoExportacaoBeforePost(data::TDataSet& DataSet);
    void PageControl1Change(forms::TObject* Sender);

    // Shipping criteria of the item (cached; each change committed at once).
    data::TQuery Q_CriterioExpedicao;
    data::TUpdateSQL Upd_CriterioExpedicao;
    data::TDataSource DS_CriterioExpedicao;
    data::TQuery Q_Peso;
    // Referenced inbound invoices of an indirect export.
    data::TQuery Q_ItemPedidoExportacao;
    data::TUpdateSQL Upd_ItemPedidoExportacao;
    data::TDataSource DS_ItemPedidoExportacao;
    // Reservations of the item and their total.
    data::TQuery Q_ReservaPallet;
    data::TDataSource DS_ReservaPallet;
    data::TQuery Q_ReservaCaixa;
    data::TDataSource DS_ReservaCaixa;
    data::TQuery Q_Reserva;

    forms::TGroupBox* gbCriterioExpedicao = nullptr;  // " FIFO / FEFO "
    forms::TPanel* pnlCriterio = nullptr;
    forms::TRadioButton* RBDataProducao = nullptr;
    forms::TRadioButton* RbDataValidade = nullptr;
    forms::TDBGrid* DBGrid1 = nullptr;
    forms::TGroupBox* gbReservas = nullptr;  // " Reservas "
    forms::TDBGrid* DBGridResrvaPallet = nullptr;
    forms::TDBGrid* DBGridReservaCaixas = nullptr;
    forms::TSpeedButton* btnReservaPallet = nullptr;
    forms::TSpeedButton* btnExcluiReservaPallet = nullptr;
    forms::TSpeedButton* btnReservaCaixa = nullptr;
    forms::TSpeedButton* btnExcluiReservaCaixa = nullptr;
    forms::TLabel* lblTotalDoItem = nullptr;
    forms::TLabel* lblTotalDoITemValor = nullptr;
    forms::TLabel* lblFaltam = nullptr;
    forms::TLabel* lblFaltamValor = nullptr;
    forms::TSpeedButton* btnincluiNEEXP = nullptr;
    forms::TSpeedButton* btnAlteraItemExp = nullptr;
    forms::TSpeedButton* btnexcluiItemExp = nullptr;
    grid::TcxGrid* cxGridExportacao = nullptr;
    grid::TableView* cxGridExportacaoDBTableView1 = nullptr;
    forms::TLabel* lblpesoexpr = nullptr;
    forms::TLabel* lblQuantExpt = nullptr;

private:
    // Wires the criterion, export and reservation queries (constructor).
    void PreparaCriteriosItem();
    void PreparaExportacaoItem();
    // The export notes' grid, once the layout has made it.
    void MontaGradeExportacao();
    void PreparaReservasItem();
    // The item's quantity in units spread over its composition (Q_Peso).
    double LeQuantidadePedido();
    // The weight of one unit of the stored item (its stock average, else its
    // product's net weight; 0 when not stored).
    double LePesoUnidadeGravado();
    // Saves the item (committed) and puts it back into edit, so that the
    // rows made next refer to a stored item.
    void GravaItemAntesDosFilhos();
    void HabilitaEdicaoConformePedido();
    void HabilitaFormaExpedicao();
    bool PermiteAlterarFormaExpedicao();
    int LeBloqueiaFormaExpedicao(double CodigoEmpresa);
    void AvancaParaNovoItem(bool Executa);
    void PreparaTabelaPreco();
    void TravaPorSituacaoPedido();
    // The product exit's steps after the table check (see
    // entrada_produto_item.cpp).
    void ContinuaSaidaProduto();
    // The lookup fields of the criteria tabs (faturamento_destino_item.cpp).
    void LigaCriteriosItem();
    // The item's product for the billing unit: the billing product, else
    // the item's.
    std::string ProdutoDaUnidadeFaturamento() const;
    // Takes the price table chosen in the combo (true when it changed).
    bool TrocaTabelaPrecoItem();

    TF_DigitacaoPedidoDetalhe* detalhe_ = nullptr;
};

extern TF_DigitacaoPedidoDetalheProduto* F_DigitacaoPedidoDetalheProduto;

}  // namespace pedidos
