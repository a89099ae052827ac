#pragma once
// The reservation pickers of the item editor: the pallets
// (TF_DigitacaoPedidoDetalheReservaPallet) or single boxes
// (TF_DigitacaoPedidoDetalheReservaCaixa) of the item's product free to
// reserve, ticked in a grid (the ticks live in Q_Selecao's cache only) and
// reserved with "&Reservar". Each reservation is written by one statement
// run at once; the editor's figures are refreshed and the picker closes.
//
// The editor creates a picker with itself as owner, binds
// :SEQUENCIAL_PRODUTO, opens Q_Selecao and shows it modally.
#include <functional>
#include <string>

#include "core/forms/c_detailgrid5.hpp"
#include "platform/data/data_source.hpp"
#include "platform/data/query.hpp"
#include "platform/data/update_sql.hpp"
#include "platform/forms/blocks/layout.hpp"
#include "platform/forms/stdctrls.hpp"
#include "platform/grid/grid_control.hpp"
#include "platform/grid/table_view.hpp"

namespace pedidos {

class TF_DigitacaoPedidoDetalheProduto;

// What the two pickers share: the list, its ticks, the search and the
// select-all buttons.
class TF_DigitacaoPedidoDetalheReserva : public formularios::TF_DetailGrid5 {
    FORMS_CLASS(TF_DigitacaoPedidoDetalheReserva, formularios::TF_DetailGrid5)
public:
    // What tells one picker from the other.
    struct Tipo {
        std::string nome_form;
        forms::layout::Texts titulo;
        forms::layout::Texts pesquisar;  // the search button's caption
        std::string sql;             // Q_Selecao's statement
        std::string chave;           // the key field of a row
        std::string condicao_busca;  // appended to the statement by a search
    };

    TF_DigitacaoPedidoDetalheReserva(forms::TComponent* owner, Tipo tipo);
    ~TF_DigitacaoPedidoDetalheReserva() override;

    void FormCreate(forms::TObject* Sender);
    void FormKeyPress(forms::TObject* Sender, char32_t& Key);
    void B_GravaClick(forms::TObject* Sender);
    void B_PesquisaClick(forms::TObject* Sender);
    void Word_SearchKeyDown(forms::TObject* Sender, forms::Word& Key, forms::TShiftState Shift);
    void b_SelecionarTodosClick(forms::TObject* Sender);
    void b_DesmarcarTodosClick(forms::TObject* Sender);
    // Ticks (1) or clears (0) every row the grid shows after its filter.
    void MarcaTodos(int Valor);

    data::TQuery Q_Selecao;
    data::TUpdateSQL Upd_Selecao;  // no statements: the ticks stay in the cache
    data::TDataSource DS_Selecao;

    grid::TcxGrid* grd_Selecao = nullptr;
    grid::TableView* view_Selecao = nullptr;
    forms::TButton* b_SelecionarTodos = nullptr;
    forms::TButton* b_DesmarcarTodos = nullptr;
    forms::TEdit* Word_Search = nullptr;
    forms::TButton* B_Pesquisa = nullptr;

protected:
    TF_DigitacaoPedidoDetalheProduto& Editor() const { return editor_; }
    // Writes the reservations of the ticked rows.
    virtual void Reserva() = 0;
    // Shows the grid's columns.
    virtual void MontaColunas(grid::TableView& visao) = 0;
    // Builds the grid; each picker's constructor calls it once its columns
    // can be asked for.
    void MontaGrade();
    // Runs the inserts, then shows the editor's reservation figures and
    // closes the picker, also when an insert fails: rows written before the
    // failing one stay, and the figures follow what was written.
    void GravaReservasEFecha(const std::function<void()>& insere);

private:

    TF_DigitacaoPedidoDetalheProduto& editor_;
    Tipo tipo_;
    std::string SQL_Original;
};

class TF_DigitacaoPedidoDetalheReservaPallet : public TF_DigitacaoPedidoDetalheReserva {
    FORMS_CLASS(TF_DigitacaoPedidoDetalheReservaPallet, TF_DigitacaoPedidoDetalheReserva)
public:
    explicit TF_DigitacaoPedidoDetalheReservaPallet(forms::TComponent* owner);
    ~TF_DigitacaoPedidoDetalheReservaPallet() override;

protected:
    void Reserva() override;
    void MontaColunas(grid::TableView& visao) override;
};

class TF_DigitacaoPedidoDetalheReservaCaixa : public TF_DigitacaoPedidoDetalheReserva {
    FORMS_CLASS(TF_DigitacaoPedidoDetalheReservaCaixa, TF_DigitacaoPedidoDetalheReserva)
public:
    explicit TF_DigitacaoPedidoDetalheReservaCaixa(forms::TComponent* owner);
    ~TF_DigitacaoPedidoDetalheReservaCaixa() override;

protected:
    void Reserva() override;
    void MontaColunas(grid::TableView& visao) override;
};

extern TF_DigitacaoPedidoDetalheReservaPallet* F_DigitacaoPedidoDetalheReservaPallet;
extern TF_DigitacaoPedidoDetalheReservaCaixa* F_DigitacaoPedidoDetalheReservaCaixa;

}  // namespace pedidos
