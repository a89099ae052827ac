// Closing, reopening and leaving an order on the detail screen. Closing and
// reopening are single server statements that commit on their own; the
// header is saved through the record editor before a close so that the
// server validates what the user sees. A close refuses everything it can
// before the card-payment link, the one step that cannot be taken back.
#include "sales/order_detail/fechamento_pedido.hpp"

#include <cmath>
#include <string>

#include "core/shared/u_zavro.hpp"
#include "integration/payment_links/link_pagamento.hpp"
#include "platform/data/errors.hpp"
#include "platform/data/field.hpp"
#include "platform/data/params.hpp"
#include "platform/data/query.hpp"
#include "platform/forms/dialogs.hpp"
#include "platform/rtl/exceptions.hpp"
#include "platform/rtl/format.hpp"
#include "sales/order_detail/link_pagamento_pedido.hpp"
#include "sales/order_detail/u_digitacao_pedido_detalhe.hpp"
#include "sales/orders/u_digitacao_pedido.hpp"

namespace pedidos {

namespace {

namespace rules = forms::rules;

// The button's caption doubles as state: B_FecharPedidoClick and ValidaFecharAutomatico compare it
// with kFechar to tell an open order from a closed one. The two texts must stay different, and
// code that sets the caption has to use these constants.
constexpr const char* kFechar = "&Fechar";
constexpr const char* kReabrir = "&Reabrir";
constexpr const char* kFalhaComunicacaoCielo = "Erro ao comunicar com a Cielo ";
constexpr const char* kLinkSemFechamento =
    "Atenção! O link de pagamento do cartão foi gerado, mas o pedido não foi fechado e continua aberto.";

// Null counts as 0, which the callers rely on: a null FECHADO reads as open, a null remittance
// customer fails the "<= 0" test, and a null price is treated as no price.
double Numero(const data::TField& f) { return f.IsNull() ? 0 : f.AsFloat(); }
bool Editando(const data::TDataSet& d) { return data::IsEditing(d.State()); }

rtl::Variant Chave(TF_DigitacaoPedidoDetalhe& t) { return t.MainTable->FieldByName("SEQUENCIAL_PEDIDO").Value(); }

// The text must name the parameter SEQUENCIAL_PEDIDO, the only one bound here. Only the existence
// of a row matters, so the callers select a constant.
bool TemLinha(const std::string& texto, const rtl::Variant& pedido) {
    data::TQuery q;
    q.SQL.SetText(texto);
    q.ParamByName("SEQUENCIAL_PEDIDO").Value(pedido);
    q.Open();
    return !q.IsEmpty();
}

// Runs one statement for one order under the same parameter rule as TemLinha. A server error
// leaves as an exception, which is how a refusal by a server routine stops the caller.
void Executa(const std::string& texto, const rtl::Variant& pedido) {
    data::TQuery q;
    q.SQL.SetText(texto);
    q.ParamByName("SEQUENCIAL_PEDIDO").Value(pedido);
    q.ExecSQL();
}

// The columns the close and reopen routines change on the order row besides
// FECHADO (a chain order cancelled by its distribution and reopened, a card
// link issued), copied into the cached header so that its next save writes
// back what the server holds, not what the screen read before.
void CopiaEstadoDoServidor(TF_DigitacaoPedidoDetalhe& t) {
    data::TQuery q;
    q.SQL.SetText("SELECT SITUACAO, DATA_CANCELAMENTO, SEQUENCIAL_MOTIVO_CANCELAMENTO, USUARIO_CANCELAMENTO, "
                  "CARTAO_SITUACAO FROM ZAVRO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO");
    q.ParamByName("SEQUENCIAL_PEDIDO").Value(Chave(t));
    q.Open();
    data::TDataSet& cab = *t.MainTable;
    // With the header out of edit nothing is copied, so a caller that needs the server's values
    // must keep it in edit, as GravaEmEdicao does.
    if (q.IsEmpty() || !Editando(cab)) return;
    for (int i = 0; i < q.FieldCount(); ++i) {
        // FindField gives nullptr for a column the header does not carry, and that column is
        // skipped. Adding a column to the SELECT is therefore enough to have it copied when the
        // header has it.
        data::TField* campo = cab.FindField(q.Fields(i).FieldName());
        if (campo != nullptr) campo->Value(q.Fields(i).Value());
    }
}

// Saves the header through the record editor and keeps it in edit.
void GravaEmEdicao(TF_DigitacaoPedidoDetalhe& t) {
    t.Grava();
    if (!Editando(*t.MainTable)) t.MainTable->Edit();
}

[[noreturn]] void Recusa(rules::Outcome o, const char* passo) {
    // Enforce presents the outcome; the Abort after it guarantees that control never comes back,
    // whatever Enforce does with a mere warning. Callers can rely on the code after a Recusa not
    // running.
    rules::Enforce(std::move(o), "FechaPedido", passo);
    rtl::Abort();
}

// ---- reopen refusals

rules::Outcome Direito(TF_DigitacaoPedidoDetalhe&) {
    // The right belongs to the database login of this session, not to a user name held by the
    // screen. No row, a null or any value other than 1 refuses.
    data::TQuery q;
    q.SQL.SetText("SELECT PERMITE_REABRIR_PEDIDO FROM ZAVRO_RH.FUNCIONARIO "
                  "WHERE USERNAME = trim(CAST(session_user AS text))");
    q.Open();
    if (!q.IsEmpty() && Numero(q.Fields(0)) == 1) return rules::GoOn();
    return rules::Warning("Atenção! Usuário sem permissão para Reabrir pedido. Verifique!");
}

rules::Outcome Cartao(TF_DigitacaoPedidoDetalhe& t) {
    // The query is closed and opened again because the header's payment kind may have changed
    // since it was last read. GeraSuperLinkCartao uses the same query object, so neither may count
    // on the row the other left.
    t.Q_EspecieCobranca.Close();
    t.Q_EspecieCobranca.ParamByName("ID_ESPECIE_COBRANCA")
        .Value(t.MainTable->FieldByName("ID_ESPECIE_COBRANCA").Value());
    t.Q_EspecieCobranca.Open();
    // Three things must hold for a refusal: the payment kind exists, its type is "CT", and
    // CARTAO_SITUACAO is filled. A card order whose CARTAO_SITUACAO is still empty can be
    // reopened.
    if (t.Q_EspecieCobranca.IsEmpty() || t.Q_EspecieCobranca.FieldByName("TIPO").AsString() != "CT" ||
        t.MainTable->FieldByName("CARTAO_SITUACAO").AsString().empty())
        return rules::GoOn();
    return rules::Error(
        "Operação não permitida! Não é permitido Reabrir e/ou Alterar um Pedido que possui Pagamento por meio de "
        "Cartão de Crédito, porque já foi enviado Requisição de Pré-Autorização para a Operadora do Cartão!");
}

rules::Outcome Transferencia(TF_DigitacaoPedidoDetalhe& t) {
    if (!TemLinha("SELECT 1 FROM ZAVRO_PCP.ORDEM_TRANSFERENCIA WHERE TRANSF_SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO",
                  Chave(t)))
        return rules::GoOn();
    return rules::Error("Operação não permitida! O Pedido " + t.MainTable->FieldByName("NUMERO_PEDIDO").AsString() +
                        " é proveniente de uma transferência e não pode ser alterado nesta tela.");
}

rules::Outcome RomaneioLacrado(TF_DigitacaoPedidoDetalhe& t) {
    // While the bulletin items group is visible the seal is not checked at all.
    if (t.gbAdicionaItensBO->Visible()) return rules::GoOn();
    // Both the plate and the seal number must be filled, and null counts as empty: a plate with a
    // null seal still lets the order reopen. The inner join finds nothing for an order without a
    // load list, so that one passes too.
    if (!TemLinha("SELECT 1 FROM ZAVRO_VEN.ROMANEIO R JOIN ZAVRO_VEN.PEDIDO P ON P.SEQUENCIAL_ROMANEIO = "
                  "R.SEQUENCIAL_ROMANEIO WHERE P.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO AND "
                  "COALESCE(R.PLACA_VEICULO, '') <> '' AND COALESCE(R.NUMERO_LACRE, '') <> ''",
                  Chave(t)))
        return rules::GoOn();
    return rules::Error("Operação não permitida! O Pedido " + t.MainTable->FieldByName("NUMERO_PEDIDO").AsString() +
                        " já teve seu romaneio encerrado ao receber o lacre.");
}

// ---- minimum value and purchase-order number

bool ValidaPedidoMinimo(TF_DigitacaoPedidoDetalhe& t) {
    // Has three results: false when the check does not apply, true when it passes or the user
    // gives up the items, and an abort when the user must stay. On the false paths exibeMensagem
    // stays true; only a true result clears it.
    t.exibeMensagem = true;
    if (t.especie_pagamento_cliente != 0) return false;
    data::TDataSet& cab = *t.MainTable;
    data::TQuery expedidos;
    // Counts items marked as shipped with a shipped quantity of 0. A single one is enough to waive
    // the minimum below.
    expedidos.SQL.SetText("SELECT COUNT(*) FROM ZAVRO_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO "
                          "AND EXPEDIDO = 1 AND QUANTIDADE_EXPEDIDO = 0");
    expedidos.ParamByName("SEQUENCIAL_PEDIDO").Value(Chave(t));
    expedidos.Open();
    const int qtd_item_expedido = static_cast<int>(expedidos.Fields(0).AsFloat());
    data::TQuery regra;
    regra.SQL.SetText("SELECT /*PRG# 0263*/ PEDIDO_MINIMO FROM ZAVRO_FIN.ESPECIE_COBRANCA_REPRES "
                      "WHERE ID_ESPECIE_COBRANCA = :ID_ESPECIE_COBRANCA "
                      "AND CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE");
    regra.ParamByName("ID_ESPECIE_COBRANCA").Value(cab.FieldByName("ID_ESPECIE_COBRANCA").Value());
    regra.ParamByName("CODIGO_REPRESENTANTE").Value(cab.FieldByName("CODIGO_REPRESENTANTE").Value());
    regra.Open();
    // A count above 0 makes the check apply even without a rule or loaded items. With no rule and
    // a count of 2, for example, the minimum is 0, nothing is refused, and the passing branch
    // still saves and sets permiteFechar.
    const bool aplica = (!regra.IsEmpty() && !t.Q_Item_Pedido.IsEmpty()) || qtd_item_expedido != 0;
    if (!aplica) return false;
    const double minimo = regra.IsEmpty() ? 0 : Numero(regra.FieldByName("PEDIDO_MINIMO"));
    // The order's total is repeated on the item rows, so the current row is enough and no sum is
    // made here.
    const double total =
        t.Q_Item_Pedido.IsEmpty() ? 0 : Numero(t.Q_Item_Pedido.FieldByName("VALOR_TOTAL_GERAL_PEDIDO"));
    // The comparison is strict and counts only while saving or closing. A minimum of 500 against a
    // total of 320 is refused, a total of exactly 500 passes, and 320 with one such shipped item
    // passes as well.
    if (minimo > total && qtd_item_expedido == 0 && (t.GravandoPedido || t.FechandoPedido)) {
        const std::string texto = "O Valor do pedido está abaixo do valor mínimo ( " +
                                  rtl::FormatFloat("##,###,##0.00", minimo) + " ) para a Espécie Pagamento ( " +
                                  cab.FieldByName("ID_ESPECIE_COBRANCA").AsString() + " )!";
        // Outside a leave there is no choice to offer. The flags are cleared before the abort
        // because the caller that set them is unwound and never reaches its own reset.
        if (!t.sair) {
            forms::MessageDlg(texto, forms::mtError, {forms::mbOK});
            t.GravandoPedido = t.permiteFechar = t.FechandoPedido = false;
            rtl::Abort();
        }
        // On leaving, OK means going on with the order: sair is cleared and the abort keeps the
        // screen up. Any other answer falls through to the deletion of the items.
        if (forms::MessageDlg(texto + "\rDeseja continuar digitando o pedido?", forms::mtError,
                              {forms::mbOK, forms::mbCancel}) == forms::mrOk) {
            t.GravandoPedido = t.sair = t.permiteFechar = t.FechandoPedido = false;
            rtl::Abort();
        }
        // All items of the order are deleted on the server, not just hidden, so the list is
        // reloaded afterwards to match. Only then may the screen close.
        Executa("DELETE FROM ZAVRO_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO", Chave(t));
        t.ReabreItens();
        t.permiteFechar = true;
        t.FechandoPedido = false;
    } else {
        // While leaving, the header is not saved here, since that would store changes the user has
        // not yet agreed to keep.
        if (Editando(cab) && !t.sair) GravaEmEdicao(t);
        t.permiteFechar = true;
    }
    t.exibeMensagem = false;
    return true;
}

bool ValidaPedidoCliente(TF_DigitacaoPedidoDetalhe& t) {
    // The customer's order number is required only when the setting is 1 and the order has items.
    // Otherwise false tells the caller that the check did not apply, not that it failed.
    if (t.vExigeInfPedidoCompraXML != 1 || t.Q_Item_Pedido.IsEmpty()) return false;
    const std::string pedido = t.MainTable->FieldByName("PEDIDO_CLIENTE").AsString();
    // "S/N" counts as not filled in, but only in exactly this spelling. Success also sets sair, so
    // a later ValidaPedidoMinimo takes its leaving path.
    if (!pedido.empty() && pedido != "S/N") {
        t.sair = t.permiteFechar = true;
        return true;
    }
    forms::MessageDlg("Atenção! É obrigatório informar o Pedido Cliente na aba entrega! Por Favor verifique!",
                      forms::mtError, {forms::mbOK});
    t.GravandoPedido = t.sair = t.permiteFechar = false;
    rtl::Abort();
}

// ---- close and reopen

// The close, in the order of what can be undone: every refusal first (the
// header saved so that the server judges what the user sees), then the card
// link of an order that will close, then the close itself.
void FechaPedido(TF_DigitacaoPedidoDetalhe& t) {
    if (t.Q_ItemDistribuicaoRede.State() == data::DataSetState::Edit) t.Q_ItemDistribuicaoRede.Post();
    data::TDataSet& cab = *t.MainTable;
    // With the header out of edit the close is skipped and only the minimum prices are refreshed.
    // That is why ValidaFecharAutomatico puts the header in edit first.
    if (Editando(cab)) {
        // An unticked box means no delivery date, and it has to be cleared before the save so that
        // the server validates without it.
        if (!t.CheckBox1->Checked()) cab.FieldByName("DATA_ENTREGA").Clear();
        GravaEmEdicao(t);
        if (t.tabRemessaContaOrdem->TabVisible && Numero(cab.FieldByName("CODIGO_CLIENTE_REMESSA")) <= 0)
            Recusa(rules::Warning("Atenção! É necessário informar o Cliente na aba Remessa por Conta e Ordem. Por "
                                  "favor verifique."),
                   "remessa");
        // An empty list may only mean that the items are not loaded, so it is read again once
        // before the order is refused for having none.
        if (t.Q_Item_Pedido.IsEmpty()) t.ReabreItens();
        if (t.Q_Item_Pedido.IsEmpty())
            Recusa(rules::Warning("Atenção! É Necessário informar os itens do pedido."), "itens");
        const bool mix = t.Lista().vExibirQtdeNegociadaMixProduto;
        if (mix) {
            // The exit handler is called by hand so that it has run before QUANTIDADE_PREVISTA is
            // read, even when the field has not lost the focus.
            t.edtQuantidadePrevistaExit(t.edtQuantidadePrevista);
            // Only a shortfall refuses: 120 planned against 100 in the items stops the close,
            // while 100 or 80 planned goes on.
            if (Numero(cab.FieldByName("QUANTIDADE_PREVISTA")) >
                Numero(t.Q_Item_Pedido.FieldByName("TOTAL_QUANTIDADE_ITEM")))
                Recusa(rules::Error("Atenção! O Total de itens do Pedido não atingiu a quantidade Prevista! Ajuste a "
                                    "Quantidade Prevista para realizar o Fechamento do Pedido!"),
                       "quantidade prevista");
        }
        // The server's own refusal arrives as an exception at this point, while no link has been
        // requested yet.
        Executa("SELECT zavro_ven.pkg_pedido__valida_fechamento(:SEQUENCIAL_PEDIDO)", Chave(t));
        // True means a link was really issued; a failed request throws instead, and the order
        // stays open without reaching the close statement. The result decides below how a failed
        // close is reported.
        const bool link = t.GeraSuperLinkCartao();
        try {
            Executa("SELECT zavro_ven.pkg_pedido__fecha_pedido(:SEQUENCIAL_PEDIDO)", Chave(t));
        } catch (const data::EDBEngineError& e) {
            // A lost connection leaves the outcome unknown: that error goes
            // on as it is.
            if (!link || e.ConnectionLost()) throw;
            // The customer holds a link of an order that stayed open: the
            // screen shows the order as the server keeps it and says so.
            CopiaEstadoDoServidor(t);
            t.atualizaSituacao();
            throw rtl::Exception(std::string(kLinkSemFechamento) + "\r" + e.what());
        }
        // This must come before the save below, or the header would write back the values read
        // before the close.
        CopiaEstadoDoServidor(t);
        // The planned quantity becomes what was actually ordered: 80 planned with 100 in the items
        // is stored as 100. In the default rounding mode a half goes to the even number, so 12.5
        // becomes 12.
        if (mix)
            cab.FieldByName("QUANTIDADE_PREVISTA")
                .AsFloat(std::nearbyint(Numero(t.Q_Item_Pedido.FieldByName("TOTAL_QUANTIDADE_ITEM"))));
        GravaEmEdicao(t);
        // FECHADO is not among the copied columns, so it is set by hand. B_FecharPedidoClick reads
        // it afterwards to know that the close went through.
        cab.FieldByName("FECHADO").AsFloat(1);
        t.btnCalcular->SetEnabled(false);
        t.B_FecharPedido->SetCaption(kReabrir);
    }
    t.AtualizaPrecoMinimoItens();
    t.exibeMensagem = false;
}

void ReabrePedido(TF_DigitacaoPedidoDetalhe& t) {
    data::TDataSet& cab = *t.MainTable;
    if (Editando(cab)) {
        // The refusals run before any server statement.
        RegrasReabrePedido().Run(t);
        // An order with distributed orders has its own server routine, which can also change its
        // situation and cancellation data. Those columns are therefore copied back before FECHADO
        // is cleared.
        if (t.PossuiPedidosDistribuidos()) {
            Executa("SELECT zavro_ven.pkg_pedido__reabre_pedido_distribuido(:SEQUENCIAL_PEDIDO)", Chave(t));
            CopiaEstadoDoServidor(t);
            cab.FieldByName("FECHADO").AsFloat(0);
        } else {
            // Open again and flagged for revalidation in one statement: the
            // server never holds an order reopened but not to be revalidated.
            Executa("SELECT zavro_ven.pkg_pedido__reabre_pedido(:SEQUENCIAL_PEDIDO)", Chave(t));
            cab.FieldByName("FECHADO").AsFloat(0);
            // An order made from another one gets only the delivery date panel back; one without
            // an origin gets the form, the items grid and the panel enabled.
            if (cab.FieldByName("SEQUENCIAL_PEDIDO_ORIGEM").IsNull()) {
                U_ZAVRO::HabilitaControles(t, true);
                U_ZAVRO::HabilitaControles(*t.cxGridItens, true);
                U_ZAVRO::HabilitaControles(*t.Panel2, true);
            } else {
                U_ZAVRO::HabilitaControles(*t.pnlDataEntrega, true);
            }
            if (!Editando(cab)) cab.Edit();
        }
        t.btnCalcular->SetEnabled(false);
    }
    t.B_FecharPedido->SetCaption(kFechar);
    t.exibeMensagem = true;
}

// Saving asks whether to close an order outside any load list, whatever its
// state; Yes closes it here, the screen staying up for the save.
void PerguntaFecharPedido(TF_DigitacaoPedidoDetalhe& t) {
    // Orders on a load list are left to ValidaFecharAutomatico, which closes them without asking.
    if (!t.MainTable->FieldByName("SEQUENCIAL_ROMANEIO").IsNull()) return;
    if (forms::MessageDlg("Fechar o pedido?", forms::mtConfirmation, {forms::mbYes, forms::mbNo}) != forms::mrYes)
        return;
    FechaPedido(t);
}

}  // namespace

const rules::Chain<TF_DigitacaoPedidoDetalhe>& RegrasReabrePedido() {
    // Built on the first call and kept for the whole program, so the returned reference stays
    // valid. A new refusal to reopen belongs in this list, with a step name of its own.
    static const rules::Chain<TF_DigitacaoPedidoDetalhe> chain(
        "ReabrePedido", {{"direito", Direito},
                         {"cartao", Cartao},
                         {"transferencia", Transferencia},
                         {"romaneio lacrado", RomaneioLacrado}});
    return chain;
}

// Derives the button and the planned-quantity controls from the header alone, so it can be called
// again after any change. It also corrects the caption that FechaPedido or ReabrePedido left
// behind.
void TF_DigitacaoPedidoDetalhe::AtualizaBotaoFechar() {
    data::TDataSet& cab = *MainTable;
    const bool derivado = !cab.FieldByName("SEQUENCIAL_PEDIDO_ORIGEM").IsNull();
    gbQtdeNegociadaMixProduto->SetVisible(!derivado && Lista().vExibirQtdeNegociadaMixProduto);
    const bool fechado = Numero(cab.FieldByName("FECHADO")) == 1;
    if (gbQtdeNegociadaMixProduto->Visible()) {
        QuantidadePrevista_OK = Numero(cab.FieldByName("QUANTIDADE_PREVISTA")) > 0;
        btnCalcular->SetEnabled(!fechado && !Q_Item_Pedido.IsEmpty());
        edtQuantidadePrevista->ReadOnly = fechado;
        edtQuantidadePrevista->Color = fechado ? forms::clBtnFace : forms::clWindow;
    } else {
        // Where the planned quantity is not shown it cannot be filled in, so it counts as being in
        // order.
        QuantidadePrevista_OK = true;
    }
    B_FecharPedido->SetCaption(fechado ? kReabrir : kFechar);
}

void TF_DigitacaoPedidoDetalhe::ValidaFecharAutomatico() {
    if (MainTable == nullptr || gbAdicionaItensBO->Visible()) return;
    data::TQuery q;
    // The load list is read from the order row on the server, since the header in memory may be
    // older than the assignment.
    q.SQL.SetText("SELECT SEQUENCIAL_ROMANEIO FROM ZAVRO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO");
    q.ParamByName("SEQUENCIAL_PEDIDO").Value(Chave(*this));
    q.Open();
    // Only an open order on a load list goes on: null or 0 returns here, 7 closes the order.
    if (q.IsEmpty() || B_FecharPedido->Caption() != kFechar || Numero(q.Fields(0)) <= 0) return;
    if (!Editando(*MainTable)) MainTable->Edit();
    // Passing the button itself as the sender makes this the same as a real click, including the
    // Close() that follows a successful close.
    B_FecharPedidoClick(B_FecharPedido);
}

void TF_DigitacaoPedidoDetalhe::B_FecharPedidoClick(forms::TObject* Sender) {
    data::TDataSet& cab = *MainTable;
    if (B_FecharPedido->Caption() != kFechar) {
        ReabrePedido(*this);
    } else {
        const bool distribuicao = Numero(cab.FieldByName("DISTRIBUICAO_REDE")) == 1;
        if (distribuicao && Editando(Q_ItemDistribuicaoRede)) Q_ItemDistribuicaoRede.Post();
        // Without this flag ValidaPedidoMinimo would not compare the total with the minimum. A
        // refusal there aborts, so FechaPedido is not reached and the result needs no test.
        FechandoPedido = true;
        ValidaPedidoMinimo(*this);
        FechaPedido(*this);
        // The screen closes only for a click on the button, and only if the header now says
        // closed.
        if (Numero(cab.FieldByName("FECHADO")) == 1 && Sender == B_FecharPedido) {
            if (distribuicao) {
                // The state derived from what the server now holds, written
                // into the header (in edit since the close).
                atualizaSituacao();
                const std::string situacao = cab.FieldByName("SITUACAO_PED").AsString();
                if (situacao == "Pendente")
                    forms::MessageDlg("Atenção! Para gerar a Distribuição o pedido precisa primeiro ser Aprovado, "
                                      "sendo que no momento da aprovação a distribuição será gerada automativamente!",
                                      forms::mtWarning, {forms::mbOK});
                else if (situacao == "Cancelado")
                    forms::MessageDlg("Atenção! A Distribuição Rede foi gerada com sucesso! Este pedido será cancelado.",
                                      forms::mtInformation, {forms::mbOK});
            }
            Close();
        }
        // Flags the newest bulletin linked to this order, and only if the order has an item
        // shipped in mode 'B'. The order number appears twice in the text under one parameter
        // name.
        if (gbAdicionaItensBO->Visible())
            Executa("UPDATE ZAVRO_VEN.BOLETIM_OCORRENCIA_DEV SET PENDENTE_REFATURAMENTO = 1 "
                    "WHERE ID_BOLETIM_OCORRENCIA_DEV = (SELECT MAX(ID_BOLETIM_OCORRENCIA_DEV) FROM "
                    "ZAVRO_VEN.BOLETIM_PEDIDO_REFATURADO WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO) "
                    "AND EXISTS (SELECT 1 FROM ZAVRO_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO "
                    "AND MODO_EMBARQUE = 'B')",
                    Chave(*this));
    }
    AtualizaBotaoFechar();
    Q_Item_PedidoAfterScroll(Q_Item_Pedido);
    btnLiberarPrecoVenda->SetEnabled(B_FecharPedido->Caption() == kFechar &&
                                     cab.FieldByName("SEQUENCIAL_PEDIDO_ORIGEM").IsNull());
    atualizaSituacao();
    dblkModalidadeFreteCloseUp(Sender);
    if (FEdicaoDoRomaneio) B_Novo->SetEnabled(false);
}

bool TF_DigitacaoPedidoDetalhe::GeraSuperLinkCartao() {
    data::TDataSet& cab = *MainTable;
    // The link request receives only the order number, so the header is saved first and the
    // request does not run ahead of what the user sees.
    if (Editando(cab)) GravaEmEdicao(*this);
    Q_EspecieCobranca.Close();
    Q_EspecieCobranca.ParamByName("ID_ESPECIE_COBRANCA").Value(cab.FieldByName("ID_ESPECIE_COBRANCA").Value());
    Q_EspecieCobranca.Open();
    // False means this payment kind takes no link: not found, not of type "CT", or not integrated
    // with value 1. It never stands for a failed request.
    if (Q_EspecieCobranca.IsEmpty() || Q_EspecieCobranca.FieldByName("TIPO").AsString() != "CT" ||
        Numero(Q_EspecieCobranca.FieldByName("TIPO_INTEGRACAO_API")) != 1)
        return false;
    std::string resultado;
    try {
        std::string retorno;
        const std::string pedido = cab.FieldByName("SEQUENCIAL_PEDIDO").AsString();
        resultado = PedeLinkPagamento(pedido, retorno);
    } catch (const rtl::Exception& e) {
        throw rtl::Exception(std::string(kFalhaComunicacaoCielo) + "\r" + e.what());
    }
    // Any answer other than "OK" is raised as an error with the answer as its detail, just like an
    // exception from the call itself.
    if (resultado != "OK") throw rtl::Exception(std::string(kFalhaComunicacaoCielo) + "\r" + resultado);
    return true;
}

void TF_DigitacaoPedidoDetalhe::B_GravaClick(forms::TObject* Sender) {
    if (Q_ItemDistribuicaoRede.State() == data::DataSetState::Edit) Q_ItemDistribuicaoRede.Post();
    // Switches on the minimum-value comparison. The two checks come first because their abort must
    // stop the automatic close, the question and the save alike.
    GravandoPedido = true;
    ValidaPedidoMinimo(*this);
    ValidaPedidoCliente(*this);
    ValidaFecharAutomatico();
    PerguntaFecharPedido(*this);
    TF_DetailGrid5::B_GravaClick(Sender);
    Close();
    // FormCloseQuery sets this flag again while the screen closes, so the reset has to come after
    // Close().
    GravandoPedido = false;
}

void TF_DigitacaoPedidoDetalhe::B_NovoClick(forms::TObject* Sender) {
    // The next order starts with its parties free, whatever this one locked.
    for (forms::TControl* c : {static_cast<forms::TControl*>(DBEdit1), static_cast<forms::TControl*>(DBEdit4),
                               static_cast<forms::TControl*>(b_representante), static_cast<forms::TControl*>(B_Cliente)})
        c->SetEnabled(true);
    // The same sequence as in B_GravaClick, but it ends in a new order instead of closing the
    // screen.
    GravandoPedido = true;
    ValidaPedidoMinimo(*this);
    ValidaPedidoCliente(*this);
    TF_DigitacaoPedido& lista = Lista();
    lista.altera = false;
    // The field focused now is the one whose exit runs before the save.
    forms::TDBEdit* primeiro = vFiltro_digitacao_pedido == "R" ? DBEdit1 : dbEquipeVenda;
    if (primeiro->CanFocus()) primeiro->SetFocus();
    AtualizaBotaoFechar();
    ValidaFecharAutomatico();
    PerguntaFecharPedido(*this);
    TF_DetailGrid5::B_NovoClick(Sender);
    GravandoPedido = false;
    lista.novo = true;
    lista.altera = false;
    vExecutouAtualizacaoLimiteCredCliente = false;
}

void TF_DigitacaoPedidoDetalhe::GravaObservacoesPedido(bool Exclusao) {
    if (Exclusao) return;
    data::TQuery& obs = Lista().Q_Observacoes;
    if (obs.State() == data::DataSetState::Edit) obs.Post();
}

void TF_DigitacaoPedidoDetalhe::FormCloseQuery(forms::TObject*, bool& CanClose) {
    // Turns the minimum-value check into its leaving form, which offers a choice and does not save
    // the header.
    sair = true;
    GravandoPedido = true;
    if (MainTable == nullptr) return;
    if (Numero(MainTable->FieldByName("FECHADO")) == 1) {
        CanClose = permiteFechar;
        return;
    }
    // The checks on leaving decide only whether the screen may close: an
    // unsaved change is still offered for saving by the record editor.
    const bool pergunta_gravar = exibeMensagem;
    // The destructor puts exibeMensagem back on every way out, including an abort, because
    // ValidaPedidoMinimo changes it along the way.
    struct Restaura {
        bool& flag;
        bool valor;
        ~Restaura() { flag = valor; }
    } restaura{exibeMensagem, pergunta_gravar};
    // Both checks run, and a refusal (an abort) keeps the screen; when they
    // pass, or do not apply, a bulletin order's unpriced items are asked
    // about whenever there are any.
    const bool minimo = ValidaPedidoMinimo(*this);
    // Kept in its own variable: joining the two calls with || would skip this check whenever the
    // first returned true.
    const bool cliente = ValidaPedidoCliente(*this);
    if ((minimo || cliente) && !permiteFechar) {
        CanClose = false;
        return;
    }
    if (Lista().origem != "BO" || Q_Item_Pedido.IsEmpty()) return;
    if (Editando(Q_Item_Pedido)) Q_Item_Pedido.Cancel();
    for (Q_Item_Pedido.First(); !Q_Item_Pedido.Eof(); Q_Item_Pedido.Next()) {
        // One question covers all unpriced items: with prices 10, 0 and 0 it is asked at the
        // second row, and either answer ends the walk. A null price counts as 0.
        if (Numero(Q_Item_Pedido.FieldByName("VALOR_UNITARIO")) > 0) continue;
        if (forms::MessageDlg("Há produto(s) com valor unitário zerado! Se abandonar a tela seu pedido será excluído. "
                              "Deseja continuar?",
                              forms::mtConfirmation, {forms::mbYes, forms::mbNo}) != forms::mrYes) {
            CanClose = false;
            return;
        }
        // Yes deletes the whole order on the server, not just its unpriced items.
        Executa("SELECT zavro_ven.pkg_pedido__exclui_pedido_boletim(:SEQUENCIAL_PEDIDO)", Chave(*this));
        return;
    }
}

}  // namespace pedidos
