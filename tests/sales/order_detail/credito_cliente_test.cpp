// The answers of the order detail's credit tests on their own: the credit,
// per-order and per-day limits at, below and above their edges, the head
// office's limit and the category's tolerance carried by the available
// credit; the maximum unit price; the refresh attempts; the panel heights.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/data/errors.hpp"
#include "sales/order_detail/credito_cliente.hpp"

namespace {

namespace c = pedidos::credito;

// One row feeds the whole chain: the two limits are reduced to one by LimitePorPedido, and that
// result goes to both the order check and the day check. The rows are filled by position, so a new
// or moved field shifts the meaning of the table.
struct CasoLimite {
    const char* nome;
    double limitePedido;
    double limiteRede;
    // What the day's other orders already add up to; it must not include totalPedido.
    double pedidosDia;
    double totalPedido;
    // The value about to be added on top of totalPedido.
    double valorPendente;
    bool passaPedido;
    bool passaDia;
};

TEST(CreditoClienteTest, PerOrderAndPerDayLimitsWithinAtAndOverTheirEdges) {
    const std::vector<CasoLimite> casos = {
        // own limit 5000, an order of 3000
        {"abaixo do limite próprio", 5000, 0, 0, 3000, 1999.99, false, false},
        {"igual ao limite próprio", 5000, 0, 0, 3000, 2000, false, false},
        {"acima do limite próprio", 5000, 0, 0, 3000, 2000.01, true, true},
        {"o próprio vence o da matriz", 5000, 9000, 0, 3000, 2000.01, true, true},
        // no own limit: the head office's
        {"limite da matriz, igual", 0, 4000, 0, 3000, 1000, false, false},
        {"limite da matriz, acima", 0, 4000, 0, 3000, 1000.01, true, true},
        {"limite próprio negativo: sem limite", -1, 4000, 0, 3000, 1e9, false, false},
        {"sem limite algum", 0, 0, 0, 3000, 1e9, false, false},
        {"matriz sem limite positivo", 0, -5, 0, 3000, 1e9, false, false},
        // the day's other orders take room from the day's limit only
        {"dia com folga, igual", 5000, 0, 1000, 3000, 1000, false, false},
        {"dia com folga, acima", 5000, 0, 1000, 3000, 1000.01, false, true},
        // ...and once they reach or pass it, no value fits
        {"dia já no limite", 5000, 0, 5000, 3000, 1e9, true, true},
        {"dia já além do limite", 5000, 0, 7000, 0, 1, false, true},
        {"dia já além do limite, pedido vazio", 5000, 0, 7000, 0, 0.01, false, true},
        {"sem limite, dia qualquer", 0, 0, 7000, 3000, 1e9, false, false},
    };
    for (const CasoLimite& k : casos) {
        SCOPED_TRACE(k.nome);
        // The customer's own limit wins whenever it is not zero: 5000 beats the head office's
        // 9000. Zero falls back to the head office, and a negative own limit does not: -1 with
        // 4000 behind it lets 1e9 through. A result of zero or less means that there is no limit.
        const double limite = c::LimitePorPedido(k.limitePedido, k.limiteRede);
        // Reaching the limit is allowed, passing it is not: 3000 + 2000 = 5000 fits, 3000 +
        // 2000.01 does not.
        EXPECT_EQ(c::UltrapassaPedido(limite, k.totalPedido, k.valorPendente), k.passaPedido);
        // The day's check adds the other orders: 1000 + 3000 + 1000 = 5000 fits and one cent more
        // fails, although the order alone reaches only 4000.01. With 7000 already sold that day
        // even 0.01 fails here, while the order check still accepts it.
        EXPECT_EQ(c::UltrapassaDia(limite, k.pedidosDia, k.totalPedido, k.valorPendente), k.passaDia);
    }
}

TEST(CreditoClienteTest, TheCreditLimitHoldsOnlyWhenCategoryAndCustomerBothBlock) {
    // The available credit stays at 6000 for these rows, so pendente alone moves across the edge.
    // The last two rows switch off one block each and use a huge value, which shows that either
    // missing block is enough to let it through.
    struct Caso {
        const char* nome;
        bool categoria, cliente;
        double pendente;
        bool passa;
    } const casos[] = {
        {"abaixo do disponível", true, true, 5999.99, false},
        {"igual ao disponível", true, true, 6000, false},
        {"acima do disponível", true, true, 6000.01, true},
        {"categoria sem bloqueio", false, true, 1e9, false},
        {"cliente sem bloqueio", true, false, 1e9, false},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        EXPECT_EQ(c::UltrapassaCredito(k.categoria, k.cliente, k.pendente, 6000), k.passa);
    }
    // Nothing available: any value passes, none does not.
    EXPECT_TRUE(c::UltrapassaCredito(true, true, 0.01, -10));
    // With nothing available a pending value of zero is still equal to the credit, not above it.
    EXPECT_FALSE(c::UltrapassaCredito(true, true, 0, 0));
}

TEST(CreditoClienteTest, AMaximumPriceIsRefusedOrSentToApprovalQuotingItsCeiling) {
    using c::PrecoMaximo;
    // The ceiling that counts is the released price when it covers more than the maximum: 11 is
    // accepted under a release of 12, and 12.5 is refused quoting 12 instead of 10. Approval needs
    // both the category's flag and METODO_O; with only one of them the price is refused. A FIFO
    // campaign accepts 50 against a maximum of 10.
    struct Caso {
        const char* nome;
        // Prices are compared at four decimals: 10.00004 counts as 10.0000 and passes, 10.0001
        // does not.
        double preco, liberado, maximo;
        bool fifo, aprovacao;
        const char* metodo;
        PrecoMaximo resultado;
        double teto;
    } const casos[] = {
        {"abaixo do máximo", 9.99, 0, 10, false, false, "METODO_M", PrecoMaximo::Aceito, 0},
        {"igual ao máximo", 10, 0, 10, false, false, "METODO_M", PrecoMaximo::Aceito, 0},
        {"igual na quarta casa", 10.00004, 0, 10, false, false, "METODO_M", PrecoMaximo::Aceito, 0},
        {"acima do máximo", 10.0001, 0, 10, false, false, "METODO_M", PrecoMaximo::Recusado, 10},
        {"acima, categoria com aprovação, METODO_O", 11, 0, 10, false, true, "METODO_O",
         PrecoMaximo::AceitoParaAprovacao, 10},
        {"acima, categoria com aprovação, outro método", 11, 0, 10, false, true, "METODO_M", PrecoMaximo::Recusado,
         10},
        {"acima, METODO_O sem aprovação", 11, 0, 10, false, false, "METODO_O", PrecoMaximo::Recusado, 10},
        {"liberado cobre o preço", 11, 12, 10, false, false, "METODO_M", PrecoMaximo::Aceito, 0},
        {"acima do liberado", 12.5, 12, 10, false, false, "METODO_M", PrecoMaximo::Recusado, 12},
        {"preço zero", 0, 0, -1, false, false, "METODO_M", PrecoMaximo::Aceito, 0},
        {"campanha FIFO", 50, 0, 10, true, false, "METODO_M", PrecoMaximo::Aceito, 0},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        const c::DecisaoPrecoMaximo d =
            c::AvaliaPrecoMaximo(k.preco, k.liberado, k.maximo, k.fifo, k.aprovacao, k.metodo);
        EXPECT_EQ(d.resultado, k.resultado);
        // An accepted price has no ceiling to quote, so the 0 in those rows is only a filler and
        // is not compared.
        if (k.resultado != PrecoMaximo::Aceito) {
            EXPECT_DOUBLE_EQ(d.teto, k.teto);
        }
    }
    // The ceiling is written with four decimals, the precision of the comparison, so a refusal in
    // the fourth place can be understood from the message.
    EXPECT_EQ(c::MensagemPrecoMaximo({PrecoMaximo::Recusado, 1234.5}),
              "O valor máximo permitido é de R$ 1.234,5000");
    EXPECT_EQ(c::MensagemPrecoMaximo({PrecoMaximo::AceitoParaAprovacao, 10}),
              "O valor máximo permitido é de R$ 10,0000. O Pedido será enviado para Aprovação!");
}

TEST(CreditoClienteTest, TheRefreshTriesThreeTimesWaitingOnlyAfterAnError) {
    std::vector<int> esperas;
    // The wait is passed in as a function, so the test records the requested milliseconds and does
    // not sleep.
    const auto espera = [&esperas](int ms) { esperas.push_back(ms); };

    int chamadas = 0;
    // The counter is positive after its increment, so this attempt reports false each time. The
    // function returns the number of attempts made, not whether one succeeded.
    EXPECT_EQ(c::AtualizaHistoricoComTentativas([&] { return ++chamadas < 0; }, espera), 3);
    EXPECT_EQ(chamadas, 3) << "an attempt that reports no refresh is followed by the next";
    EXPECT_TRUE(esperas.empty()) << "without waiting";

    chamadas = 0;
    EXPECT_EQ(c::AtualizaHistoricoComTentativas(
                  [&]() -> bool { throw std::runtime_error("tentativa " + std::to_string(++chamadas)); }, espera),
              3);
    // The third entry shows that the wait also follows the last error, when no attempt is left.
    EXPECT_EQ(esperas, (std::vector<int>{1000, 1000, 1000})) << "errors are swallowed, each followed by a wait";

    esperas.clear();
    chamadas = 0;
    // The first call throws and the second succeeds: two attempts, with one wait between them.
    EXPECT_EQ(c::AtualizaHistoricoComTentativas(
                  [&]() -> bool {
                      if (++chamadas == 1) throw std::runtime_error("primeira falha");
                      return true;
                  },
                  espera),
              2);
    EXPECT_EQ(esperas, std::vector<int>{1000}) << "a success ends the attempts";

    esperas.clear();
    chamadas = 0;
    // Unlike the runtime errors above, this one leaves the function at once, so the caller has to
    // be ready to catch it.
    EXPECT_THROW(c::AtualizaHistoricoComTentativas(
                     [&]() -> bool {
                         ++chamadas;
                         throw data::EDBEngineError("server closed the connection", "08006", {}, {}, true);
                     },
                     espera),
                 data::EDBEngineError);
    EXPECT_EQ(chamadas, 1) << "a lost connection is not tried again";
    EXPECT_TRUE(esperas.empty());
}

TEST(CreditoClienteTest, TheGroupGrowsByThePaymentAndDueDatePanelsThatShow) {
    // The heights add up from a fixed 168. With the button the due dates take 35, giving 203;
    // without it they lose its 18 and take 17, giving 185. The card payment adds 44, so 168 + 44 +
    // 35 = 247, and hiding the due dates leaves 212.
    struct Caso {
        const char* nome;
        bool botao, pagamento, vencimentos;
        int alturaVencimentos, alturaGrupo;
    } const casos[] = {
        {"com o botão", true, false, true, 35, 203},
        {"sem o botão", false, false, true, 17, 185},
        {"com o pagamento por cartão", true, true, true, 35, 247},
        {"sem vencimentos", true, true, false, 35, 212},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        const c::AlturasSituacao a = c::CalculaAlturasSituacao(k.botao, 18, k.pagamento, 44, k.vencimentos);
        // The due-date height is computed even when that panel is hidden: the last row still
        // expects 35, which the group then leaves out.
        EXPECT_EQ(a.vencimentos, k.alturaVencimentos);
        // The situation panel keeps its height whichever of the other panels show.
        EXPECT_EQ(a.situacao, 116);
        EXPECT_EQ(a.grupo, k.alturaGrupo);
    }
}

}  // namespace
