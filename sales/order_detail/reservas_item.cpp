// The item editor's reservations: the pallets and boxes reserved for the
// item with what is still missing, and reserving or releasing them. Every
// statement runs at once, outside any transaction of the editor.
#include "core/forms/libera_ao_sair.hpp"
#include "core/shared/u_zavro.hpp"
#include "platform/rtl/format.hpp"
#include "platform/forms/dialogs.hpp"
#include "sales/order_detail/campos_item_pedido.hpp"
#include "sales/order_detail/regras_criterios_item.hpp"
#include "sales/order_detail/sql_criterios_item.hpp"
#include "sales/order_detail/u_digitacao_pedido_item.hpp"
#include "sales/order_detail/u_digitacao_pedido_item_reserva.hpp"

namespace pedidos {

namespace {

namespace sql = sql_criterios_item;
using campos_item::Numero;

// The query is closed first so that the reopened one reads the rows of the new key. The statements
// passed here must all name the parameter SEQUENCIAL_ITEM_PEDIDO.
void Reabre(data::TQuery& q, const rtl::Variant& item) {
    q.Close();
    q.ParamByName("SEQUENCIAL_ITEM_PEDIDO").Value(item);
    q.Open();
}

// Opens the picker's list of the item's product and shows it. The picker
// belongs to the editor and is freed as soon as it closes.
void MostraSeletor(TF_DigitacaoPedidoDetalheReserva& seletor, const data::TDataSet& item) {
    seletor.Q_Selecao.Close();
    seletor.Q_Selecao.ParamByName("SEQUENCIAL_PRODUTO").AsFloat(Numero(item, "SEQUENCIAL_PRODUTO"));
    seletor.Q_Selecao.Open();
    // Blocks until the user closes the picker, so the caller's form must stay alive until this
    // returns.
    seletor.ShowModal();
}

}  // namespace

// Must run before AtualizaDadosReserva, which opens these queries with the SQL set here. Q_Reserva
// gets no data source because its total is read in code.
void TF_DigitacaoPedidoDetalheProduto::PreparaReservasItem() {
    Q_ReservaPallet.Name = "Q_ReservaPallet";
    Q_ReservaPallet.SQL.SetText(sql::Q_ReservaPallet());
    DS_ReservaPallet.SetDataSet(&Q_ReservaPallet);
    Q_ReservaCaixa.Name = "Q_ReservaCaixa";
    Q_ReservaCaixa.SQL.SetText(sql::Q_ReservaCaixa());
    DS_ReservaCaixa.SetDataSet(&Q_ReservaCaixa);
    Q_Reserva.Name = "Q_Reserva";
    Q_Reserva.SQL.SetText(sql::Q_Reserva());
}

// Brings the lists and both captions in line with the database for the current item. The deletions
// below end with it, since they write directly and the open queries would still show the removed
// row.
void TF_DigitacaoPedidoDetalheProduto::AtualizaDadosReserva() {
    const rtl::Variant item = campos_item::Valor(*MainTable, "SEQUENCIAL_ITEM_PEDIDO");
    Reabre(Q_ReservaPallet, item);
    Reabre(Q_ReservaCaixa, item);
    Reabre(Q_Reserva, item);
    const double quantidade = Numero(*MainTable, "QUANTIDADE");
    // Q_Reserva has to be reopened before this line, or the missing amount would be worked out
    // from the previous total.
    lblFaltamValor->SetCaption(criterios_item::TextoFaltam(quantidade, Numero(Q_Reserva, "TOTAL_RESERVA")));
    // The mask pads to two digits and shows no decimals: 5 appears as "05".
    lblTotalDoITemValor->SetCaption(rtl::FormatFloat("00", quantidade));
}

void TF_DigitacaoPedidoDetalheProduto::btnReservaPalletClick(forms::TObject*) {
    F_DigitacaoPedidoDetalheReservaPallet = forms::Create<TF_DigitacaoPedidoDetalheReservaPallet>(this);
    // The guard is declared before the picker opens, so the form is released on leaving the
    // handler even if loading its list throws.
    formularios::LiberaAoSair libera(F_DigitacaoPedidoDetalheReservaPallet);
    MostraSeletor(*F_DigitacaoPedidoDetalheReservaPallet, *MainTable);
}

void TF_DigitacaoPedidoDetalheProduto::btnReservaCaixaClick(forms::TObject*) {
    F_DigitacaoPedidoDetalheReservaCaixa = forms::Create<TF_DigitacaoPedidoDetalheReservaCaixa>(this);
    formularios::LiberaAoSair libera(F_DigitacaoPedidoDetalheReservaCaixa);
    MostraSeletor(*F_DigitacaoPedidoDetalheReservaCaixa, *MainTable);
}

void TF_DigitacaoPedidoDetalheProduto::btnExcluiReservaPalletClick(forms::TObject*) {
    // The key to delete comes from the list's current row, so a closed or empty list ends here,
    // before the user is asked anything.
    if (!Q_ReservaPallet.Active() || Q_ReservaPallet.IsEmpty()) return;
    if (forms::MessageDlg("Deseja excluir o Pallet da reserva?", forms::mtConfirmation, forms::mbYesNo) != forms::mrYes)
        return;
    // A separate query does the deletion, which keeps the list open on its row while the key is
    // read from it.
    data::TQuery exclui;
    exclui.SQL.SetText(sql::ExcluiReservaPallet());
    exclui.ParamByName("ID_ITEM_RESERVA_PALLET").Value(Q_ReservaPallet.FieldByName("ID_ITEM_RESERVA_PALLET").Value());
    exclui.ExecSQL();
    AtualizaDadosReserva();
}

void TF_DigitacaoPedidoDetalheProduto::btnExcluiReservaCaixaClick(forms::TObject*) {
    // Same order as for pallets: a current row must exist, then the user confirms, and only then
    // is the box reservation deleted and the screen reloaded.
    if (!Q_ReservaCaixa.Active() || Q_ReservaCaixa.IsEmpty()) return;
    if (forms::MessageDlg("Deseja excluir a Caixa da reserva?", forms::mtConfirmation, forms::mbYesNo) != forms::mrYes)
        return;
    data::TQuery exclui;
    exclui.SQL.SetText(sql::ExcluiReservaCaixa());
    exclui.ParamByName("ID_ITEM_RESERVA_CAIXA").Value(Q_ReservaCaixa.FieldByName("ID_ITEM_RESERVA_CAIXA").Value());
    exclui.ExecSQL();
    AtualizaDadosReserva();
}

}  // namespace pedidos
