#pragma once
// TF_DigitacaoPedidoListaCortesProdutos ("Lista de Cortes de Produtos"): the
// cuts of the open order's customer, pending (with the stock of the day for
// their products) and discarded, of every order of the customer ("Todos") or
// of the open order only ("Meu Pedido").
//
// Pending cuts are ticked in the grid (the ticks live in the query's cache
// only). "&Descartar" discards the ticked cuts after a confirmation;
// "&Recuperar" checks the customer's limits against the value of the ticked
// cuts whose product has stock, then puts those cuts back into the open
// order and closes the list. Both pass the chosen items under key 19 of
// zavro.clausula_in and write in one committed statement
// (zavro_ven.pkg_corte_item_pedido).
//
// Only the order detail creates it (owned by the detail) into
// F_DigitacaoPedidoListaCortesProdutos, shows it modally and releases it.
#include "core/forms/c_form5.hpp"
#include "platform/data/data_source.hpp"
#include "platform/data/query.hpp"
#include "platform/data/update_sql.hpp"
#include "platform/forms/extctrls.hpp"
#include "platform/forms/stdctrls.hpp"
#include "platform/grid/grid_control.hpp"
#include "platform/grid/table_view.hpp"

namespace pedidos {

class TF_DigitacaoPedidoDetalhe;

inline constexpr const char* kSemItensDescarte = "Não há itens selecionados para realizar o descarte!";
inline constexpr const char* kConfirmaDescarte =
    "Os itens selecionados serão descartados e não aparecerão mais como corte a ser resgatado. Confirma Operação?";
inline constexpr const char* kSemItensRecuperar = "Não há itens selecionados para recuperar!";

// The filter of rdgTipoFiltro.
inline constexpr int kFiltroTodos = 0;
inline constexpr int kFiltroMeuPedido = 1;

class TF_DigitacaoPedidoListaCortesProdutos : public formularios::TF_Single_Form5 {
    FORMS_CLASS(TF_DigitacaoPedidoListaCortesProdutos, formularios::TF_Single_Form5)
public:
    // owner: the order detail (else F_DigitacaoPedidoDetalhe is used).
    explicit TF_DigitacaoPedidoListaCortesProdutos(forms::TComponent* owner);
    ~TF_DigitacaoPedidoListaCortesProdutos() override;

    // Cached rows only: UPD_Pendentes holds no statements.
    data::TQuery Q_Pendentes;
    data::TUpdateSQL UPD_Pendentes;
    data::TDataSource DS_Pendentes;
    data::TQuery Q_Descartados;
    data::TDataSource DS_Descartados;

    forms::TToolButton* btnRecuperar = nullptr;
    forms::TToolButton* btnDescartar = nullptr;
    forms::TMenuItem* Recuperar1 = nullptr;
    forms::TMenuItem* Descartar1 = nullptr;
    forms::TRadioGroup* rdgTipoFiltro = nullptr;
    forms::TPageControl* pgCtlListaCortesProdutos = nullptr;
    forms::TTabSheet* tabPendentes = nullptr;
    forms::TTabSheet* tabDescartados = nullptr;
    grid::TcxGrid* cxGridPendentes = nullptr;
    grid::BandedTableView* cxGridPendentesDBBTV = nullptr;
    grid::Column* cxGridPendentesDBBTVFLAG = nullptr;
    forms::TPanel* pnlBotoes = nullptr;
    forms::TButton* btnSelecionarTodos = nullptr;
    forms::TButton* btnDesmarcarTodos = nullptr;
    forms::TButton* btnInverterSelecao = nullptr;
    grid::TcxGrid* cxGridDescartados = nullptr;
    grid::BandedTableView* cxGridDescartadosDBBTV = nullptr;

    void FormShow(forms::TObject* Sender);
    void Q_PendentesBeforeOpen(data::TDataSet& DataSet);
    void Q_PendentesAfterOpen(data::TDataSet& DataSet);
    void Q_DescartadosBeforeOpen(data::TDataSet& DataSet);
    void Q_DescartadosAfterOpen(data::TDataSet& DataSet);
    void rdgTipoFiltroClick(forms::TObject* Sender);
    void btnSelecionarTodosClick(forms::TObject* Sender);
    void btnDesmarcarTodosClick(forms::TObject* Sender);
    void btnInverterSelecaoClick(forms::TObject* Sender);
    void btnDescartarClick(forms::TObject* Sender);
    void btnRecuperarClick(forms::TObject* Sender);

    TF_DigitacaoPedidoDetalhe& Detalhe() const { return detalhe_; }

private:
    enum class Marca { Todos, Nenhum, Inverte };
    void MarcaLinhas(Marca marca);
    void DefineParametros(data::TQuery& consulta);
    void ReabreListas();
    void MontaGrades();

    TF_DigitacaoPedidoDetalhe& detalhe_;
};

extern TF_DigitacaoPedidoListaCortesProdutos* F_DigitacaoPedidoListaCortesProdutos;

}  // namespace pedidos
