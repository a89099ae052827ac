#pragma once
// TF_DigitacaoPedidoDetalhesRedeLojas ("Redes Lojas"): the stores of the
// chain of the order's customer, those already receiving the order ticked
// and first. A blocked store cannot be ticked, nor a 51st. "&Confirmar"
// writes the change into the order's distribution rows; "&Sair" (or Esc)
// writes nothing.
//
// The order detail's "Destinos" button creates it (owned by the detail)
// into F_DigitacaoPedidoDetalhesRedeLojas, shows it modally, releases it and
// lays its grid out again. The order is the owner's header, else the one of
// F_DigitacaoPedidoDetalhe.
//
// Writing: no store ticked deletes every distribution row of the order.
// Otherwise every item gets a row, the stores unticked leave their columns
// (their quantities stay) and then each newly ticked store takes a column
// of its own: the lowest one no store holds, its left-over quantities
// emptied (zavro_ven.pkg_distribuicao_rede__adiciona_loja). Each store is
// one committed statement; a failure keeps the stores written before it.
#include "core/forms/c_form5.hpp"
#include "platform/data/data_source.hpp"
#include "platform/data/query.hpp"
#include "platform/data/update_sql.hpp"
#include "platform/grid/grid_control.hpp"
#include "platform/grid/table_view.hpp"
#include "platform/rtl/variant.hpp"

namespace pedidos {

inline constexpr int kMaximoLojasDistribuicao = 50;

inline constexpr const char* kLojaBloqueada = "ATENÇÃO! O Cliente está Bloqueado. Por favor verifique.";
inline constexpr const char* kMaximoLojas =
    "ATENÇÃO! É permitido selecionar apenas 50 Lojas para a distribuição. Por favor verifique.";

class TF_DigitacaoPedidoDetalhesRedeLojas : public formularios::TF_Single_Form5 {
    FORMS_CLASS(TF_DigitacaoPedidoDetalhesRedeLojas, formularios::TF_Single_Form5)
public:
    explicit TF_DigitacaoPedidoDetalhesRedeLojas(forms::TComponent* owner);
    ~TF_DigitacaoPedidoDetalhesRedeLojas() override;

    // Cached rows only: UPD_RedesLojas holds no statements, ticks are never
    // saved through the query.
    data::TQuery Q_RedesLojas;
    data::TUpdateSQL UPD_RedesLojas;
    data::TDataSource DS_RedesLojas;
    data::TQuery Q_LocalizaColuna;

    forms::TToolButton* ToolButton1 = nullptr;  // separator
    forms::TToolButton* B_Adicionar = nullptr;  // "&Confirmar"
    grid::TcxGrid* cxGridRedesLojas = nullptr;
    grid::TableView* cxGridRedesLojasDBTV = nullptr;
    grid::Column* cxGridRedesLojasDBTVSELECIONADO = nullptr;

    // Stores ticked now.
    int QtdeAdicionada() const { return qtdeAdicionada; }

    void FormShow(forms::TObject* Sender);
    // A tick just given or taken (before it reaches the row): a refused tick
    // is undone after its message.
    void cxGridRedesLojasDBTVSELECIONADOPropertiesChange(forms::TObject* Sender);
    void B_AdicionarClick(forms::TObject* Sender);
    void cxGridRedesLojasDBTVCustomDrawCell(grid::TableView& Sender, grid::CustomDrawCell& Cell);
    void GravaLojasSelecionadas();

private:
    void MontaGrade();
    rtl::Variant Pedido() const;

    int qtdeAdicionada = 0;
};

extern TF_DigitacaoPedidoDetalhesRedeLojas* F_DigitacaoPedidoDetalhesRedeLojas;

}  // namespace pedidos
