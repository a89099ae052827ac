#pragma once
// Stock and sales query: per finished product, grouped by family and line,
// what can still be sold up to a delivery date, on the physical stock or on
// the sales quota (the user's base, remembered per user), with the open
// orders of the focused product below it.
//
// The layout is declared in tela_consulta_estoque_vendas.cpp, the two grids
// in grade_consulta_estoque.cpp, the statements live in consultas_estoque;
// the actions (opening an order, printing, the stock job, the warehouse
// picker, the customer's details) are in acoes_consulta_estoque.cpp.
#include <functional>
#include <memory>
#include <string>

#include "core/forms/c_consult_form5.hpp"
#include "core/forms/num_edit.hpp"
#include "platform/data/data_source.hpp"
#include "platform/data/query.hpp"
#include "platform/data/update_sql.hpp"
#include "platform/forms/dbctrls.hpp"
#include "platform/forms/extctrls.hpp"
#include "platform/forms/menus.hpp"
#include "platform/forms/stdctrls.hpp"
#include "platform/grid/grid_control.hpp"
#include "platform/grid/style.hpp"
#include "platform/report/image_data.hpp"
#include "platform/rtl/datetime.hpp"
#include "stock_query/estado_grade.hpp"

namespace pedidos {
class TF_DigitacaoPedido;
}

namespace consulta_estoque {

class TF_ConsultaEstoqueVendas : public formularios::TF_Consult_Form5 {
    FORMS_CLASS(TF_ConsultaEstoqueVendas, formularios::TF_Consult_Form5)
public:
    explicit TF_ConsultaEstoqueVendas(forms::TComponent* owner);
    ~TF_ConsultaEstoqueVendas() override;

    // The base modes of RG_BaseEstoque.
    static constexpr int kFisico = 0;
    static constexpr int kCota = 1;
    // The refresh timer's interval.
    static constexpr unsigned kIntervaloAtualizacao = 45000;

    // Where the screen reads the server's clock; tests put a fixed day here.
    std::function<rtl::TDateTime()> DataHoraServidor;

    // ---- datasets ----
    data::TQuery Q_Consulta;  // cached: the one-product refresh stays in the cache
    data::TUpdateSQL UPD_Consulta;
    data::TDataSource DS_Consulta;
    data::TQuery Q_ConsultaDetalhe;  // master link on DS_Consulta
    data::TDataSource DS_ConsultaDetalhe;
    data::TQuery Q_AtualizaGrid;
    data::TQuery QR_CampanhaFIFO;
    data::TDataSource DS_CampanhaFIFO;
    data::TQuery Q_Funcionario;
    data::TQuery Q_ParametroVenda;
    data::TQuery Q_ConsultaRel;
    data::TDataSource DS_ConsultaRel;
    data::TQuery Q_AtualizaEstoque;

    // ---- controls ----
    forms::TToolButton* ToolButton2 = nullptr;  // divider
    forms::TToolButton* B_DetalhePedido = nullptr;
    forms::TToolButton* b_AtualizarEstoque = nullptr;
    forms::TToolButton* ToolButton3 = nullptr;  // divider
    forms::TToolButton* B_Imprimir = nullptr;
    forms::TMenuItem* N2 = nullptr;
    forms::TMenuItem* Localizar1 = nullptr;
    forms::TMenuItem* N3 = nullptr;
    forms::TMenuItem* DetalhesPedido1 = nullptr;
    forms::TMenuItem* N4 = nullptr;
    forms::TMenuItem* Imprimir1 = nullptr;
    forms::TPanel* Panel1 = nullptr;
    forms::TPanel* Pnl_Almoxarifado = nullptr;
    forms::TLabel* Label1 = nullptr;  // "Código Almoxarifado"
    forms::TMemo* Memo1 = nullptr;
    forms::TSpeedButton* b_Almoxarifado = nullptr;
    forms::TLabel* LbAlmoxarifado = nullptr;
    forms::TPanel* Pn_Filtro = nullptr;
    forms::TGroupBox* GroupBox1 = nullptr;  // "Filtros"
    forms::TPanel* Pnl_Campanha = nullptr;
    forms::TLabel* Label2 = nullptr;  // "Campanha FIFO"
    forms::TDBLookupComboBox* DBLkCB_Campanha = nullptr;
    forms::TPanel* Pnl_Regiao = nullptr;
    forms::TLabel* Lbl_Regiao = nullptr;
    formularios::TNumEdit* NumEdit1 = nullptr;
    forms::TSpeedButton* SpeedButton1 = nullptr;
    forms::TLabel* l_DescVenda = nullptr;
    forms::TRadioGroup* RG_BaseEstoque = nullptr;
    forms::TGroupBox* GroupBox2 = nullptr;  // "Atualização Automática"
    forms::TCheckBox* B_LigaTimer = nullptr;  // the on/off switch
    forms::TLabel* lblAtualizacaoAutomatica = nullptr;
    forms::TPanel* PnlDataEntrega = nullptr;
    forms::TLabel* Label3 = nullptr;  // "Estoque Atualizado em "
    forms::TLabel* lbl_ultimaAtualizacaoJob = nullptr;
    forms::TLabel* Label4 = nullptr;  // "Entrega Programada até"
    forms::TDateEdit* cxDataEntrega = nullptr;
    forms::TCheckBox* ckbProducao_Disponivel = nullptr;
    grid::TcxGrid* grdFamiliaGrupo = nullptr;
    grid::BandedTableView* DBTVConsulta = nullptr;
    grid::TcxGrid* grdPedidos = nullptr;
    grid::BandedTableView* DBTVConsultaDetalhe = nullptr;
    forms::TTimer* TimerAtualiacaoAuto = nullptr;

