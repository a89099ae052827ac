#pragma once
// The rules of an order header, run in the events of the order list's
// MainTable whenever the order detail inserts, posts, cancels or deletes the
// header: the defaults of a new order (its key, number, company, user,
// dates, situation and the rest), the delivery-date limit after a post and
// the clean-up on cancel and delete. The validation before a post is the
// header validation's chain (validacao_cabecalho_pedido).
//
// The rules act on the order detail in F_DigitacaoPedidoDetalhe (the screen
// that edits the row); with no detail open they leave the screen alone. They
// reach it through DetalheDoCabecalhoAberto, which the detail sets: the
// list's library never depends on the detail's, which builds on it.
#include <functional>
#include <optional>
#include <string>

#include "platform/rtl/datetime.hpp"

namespace data {
class TDataSet;
}

namespace forms {
class TButton;
class TCheckBox;
class TControl;
class TDBDateEdit;
class TDBEdit;
class TDBLookupComboBox;
class TLabel;
class TPageControl;
class TPanel;
class TSpeedButton;
class TTabSheet;
}  // namespace forms

namespace pedidos {

class TF_DigitacaoPedido;

// What the rules act on in the order detail that edits the row: the
// representative, price-table and delivery-date controls, the places the
// focus falls back to after a save, and the screen's price index.
struct DetalheDoCabecalho {
    forms::TDBEdit* DBEdit1;
    forms::TDBEdit* DBEdit5;
    forms::TSpeedButton* B_TabelaPreco;
    forms::TCheckBox* CheckBox1;
    forms::TDBEdit* dbEquipeVenda;
    forms::TPanel* Panel_AgenteCliente;
    forms::TPageControl* PageControl1;
    double* vIndiceDolar;
    // The detail's credit, per-order and per-day limit tests on the value
    // being added to the order (0: the order as it stands); the rules tell
    // the user.
    std::function<bool(double valorPendente, bool atualizaItem)> UltrapassouLimiteCredito{};
    std::function<bool(double valorPendente)> UltrapassouLimitePedido{};
    std::function<bool(double valorPendente)> UltrapassouLimiteDia{};

    // What the validation before a post reads and moves the focus to: the
    // category, payment-kind, export-port, return-invoice and delivery-date
    // fields, the panels and tab that say which checks apply, the registry
    // check's label and release button, the delivery place chosen, the
    // items, and the screen's discount maxima and flags. Left empty, a
    // control is not there (its check reads it as hidden) and a flag is 0.
    forms::TDBEdit* DBEdit3 = nullptr;
    forms::TDBEdit* DBEdit11 = nullptr;
    forms::TDBEdit* DBEdit14 = nullptr;
    forms::TDBEdit* DBNotaDevolucao = nullptr;
    forms::TDBDateEdit* AdrockDBDateTimeEdit1 = nullptr;
    forms::TPanel* pnlNumeroReservado = nullptr;
    forms::TPanel* pnlNotaDevolucao = nullptr;
    forms::TTabSheet* Tab_Exp = nullptr;
    forms::TLabel* txtSituacaoConsultaSefaz = nullptr;
    forms::TButton* btnHabilitaPedido = nullptr;
    forms::TDBLookupComboBox* DBLookupComboBox2 = nullptr;
    data::TDataSet* Q_LocalEntrega = nullptr;
    data::TDataSet* Q_Item_Pedido = nullptr;
    int* especie_pagamento_cliente = nullptr;
    double* promocional_ate = nullptr;
    double* especial_ate = nullptr;
    double* financeiro_ate = nullptr;
    bool* modifica_item = nullptr;
    bool* Categoria_OK = nullptr;
    // Whether the order's category asks for the registry check of its
    // customer; none given: it does not.
    std::function<bool(double SequencialCategoriaPedido)> ativaConsultaSEFAZ{};
};

// The open order detail as the rules see it, asked anew at every event;
// nothing when no detail is open (or no detail was ever made).
using DetalheAbertoDoCabecalho = std::function<std::optional<DetalheDoCabecalho>()>;
DetalheAbertoDoCabecalho& DetalheDoCabecalhoAberto();

class RegrasCabecalhoPedido {
public:
    explicit RegrasCabecalhoPedido(TF_DigitacaoPedido& lista) : lista_(lista) {}

    void MainTableNewRecord(data::TDataSet& DataSet);
    void MainTableAfterInsert(data::TDataSet& DataSet);
    void MainTableBeforeEdit(data::TDataSet& DataSet);
    void MainTableBeforePost(data::TDataSet& DataSet);
    void MainTableAfterPost(data::TDataSet& DataSet);
    void MainTableAfterCancel(data::TDataSet& DataSet);
    void MainTableBeforeDelete(data::TDataSet& DataSet);
    void MainTableAfterScroll(data::TDataSet& DataSet);
    void MainTableAfterOpen(data::TDataSet& DataSet);

private:
    void PadroesNovoPedido(data::TDataSet& pedido);
    void VerificaLimiteEntrega(data::TDataSet& pedido);
    static void FocaDepoisDeGravar(const DetalheDoCabecalho& tela);

    TF_DigitacaoPedido& lista_;
};

// Binds the rules to the list's MainTable, every event but AfterOpen and
// AfterPost in place of what was there and those two running the list's own
// handlers first. Binding again changes nothing.
void LigaRegrasCabecalhoPedido(TF_DigitacaoPedido& lista);

// The next business day on or after a date for a company (the server's
// zavro_fin.pkg_financeiro.vencimento_prorrogado).
using VencimentoProrrogado = std::function<rtl::TDateTime(double CodigoEmpresa, rtl::TDateTime Data)>;
VencimentoProrrogado VencimentoProrrogadoDoServidor();

// The last delivery date allowed for an order emitted on Emissao: Dias
// calendar days after it, or for kind "U" Dias business days (each the next
// business day after the previous limit); Emissao itself for Dias <= 0.
rtl::TDateTime LimiteDataEntrega(rtl::TDateTime Emissao, int Dias, const std::string& Tipo, double CodigoEmpresa,
                                 const VencimentoProrrogado& vencimento);

// "Data de Entrega ultrapassou o limite permitido de 3 dias úteis! ..."
std::string MensagemLimiteEntrega(const std::string& Dias, bool Uteis);

}  // namespace pedidos
