/*
 * Adds the customer's credit situation box to an item list that the caller is building, under a
 * parent the caller names. A small table drives the rows of figures: the loop turns each entry
 * into a caption, a customer value and a chain value, and a running top moves down one row at a
 * time. The blocks under the figures are stacked panels, several of them hidden at the start. The
 * values come from DS_Credito_Cliente, save the card payment's state, which comes from
 * DS_MainTable. Nothing is returned; the result is what has been appended to the list, parents
 * ahead of their children.
 */
#include "sales/order_detail/tela_situacao_cliente.hpp"

#include <utility>

#include "sales/order_detail/u_digitacao_pedido_detalhe.hpp"

namespace pedidos {

namespace {

using namespace forms::layout;
using enum Event;
using T = TF_DigitacaoPedidoDetalhe;

constexpr int kColunaCliente = 96;
// The customer's column ends at 96 + 80 = 176, 6 px short of this one, and this one ends at 262.
// Row captions run from 4 to 94, just clear of the first column.
constexpr int kColunaRede = 182;
constexpr int kLarguraValor = 80;
// Seven rows and the situation fit the panel the credit rules give 116 px.
constexpr int kLinha = 14;

std::function<void(forms::TComponent&)> ADireita() {
    return Set<forms::TDBText>([](forms::TDBText& t) { t.Alignment = forms::taRightJustify; });
}

}  // namespace

// Appends to itens and leaves what is already there alone; pai should name an item the caller has
// put in. largura stretches the panels but not the two columns: at 300 the refresh button starts
// at 264, just past the chain's column, while at 290 it would start at 254 and cover its last 8
// px.
void ItensSituacaoCliente(std::vector<Item>& itens, const std::string& pai, int largura) {
    const auto add = [&itens](Item item) { itens.push_back(std::move(item)); };
    add({.is = Member(&T::gbSituacaoCliente), .name = "gbSituacaoCliente", .parent = pai, .at = {1, 1, largura, 168},
         .caption = {"Situação do Cliente ", "Situación del Cliente ", "Customer Situation "}});

    // The figures: one row per figure, the customer's own column and the
    // chain's (a branch held to its head office's limits shows the chain's).
    add({.is = Member(&T::pnlSituacao), .name = "pnlSituacao", .parent = "gbSituacaoCliente",
         .at = {2, 15, largura - 4, 116}, .align = forms::alTop});
    add({.is = Of<forms::TLabel>(), .name = "lblColunaCliente", .parent = "pnlSituacao",
         .at = {kColunaCliente, 0, kLarguraValor, 13}, .caption = {"Cliente", "Cliente", "Customer"}});
    add({.is = Of<forms::TLabel>(), .name = "lblColunaRede", .parent = "pnlSituacao",
         .at = {kColunaRede, 0, kLarguraValor, 13}, .caption = {"Rede", "Red", "Chain"}});
    add({.is = Member(&T::btnAtualizaLimiteCredito), .name = "btnAtualizaLimiteCredito", .parent = "pnlSituacao",
         .at = {largura - 36, 0, 22, 22}, .visible = false,
         .hint = {"Atualizar Situação do Cliente", "Actualizar Situación del Cliente", "Refresh Customer Situation"},
         .on = {{Click, "btnAtualizaLimiteCreditoClick"}}});
    struct Linha {
        std::string rotulo_nome;
        Texts rotulo;
        forms::TDBText* T::* cliente;
        const char* cliente_nome;
        const char* cliente_campo;
        forms::TDBText* T::* rede;
        const char* rede_nome;
        const char* rede_campo;
    };
    // Both columns of a row read the same field, except the limit per order, where the chain has
    // VALOR_LIMITE_PEDIDO_REDE. Showing both values of another row would therefore print one
    // amount twice.
    const Linha linhas[] = {
        {"Label20", {"Limite p/ Pedido", "Límite p/ Pedido", "Limit per Order"}, &T::dbLimitePedidoC,
         "dbLimitePedidoC", "VALOR_LIMITE_PEDIDO", &T::dbLimitePedidoR, "dbLimitePedidoR", "VALOR_LIMITE_PEDIDO_REDE"},
        {"lblLimiteCredito", {"Limite Crédito", "Límite Crédito", "Credit Limit"}, &T::dbLimiteCreditoC,
         "dbLimiteCreditoC", "VALOR_CREDITO_TOTAL", &T::dbLimiteCreditoR, "dbLimiteCreditoR", "VALOR_CREDITO_TOTAL"},
        {"lblTolLimiteCredito", {"Tolerância", "Tolerancia", "Tolerance"}, &T::dbTolLimiteCreditoC,
         "dbTolLimiteCreditoC", "VALOR_TOLERANCIA_CTG", &T::dbTolLimiteCreditoR, "dbTolLimiteCreditoR",
         "VALOR_TOLERANCIA_CTG"},
        {"lblDebito", {"Débito", "Débito", "Debt"}, &T::dbDebitoC, "dbDebitoC", "VALOR_DEBITO_FINANCEIRO",
         &T::dbDebitoR, "dbDebitoR", "VALOR_DEBITO_FINANCEIRO"},
        {"lblPedPendente", {"Ped. Pendentes", "Ped. Pendientes", "Pending Orders"}, &T::dbPedPendenteC,
         "dbPedPendenteC", "VALOR_DEBITO_PED_EXIBICAO", &T::dbPedPendenteR, "dbPedPendenteR",
         "VALOR_DEBITO_PED_EXIBICAO"},
        {"lblSaldo", {"Saldo", "Saldo", "Balance"}, &T::dbSaldoC, "dbSaldoC", "VALOR_DISPONIVEL_EXIBICAO", &T::dbSaldoR,
         "dbSaldoR", "VALOR_DISPONIVEL_EXIBICAO"},
    };
    // Starts one row down, below the headings at 0. The six rows land at 14, 28, 42, 56, 70 and
    // 84.
    int top = kLinha;
    for (const Linha& l : linhas) {
        // Label20 says "Limite p/ Dia" for a customer limited per day (set-up on show).
        if (l.rotulo_nome == "Label20")
            add({.is = Member(&T::Label20), .name = l.rotulo_nome, .parent = "pnlSituacao", .at = {4, top, 90, 13},
                 .caption = l.rotulo});
        else
            add({.is = Of<forms::TLabel>(), .name = l.rotulo_nome, .parent = "pnlSituacao", .at = {4, top, 90, 13},
                 .caption = l.rotulo});
        add({.is = Member(l.cliente), .name = l.cliente_nome, .parent = "pnlSituacao",
             .at = {kColunaCliente, top, kLarguraValor, 13}, .source = "DS_Credito_Cliente",
             .field = l.cliente_campo, .set = ADireita()});
        // The chain's value starts hidden on each row while the customer's is visible; a row added
        // to the table needs its two members switched along with the others.
        add({.is = Member(l.rede), .name = l.rede_nome, .parent = "pnlSituacao",
             .at = {kColunaRede, top, kLarguraValor, 13}, .visible = false, .source = "DS_Credito_Cliente",
             .field = l.rede_campo, .set = ADireita()});
        top += kLinha;
    }
    // After six rows top is 98, so this line sits at 100 and ends at 113, inside the panel's 116.
    // A seventh figure would push it to 114 and past the edge.
    add({.is = Member(&T::dbDescricaoSituacao), .name = "dbDescricaoSituacao", .parent = "pnlSituacao",
         .at = {4, top + 2, largura - 12, 13}, .source = "DS_Credito_Cliente", .field = "DESCRICAO_SITUACAO",
         .set = Set<forms::TDBText>([](forms::TDBText& t) { t.Font.Style = forms::TFontStyles{forms::fsBold}; })});

    // Under the figures: the replicated credit's note, or the logo of the
    // outside analysis service.
    add({.is = Member(&T::dbObsAtualizacaoLimiteCredito), .name = "dbObsAtualizacaoLimiteCredito",
         .parent = "gbSituacaoCliente", .at = {2, 131, largura - 4, 35}, .align = forms::alTop, .visible = false,
         .source = "DS_Credito_Cliente", .field = "OBSERVACAO_ATUALIZACAO",
         .set = Set<forms::TDBMemo>([](forms::TDBMemo& m) { m.ReadOnly = true; })});
    // The note and the logo are each 35 px high and both start hidden. Their tops, 131 and 132,
    // fall between the figures at 15 and the card payment at 167, which keeps the stacking order
    // of the alTop panels.
    add({.is = Member(&T::pnlLogoAnaliseCredito), .name = "pnlLogoAnaliseCredito", .parent = "gbSituacaoCliente",
         .at = {2, 132, largura - 4, 35}, .align = forms::alTop, .visible = false});
    add({.is = Member(&T::imgLogoAnaliseCredito), .name = "imgLogoAnaliseCredito", .parent = "pnlLogoAnaliseCredito",
         .align = forms::alClient, .set = Set<forms::TImage>([](forms::TImage& i) {
             i.Proportional = true;
             i.Center = true;
         })});

    // The card payment's state.
    add({.is = Member(&T::pnlSituacaoPagamento), .name = "pnlSituacaoPagamento", .parent = "gbSituacaoCliente",
         .at = {2, 167, largura - 4, 44}, .align = forms::alTop, .visible = false});
    add({.is = Of<forms::TLabel>(), .name = "lblSituacaoPagamento", .parent = "pnlSituacaoPagamento",
         .at = {4, 4, 200, 13}, .caption = {"Situação Pagamento", "Situación Pago", "Payment Situation"}});
    // Bound to DS_MainTable, so it follows that source's record and not the one behind the credit
    // figures.
    add({.is = Member(&T::DBTextSituacaoPagamento), .name = "DBTextSituacaoPagamento",
         .parent = "pnlSituacaoPagamento", .at = {4, 22, 250, 13}, .source = "DS_MainTable",
         .field = "DESCRICAO_CARTAO_SITUACAO"});
    add({.is = Member(&T::btnSituacaoPagamento), .name = "btnSituacaoPagamento", .parent = "pnlSituacaoPagamento",
         .at = {262, 16, 24, 24},
         .hint = {"Consultar Histórico das Transações de Pagamento", "Consultar Historial de Transacciones de Pago",
                  "Payment Transaction History"},
         .on = {{Click, "btnSituacaoPagamentoClick"}}});

    // The due dates of the order's titles and the credit request.
    add({.is = Member(&T::pnlVencimentos), .name = "pnlVencimentos", .parent = "gbSituacaoCliente",
         .at = {2, 211, largura - 4, 35}, .align = forms::alTop});
    add({.is = Of<forms::TLabel>(), .name = "lblVencimentos", .parent = "pnlVencimentos", .at = {4, 1, 70, 13},
         .caption = {"Vencimentos", "Vencimientos", "Due Dates"}});
    // Starts at 76 and is largura - 84 wide, so it ends at largura - 8, 4 px inside the panel's
    // edge; the minimum installment below starts at 132 and ends at the same place.
    add({.is = Member(&T::dbVencimentos), .name = "dbVencimentos", .parent = "pnlVencimentos",
         .at = {76, 1, largura - 84, 13}, .source = "DS_Credito_Cliente", .field = "VENCIMENTOS"});
    add({.is = Member(&T::B_SolicitaCredito), .name = "B_SolicitaCredito", .parent = "pnlVencimentos",
         .at = {4, 16, 120, 18}, .caption = {"Solicitar &Crédito", "Solicitar &Crédito", "Request &Credit"},
         .on = {{Click, "B_SolicitaCreditoClick"}}});
    add({.is = Member(&T::lblMinimoParcela), .name = "lblMinimoParcela", .parent = "pnlVencimentos",
         .at = {132, 19, largura - 140, 13}, .caption = {"Mínimo Parcela", "Mínimo Cuota", "Minimum Installment"}});
}

}  // namespace pedidos
