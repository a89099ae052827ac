#pragma once
// The customer's credit in the order detail: the answers of the three limit
// tests, the maximum unit price, the replicated-credit refresh and the
// heights of the situation panel, as plain functions the screen's methods
// (credito_cliente.cpp) call and the tests run on their own.
#include <functional>
#include <string>

namespace pedidos {

class TF_DigitacaoPedidoDetalhe;

// Gives the screen's credit queries their statements and events (from the
// screen's constructor).
void PreparaCreditoCliente(TF_DigitacaoPedidoDetalhe& tela);

namespace credito {

// The limit per order: the customer's own when positive; the head office's
// (when positive) for a customer whose own is exactly 0; none (0) otherwise,
// a negative own limit included.
double LimitePorPedido(double limitePedido, double limitePedidoRede);

// Passes the credit limit only when the category and the customer both block
// by limit and the value being added is above the credit available.
bool UltrapassaCredito(bool categoriaBloqueia, bool clienteBloqueia, double valorPendente, double disponivel);

// With a limit (> 0), the order's total plus the value being added above it.
bool UltrapassaPedido(double limite, double totalPedido, double valorPendente);

// The day's room is the limit less the customer's (or chain's) other orders
// of the day; without a limit nothing fails, and a day that already used up
// its room refuses any further value.
bool UltrapassaDia(double limite, double pedidosDia, double totalPedido, double valorPendente);

// What a unit price above the ceiling gets.
enum class PrecoMaximo { Aceito, AceitoParaAprovacao, Recusado };
struct DecisaoPrecoMaximo {
    PrecoMaximo resultado = PrecoMaximo::Aceito;
    double teto = 0;  // the ceiling quoted to the user
};
// Prices compared to 4 decimals (ties to even). A released price (> 0)
// raises the ceiling to it. Above the ceiling the order goes to approval
// only when its category needs approval and the billing method is
// "METODO_O"; otherwise the price is refused. A price of 0 or an item of a
// FIFO campaign is never checked.
DecisaoPrecoMaximo AvaliaPrecoMaximo(double valorUnitario, double precoLiberado, double precoMaximo, bool campanhaFifo,
                                     bool necessitaAprovacao, const std::string& calculoFaturamento);
// The warning: "O valor máximo permitido é de " and the ceiling as currency
// with 4 decimals, with the approval note when the order goes to approval.
std::string MensagemPrecoMaximo(const DecisaoPrecoMaximo& decisao);

// At most 3 attempts at the refresh. An attempt answers whether the server
// reported a refreshed history; one that raises is followed by a wait of
// 1000 ms (espera), one that ran without reporting by the next at once.
// Answers the number of attempts made. A lost connection is not retried.
int AtualizaHistoricoComTentativas(const std::function<bool()>& tentativa, const std::function<void(int)>& espera);
inline constexpr int kTentativasAtualizacao = 3;
inline constexpr int kEsperaEntreTentativasMs = 1000;

// How the screen waits between refresh attempts (tests replace it).
std::function<void(int)>& EsperaEntreTentativas();

struct AlturasSituacao {
    int vencimentos = 0;
    int situacao = 0;
    int grupo = 0;
};
// The due-date panel is 35 high with the credit request button, 35 less the
// button without it; the figures 116; the group 168 plus the payment and
// due-date panels that show.
AlturasSituacao CalculaAlturasSituacao(bool botaoVisivel, int alturaBotao, bool pagamentoVisivel, int alturaPagamento,
                                       bool vencimentosVisivel);

}  // namespace credito
}  // namespace pedidos