    // The content styles the product view picks per cell.
    const grid::Style* StyleVermelho = nullptr;
    const grid::Style* StylePreto = nullptr;
    const grid::Style* StyleBranco = nullptr;
    grid::StyleRepository& Estilos() { return estilos_; }

    // Grid states kept across a refresh (alive only inside one, or until the
    // next search after an order edit).
    std::unique_ptr<TcxGridStatus> LayoutConsulta;
    std::unique_ptr<TcxGridStatus> LayoutDetalhe;

    // ---- methods the actions use ----
    // The warehouses of the memo under the key of ZAVRO.CLAUSULA_IN (0 for a
    // blank memo; a repeated code once; codes that are no warehouse dropped).
    void PreencheFiltroAlmoxarifado(std::int64_t chave);
    // The focused product's physical figures read again when its reserved
    // totals no longer match its open orders.
    void AtualizaSaldoProduto();
    // "C" in quota mode, "F" in physical mode.
    std::string BaseEstoque() const;
    // The product bands as the mode says (the base switch's and the show's table).
    void AplicaBaseEstoque();

    // ---- handlers ----
    void FormCreate(forms::TObject* Sender);
    void FormShow(forms::TObject* Sender);
    void FormClose(forms::TObject* Sender, forms::TCloseAction& Action);
    void FormDestroy(forms::TObject* Sender);
    void B_LocalizaClick(forms::TObject* Sender);
    void RG_BaseEstoqueClick(forms::TObject* Sender);
    void ckbProducao_DisponivelClick(forms::TObject* Sender);
    void cxDataEntregaExit(forms::TObject* Sender);
    void SpeedButton1Click(forms::TObject* Sender);
    void NumEdit1Exit(forms::TObject* Sender);
    void DBTVConsultaKeyUp(forms::TObject* Sender, forms::Word& Key, forms::TShiftState Shift);
    void TimerAtualiacaoAutoTimer(forms::TObject* Sender);
    void B_LigaTimerClick(forms::TObject* Sender);
    void QR_CampanhaFIFOBeforeOpen(data::TDataSet& DataSet);
    void Q_ConsultaAfterOpen(data::TDataSet& DataSet);
    void Q_ConsultaDetalheAfterOpen(data::TDataSet& DataSet);
    bool DBTVConsultaCanFocusRecord(grid::TableView& Sender, int Record);
    bool DBTVConsultaDetalheCanFocusRecord(grid::TableView& Sender, int Record);
    void DBTVConsultaStylesGetContentStyle(grid::TableView& Sender, const grid::ViewRow& Row,
                                           const grid::Column& Column, const grid::Style*& Style);

    // The actions.
    void B_DetalhePedidoClick(forms::TObject* Sender);
    void B_ImprimirClick(forms::TObject* Sender);
    void b_AtualizarEstoqueClick(forms::TObject* Sender);
    void b_AlmoxarifadoClick(forms::TObject* Sender);
    void Memo1KeyDown(forms::TObject* Sender, forms::Word& Key, forms::TShiftState Shift);
    void Memo1Change(forms::TObject* Sender);
    void Q_ConsultaRelAfterOpen(data::TDataSet& DataSet);
    void DBTVConsultaDetalheRAZAO_SOCIAL_CLIENTEPropertiesStartClick(grid::TableView& Sender, int Record,
                                                                     grid::Column& Column, bool& Handled);

private:
    // COTA_ESTOQUE_SEGMENTAR trimmed: "R", "S" or anything else.
    std::string Segmentacao() const;
    std::optional<rtl::TDateTime> DataEntrega() const;
    std::int64_t CampanhaEscolhida() const;
    void ConfiguraBandaCampanha();
    void PreencheMemoAlmoxarifados();
    void LeConfiguracaoEstoque();
    // The order list narrowed to one order, then asked to change it.
    void EditaPedido(pedidos::TF_DigitacaoPedido& lista, const rtl::Variant& empresa, const rtl::Variant& pedido,
                     rtl::TDateTime emissao, const rtl::Variant& equipe);
    // The refresh after an order edit whose items changed.
    void AtualizaAposEdicao();

    grid::StyleRepository estilos_;
    bool estoque_on_line_ = false;
    // The report's company logo, read once per screen.
    int logotipo_carregado_ = 0;
    std::shared_ptr<const report::ImageData> logotipo_;
};

extern TF_ConsultaEstoqueVendas* F_ConsultaEstoqueVendas;

// The last run of the stock-update job as text; empty when it cannot be read.
std::string DataUltimaAtualizacaoEstoque();
// True when the order rows shown are stale: re-reads the query's statement
// with its current parameters and compares row by row (see the source).
bool ItensPedidoAlterados(data::TQuery& consulta);

}  // namespace consulta_estoque
