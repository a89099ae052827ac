// The item editor's pricing rules without a form: rounding, the price the
// item takes from the price rule's row, the weight the rule is asked for,
// the item total, the average of an item and who may change a commission.
#include "sales/order_detail/regras_preco_item.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace pedidos;

// Rounds half to even at the given number of decimals. The tie values (0.125, 0.375, 0.03125,
// 0.09375) are sums of powers of two, so a double holds them exactly and the tie is real; a value
// like 0.145 would already lie off the tie and prove nothing.
TEST(ArredondaCasasItem, TiesGoToTheEvenNeighbour) {
    struct Caso {
        int casas = 0;
        double valor = 0, esperado = 0;
    };
    // At 2 decimals 0.125 is 12.5 hundredths and goes down to the even 12, while 0.375 is 37.5 and
    // goes up to 38. At 4 decimals 0.03125 is 312.5 and gives 0.0312, 0.09375 is 937.5 and gives
    // 0.0938. The negative tie mirrors the positive one; rounding half away from zero would give
    // -0.13.
    for (const Caso& c : {Caso{2, 0.125, 0.12}, Caso{2, 0.375, 0.38}, Caso{2, 12.344, 12.34}, Caso{2, -0.125, -0.12},
                          Caso{4, 10.123456, 10.1235}, Caso{4, 0.03125, 0.0312}, Caso{4, 0.09375, 0.0938}}) {
        SCOPED_TRACE(c.valor);
        EXPECT_DOUBLE_EQ(ArredondaCasasDecimais(c.casas, c.valor), c.esperado);
    }
}

