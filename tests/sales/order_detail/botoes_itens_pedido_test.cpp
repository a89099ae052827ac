// The order detail's item buttons on each scroll of its items, as a table
// of order states, the mix remainder, and how an item row is drawn.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "sales/order_detail/botoes_itens_pedido.hpp"
#include "sales/order_detail/desenho_itens_pedido.hpp"

namespace {

using pedidos::BotoesItens;
using pedidos::SituacaoItens;

// One row of the button table: a name for the trace, the order state handed to DecideBotoesItens
// and the buttons expected back. Rows use designated initializers, so a field that is left out
// takes its struct's own default. Expectations lean on that too: changing a default in BotoesItens
// changes what the shorter rows demand.
struct Caso {
    const char* nome;
    SituacaoItens s;
    BotoesItens esperado;
};

// The rows also fix which rule wins when several apply. A closed order of origin "CA" keeps only
// the change button, yet the same closed state with origin "CO" expects an untouched BotoesItens.
// Likewise METODO_C with mix set expects the defaults, so the mix does not bring the recalculation
// back.
TEST(BotoesItensPedido, ByStateOriginAndShippedItem) {
    const std::vector<Caso> casos = {
        {"closed order: only change", {.fechado = true, .origem = "CA"},
         {.adiciona = false, .altera = true, .exclui = false, .cortes = false, .grade = false}},
        {"per-store order: the same, no mix step", {.derivado = true, .origem = "CA", .mix = true},
         {.adiciona = false, .altera = true, .exclui = false, .cortes = false, .grade = false}},
        {"consulted order: left alone", {.fechado = true, .origem = "CO"}, {}},
        {"METODO_C: left alone", {.metodo_c = true, .origem = "CA", .mix = true}, {}},
        {"method R, no seal, ordinary entry: all free", {.faturamento_r = true, .lacre_nulo = true, .origem = "CA"},
         {.adiciona = true, .painel = true, .grade = true}},
        {"method R, shipping set, shipped item",
         {.faturamento_r = true, .origem = "CA", .modo_embarque = 1, .expedido = true},
         {.adiciona = true, .altera = true, .exclui = false, .cortes = false, .grade = false}},
        {"method R, re-invoicing", {.faturamento_r = true, .origem = "BO"},
         {.adiciona = false, .altera = true, .exclui = true, .cortes = false, .grade = true}},
        {"method R, sealed and invoiced", {.faturamento_r = true, .origem = "CA", .situacao_faturado = true},
         {.altera = true, .cortes = true}},
        {"invoiced", {.origem = "CA", .condicao_faturado = true},
         {.adiciona = false, .exclui = false, .cortes = false, .grade = false}},
        {"re-invoiced, ordinary entry", {.origem = "CA", .refaturado = true},
         {.adiciona = false, .exclui = false, .cortes = false, .grade = false}},
        {"re-invoicing", {.origem = "BO", .refaturado = true},
         {.adiciona = false, .altera = true, .exclui = true, .cortes = false, .grade = true}},
        {"shipped item", {.origem = "CA", .expedido = true}, {.altera = true, .exclui = false, .cortes = false}},
        {"open item", {.origem = "CA"}, {.painel = true, .grade = true}},
        {"mix with items", {.origem = "CA", .mix = true}, {.painel = true, .grade = true, .calcular = true}},
        {"mix without items", {.origem = "CA", .mix = true, .sem_itens = true},
         {.painel = true, .grade = true, .calcular = false}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const BotoesItens b = pedidos::DecideBotoesItens(c.s);
        // Fields are compared one by one, so a failing row names the button that differs. A button
        // added to BotoesItens goes uncompared until it gets a line here.
        EXPECT_EQ(b.adiciona, c.esperado.adiciona);
        EXPECT_EQ(b.altera, c.esperado.altera);
        EXPECT_EQ(b.exclui, c.esperado.exclui);
        EXPECT_EQ(b.cortes, c.esperado.cortes);
        EXPECT_EQ(b.painel, c.esperado.painel);
        EXPECT_EQ(b.grade, c.esperado.grade);
        EXPECT_EQ(b.calcular, c.esperado.calcular);
    }
}

// 20 less 10.5 leaves 9.5 and is expected as 10, while 20 less 11.5 leaves 8.5 and is expected as
// 8. Rounding that difference half up would give 9 for the second.
TEST(BotoesItensPedido, TheMixRemainderRoundsTiesToEvenAndStopsAtZero) {
    EXPECT_DOUBLE_EQ(pedidos::RestanteMixProduto(20, 10.5), 10);
    EXPECT_DOUBLE_EQ(pedidos::RestanteMixProduto(20, 11.5), 8);
    EXPECT_DOUBLE_EQ(pedidos::RestanteMixProduto(20, 10.6), 9);
    // The difference here is -5.5; it is held at 0, so an exceeded mix shows no negative
    // remainder.
    EXPECT_DOUBLE_EQ(pedidos::RestanteMixProduto(5, 10.5), 0);
}

}  // namespace

namespace {

TEST(DesenhoItensPedido, CancelledRedCutGreenOtherwiseBlack) {
    struct Caso {
        const char* rotulo;
        double quantidade, corte;
        grid::Color cor;
    };
    // The first two rows share quantity 0 and cut 5, so only the label turns green into red. Green
    // needs a cut and no quantity left: with 3 still ordered, the same cut of 5 stays black.
    const std::vector<Caso> casos = {{"CANCELADO", 0, 5, grid::colors::Red},
                                     {"", 0, 5, grid::colors::Green},
                                     {"", 0, 0, grid::colors::Black},
                                     {"", 3, 5, grid::colors::Black}};
    for (const Caso& c : casos) {
        // Three rows have an empty label, so the figures are needed to tell them apart in a
        // failure.
        SCOPED_TRACE(std::string(c.rotulo) + "/" + std::to_string(c.quantidade) + "/" + std::to_string(c.corte));
        EXPECT_EQ(pedidos::CorTextoItem(c.rotulo, c.quantidade, c.corte), c.cor);
    }
}

TEST(DesenhoItensPedido, AUnitPriceBelowItsMinimumAndTextsThatAreNoNumber) {
    EXPECT_EQ(pedidos::UnitarioAbaixoDoMinimo("9,9000", "10,0000"), std::optional<bool>(true));
    EXPECT_EQ(pedidos::UnitarioAbaixoDoMinimo("10,0000", "10,0000"), std::optional<bool>(false));
    EXPECT_EQ(pedidos::UnitarioAbaixoDoMinimo("12,5000", "0,0000"), std::optional<bool>(false));
    // Read as text, "1400,00" would sort after "1.500,0000"; only with the dot taken as a
    // thousands mark does 1400 fall below 1500.
    EXPECT_EQ(pedidos::UnitarioAbaixoDoMinimo("1400,00", "1.500,0000"), std::optional<bool>(true));
    // A text that is no number gives no answer instead of false, whichever of the two arguments it
    // is.
    EXPECT_EQ(pedidos::UnitarioAbaixoDoMinimo("", "10,0000"), std::nullopt);
    EXPECT_EQ(pedidos::UnitarioAbaixoDoMinimo("9,9000", "abc"), std::nullopt);
}

}  // namespace