// The kind of price decides, not the lowest amount: a released price of 8 wins over an agreement
// of 7. The note names the winning kind and the price it departs from.
TEST(EscolhePrecoItem, ReleasedBeatsAgreementAndAgreementBeatsPromotion) {
    const std::string liberado = "(*Preço Liberado*) - Valor Tabela: ";
    const std::string promocao = "(*Preço Promocional*) - Valor Tabela: ";
    const std::string acordo = "(*Acordo Comercial sobre Preço Tabela*) - Valor Tabela: ";
    struct Caso {
        const char* nome = "";
        PrecosDaRegra precos{};
        // In order: the price the item takes, the table price it is measured against, and the
        // note, which is empty when no special price applies.
        PrecoEscolhido esperado{};
    };
    // A minimum takes the table's place before the special prices are looked at, so with a table
    // of 10, a minimum of 1234.5 and an agreement of 7 the item costs 7 and both the second value
    // and the note carry 1234.5. Both prices are rounded to 4 decimals: 8.000049 becomes 8 and
    // 10.123456 becomes 10.1235.
    const Caso casos[] = {
        {"table only", {.tabela = 10}, {10, 10, ""}},
        {"minimum replaces the table", {.tabela = 10, .minimo = 9.5}, {9.5, 9.5, ""}},
        {"released", {.tabela = 10, .liberado = 8}, {8, 10, liberado + "10,0000"}},
        {"released against an agreement", {.tabela = 10, .liberado = 8, .acordo = 7}, {8, 10, liberado + "10,0000"}},
        {"promotion", {.tabela = 10, .promocao = 9}, {9, 10, promocao + "10,0000"}},
        {"agreement against a promotion", {.tabela = 10, .promocao = 9, .acordo = 7}, {7, 10, acordo + "10,0000"}},
        {"agreement names the minimum", {.tabela = 10, .minimo = 1234.5, .acordo = 7}, {7, 1234.5, acordo + "1.234,5000"}},
        {"prices to 4 decimals", {.tabela = 10.123456, .liberado = 8.000049}, {8, 10.1235, liberado + "10,1235"}},
        {"no row", {}, {0, 0, ""}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(EscolhePreco(c.precos), c.esperado);
    }
}

// The text uses a decimal comma, so "1,500" is one and a half. Zero is the answer for text that
// gives no usable factor, which a caller must handle before dividing by it.
TEST(FatorDaMediaItem, OnlyAPositiveNumberCounts) {
    EXPECT_DOUBLE_EQ(FatorDaMedia("2"), 2);
    EXPECT_DOUBLE_EQ(FatorDaMedia("1,500"), 1.5);
    // A thousands value as the label shows it is not read as a number.
    EXPECT_DOUBLE_EQ(FatorDaMedia("1.234"), 0);
    EXPECT_DOUBLE_EQ(FatorDaMedia("0,000"), 0);
    EXPECT_DOUBLE_EQ(FatorDaMedia(""), 0);
}

// Just one of the two results is filled in each case, the other staying 0. With the mix flag the
// larger of the first two quantities goes second (40 against 25 gives 40, 10 against 25 gives 25).
// Without it, 3 units of weight 2 go first as 6, and a "P" quantity of 3 goes first unchanged.
TEST(QuantidadesParaRegraItem, MixOrdersAskForTheGreaterQuantityAndUnitsForTheirWeight) {
    EXPECT_EQ(QuantidadesParaRegra(true, 40, 25, "U", 3, 2), (QuantidadesDaRegra{0, 40}));
    EXPECT_EQ(QuantidadesParaRegra(true, 10, 25, "U", 3, 2), (QuantidadesDaRegra{0, 25}));
    EXPECT_EQ(QuantidadesParaRegra(false, 40, 25, "U", 3, 2), (QuantidadesDaRegra{6, 0}));
    EXPECT_EQ(QuantidadesParaRegra(false, 40, 25, "P", 3, 2), (QuantidadesDaRegra{3, 0}));
}

TEST(TotalDoItemPedido, PerKilogramUnitsDiscountAndRounding) {
    struct Caso {
        const char* nome = "";
        ParcelasTotal parcelas{};
        double esperado = 0;
    };
    // The discount is a percentage: 10 times 5 is 50, less 10% is 45. Per kilogram the average
    // weight is one more factor, 10 * 5 * 2.5 = 125, so a missing weight brings the total to 0
    // instead of falling back to 50. Rounding to 2 decimals is skipped for foreign currency, which
    // keeps 0.125.
    const Caso casos[] = {
        {"price times quantity", {.valor_unitario = 10, .quantidade = 5}, 50},
        {"discount", {.valor_unitario = 10, .quantidade = 5, .desconto = 10}, 45},
        {"units priced per kilogram", {.valor_unitario = 10, .quantidade = 5, .unidades_em_kg = true, .peso_medio = 2.5},
         125},
        {"units per kilogram without an average weight", {.valor_unitario = 10, .quantidade = 5, .unidades_em_kg = true},
         0},
        {"ties to even", {.valor_unitario = 0.125, .quantidade = 1}, 0.12},
        {"ties to even upward", {.valor_unitario = 0.375, .quantidade = 1}, 0.38},
        {"foreign currency is not rounded", {.valor_unitario = 0.125, .quantidade = 1, .moeda_estrangeira = true}, 0.125},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_DOUBLE_EQ(TotalDoItem(c.parcelas), c.esperado);
    }
}

// For an item in kilograms the quantity over the unit weight gives the units: 5 / 2 = 2.5 shows 3,
// half up, unlike the half-to-even rounding of prices. A result under one unit is lifted to 1, but
// a zero weight or a zero quantity gives 0.
TEST(MediaDoItemPedido, AnOpenItemInKilogramsIsNeverZeroUnits) {
    struct Caso {
        const char* nome = "";
        bool em_kg = false, unidade_kg = false;
        double peso_unidade = 0, quantidade = 0;
        // Label, text shown, number of units and weight per unit.
        MediaDoItem esperado{};
    };
    const Caso casos[] = {
        {"0.4 units round up to 1", true, true, 1, 0.4, {"Unidade Média :", "1", 1, 1}},
        {"half up", true, true, 2, 5, {"Unidade Média :", "3", 3, 2}},
        {"no weight per unit", true, true, 0, 5, {"Unidade Média :", "0", 0, 0}},
        {"no quantity", true, true, 2, 0, {"Unidade Média :", "0", 0, 2}},
        {"units in KG show the weight", false, true, 1.25, 5, {"Peso Médio :", "1,250", 7, 1.25}},
        {"units in another unit", false, false, 1.25, 5, {"Peso Médio :", "0,000", 7, 1.25}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The 7 passed last is a marker: items not in kilograms hand it back as their units, and
        // items in kilograms replace it with the computed count.
        EXPECT_EQ(MediaItemAberto(c.em_kg, c.unidade_kg, c.peso_unidade, c.quantidade, 7), c.esperado);
    }
}

// An item in kilograms shows the 12 units shipped. One in units shows the weight of each, 30 / 12
// = 2.5, when its unit is the kilogram; otherwise the text stays 0,000 and the weight is the
// undivided 30.
TEST(MediaDoItemPedido, AShippedItemTakesWhatItShipped) {
    EXPECT_EQ(MediaItemExpedido(true, true, 30, 12, 30, 0), (MediaDoItem{"Unidade Média :", "12", 12, 30}));
    EXPECT_EQ(MediaItemExpedido(false, true, 30, 12, 30, 0), (MediaDoItem{"Peso Médio :", "2,500", 0, 2.5}));
    EXPECT_EQ(MediaItemExpedido(false, false, 30, 12, 30, 0), (MediaDoItem{"Peso Médio :", "0,000", 0, 30}));
}

// Mode 0 refuses a lower commission, mode 1 a higher one, and mode 2 lets 5 become 9. An unchanged
// percentage passes in mode 0. With the first flag off, even the drop from 5 to 1 that mode 0
// refuses goes through. An empty string means accepted.
TEST(RecusaComissaoItem, EachModeRefusesOneDirection) {
    const std::string reduzir = "Usuário não possui permissão para reduzir o percentual de comissão!";
    const std::string aumentar = "Usuário não possui permissão para aumentar o percentual de comissão!";
    struct Caso {
        bool visualiza = false;
        double modo = 0, nova = 0, antiga = 0;
        std::string esperado{};
    };
    for (const Caso& c : {Caso{false, 0, 1, 5, ""}, Caso{true, 0, 1, 5, reduzir}, Caso{true, 0, 5, 5, ""},
                          Caso{true, 0, 6, 5, ""}, Caso{true, 1, 6, 5, aumentar}, Caso{true, 1, 4, 5, ""},
                          // An existing item compares with 0 until its product is left.
                          Caso{true, 1, 2, 0, aumentar}, Caso{true, 2, 9, 5, ""}}) {
        SCOPED_TRACE(std::to_string(c.modo) + " " + std::to_string(c.nova));
        EXPECT_EQ(RecusaComissao(c.visualiza, c.modo, c.nova, c.antiga), c.esperado);
    }
}

}  // namespace
