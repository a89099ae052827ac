// The arithmetic of the item checks on its own: the price floor of an item
// by the company's and the order's rules, prices on four decimals, the FIFO
// campaign's price, the units a weight item is priced for, the item limits,
// the shipping figures and a re-invoiced item's shipped quantity.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "sales/order_detail/cadeia_item_pedido.hpp"

namespace {

namespace ri = pedidos::regras_item;

// Whether a price is rounded or cut decides whether it reaches a floor. Against an agreed 10.1235,
// the price 10.12349 arrives when rounded and falls short when cut, which is what the agreement
// rows of the price floor test below depend on.
TEST(RegrasItemTest, PricesComparedOnFourDecimals) {
    // Rounded, a price of 10.12349 is 10.1235; cut, it is 10.1234.
    EXPECT_DOUBLE_EQ(ri::Quatro(10.12349), 10.1235);
    EXPECT_DOUBLE_EQ(ri::QuatroTruncado(10.12349), 10.1234);
    EXPECT_DOUBLE_EQ(ri::QuatroPar(1.23456789), 1.2346);
    // A campaign price is reached by a price below it by less than half a
    // unit of the fourth decimal.
    EXPECT_FALSE(ri::AbaixoDaCampanhaFifo(9.99996, 10));
    // 9.99996 becomes 10.0000 on four decimals and reaches the campaign; 9.9999 is still a whole
    // unit of the fourth decimal short.
    EXPECT_TRUE(ri::AbaixoDaCampanhaFifo(9.9999, 10));
    EXPECT_FALSE(ri::AbaixoDaCampanhaFifo(1, 0));
}

// One row of the price floor table: the input of AvaliaPisoDePreco and each part of its answer
// that the test compares. In the refused rows the three stored values stay empty and maximo is
// false, so a refusal brings nothing to write to the item.
struct CasoPiso {
    const char* nome;
    ri::EntradaPisoDePreco entrada;
    // The floor the price failed to reach, or no value when the price is accepted.
    std::optional<double> recusa;
    std::optional<double> tabela;
    std::optional<double> minimo;
    std::optional<double> peso;
    bool maximo;
    // Last and defaulted, so that only the row whose base table lacks the product has to spell it
    // out.
    bool sem_base = false;
};

// Builds a rule from three prices of the same type, so swapped arguments still compile. With
// Regra(10, 9, 12), 10 comes back as the item's minimum, 9 as its table value, and 12 is the price
// named when a sale under a base table is refused. The weight is fixed at 7, so a 7 in a result
// shows that it was taken from the rule.
ri::RegraDoItem Regra(double minimo, double minimo_tabela, double tabela) {
    return {.venda_liberada = 1,
            .preco_tabela = tabela,
            .preco_minimo = minimo,
            .preco_minimo_tabela = minimo_tabela,
            .peso_minimo_negociado = 7};
}

// The rules are built by copying one another, so the order of the assignments matters: each copy
// carries what its source held at that moment.
TEST(RegrasItemTest, ThePriceFloorByTheCompanysAndTheOrdersRules) {
    ri::RegraDoItem acordo = Regra(10, 9, 12);
    acordo.preco_acordo = 10.1235;
    // Keeps the agreed 10.1235 and adds a release at 9.5. A price of 9.5 is below the agreement,
    // so its acceptance shows that the released price takes precedence.
    ri::RegraDoItem liberado = acordo;
    liberado.preco_liberado = 9.5;
    ri::RegraDoItem base = Regra(10, 9, 12);
    base.tabela_preco_base = 1;
    base.produto_base_nulo = false;
    base.preco_base = 11;
    // Only the null flag changes and the base price of 11 stays, so the row using this rule rests
    // on the flag alone.
    ri::RegraDoItem base_sem_produto = base;
    base_sem_produto.produto_base_nulo = true;
    ri::RegraDoItem promocao = base;
    promocao.preco_promocao = 11.5;
    // The branches compare differently. Under a condition that adds to the price, 10.12349 is cut
    // to 10.1234 and refused by 10.1235; without a base table, 9.99996 is rounded to 10 and passes
    // a minimum of 10. With a base price of 11, a price of 11 passes, while 10.5 is refused with
    // 12, or with 11.5 when a promotion exists.
    const std::vector<CasoPiso> casos = {
        {"abaixo da tabela permitido: só o preço de tabela",
         {.abaixo_tabela = true, .valida_tabela = true, .valor_unitario = 1, .regra = Regra(10, 9, 12)},
         std::nullopt, 9, std::nullopt, std::nullopt, false},
        {"condição que acresce: preço cortado contra o acordo",
         {.condicao_acrescer = true, .valor_unitario = 10.12349, .regra = acordo},
         10.1235, std::nullopt, std::nullopt, std::nullopt, false},
        {"condição que acresce: acordo alcançado",
         {.condicao_acrescer = true, .valor_unitario = 10.1235, .regra = acordo},
         std::nullopt, std::nullopt, std::nullopt, std::nullopt, false},
        {"condição que acresce: o liberado vale e dá o peso",
         {.condicao_acrescer = true, .valor_unitario = 9.5, .regra = liberado},
         std::nullopt, std::nullopt, std::nullopt, 7, false},
        {"sem tabela base: abaixo do mínimo",
         {.valida_tabela = true, .valor_unitario = 9.9999, .regra = Regra(10, 9, 12)},
         10, std::nullopt, std::nullopt, std::nullopt, false},
        {"sem tabela base: no mínimo, colunas gravadas",
         {.valida_tabela = true, .valor_unitario = 9.99996, .regra = Regra(10, 9, 12)},
         std::nullopt, 9, 10, 7, true},
        {"campanha fifo passa o piso",
         {.valida_tabela = true, .campanha_fifo = true, .valor_unitario = 1, .regra = Regra(10, 9, 12)},
         std::nullopt, 9, 10, 7, true},
        {"tabela base sem o produto",
         {.valida_tabela = true, .valor_unitario = 20, .regra = base_sem_produto},
         std::nullopt, std::nullopt, std::nullopt, std::nullopt, false, true},
        {"tabela base: acima da base nada se confere",
         {.valida_tabela = true, .valor_unitario = 11, .regra = base},
         std::nullopt, 9, 10, 7, true},
        {"tabela base: abaixo da base vale o preço de tabela",
         {.valida_tabela = true, .valor_unitario = 10.5, .regra = base},
         12, std::nullopt, std::nullopt, std::nullopt, false},
        {"tabela base: a promoção vem antes da tabela",
         {.valida_tabela = true, .valor_unitario = 10.5, .regra = promocao},
         11.5, std::nullopt, std::nullopt, std::nullopt, false},
        {"nenhuma regra de preço da empresa",
         {.valor_unitario = 0.01, .regra = Regra(10, 9, 12)},
         std::nullopt, std::nullopt, std::nullopt, std::nullopt, false},
    };
    for (const CasoPiso& c : casos) {
        SCOPED_TRACE(c.nome);
        const ri::PisoDePreco p = ri::AvaliaPisoDePreco(c.entrada);
        // The optionals are compared whole, so a missing value and a zero are different results.
        EXPECT_EQ(p.recusa, c.recusa);
        EXPECT_EQ(p.valor_unitario_tabela, c.tabela);
        EXPECT_EQ(p.valor_unitario_minimo, c.minimo);
        EXPECT_EQ(p.peso_minimo_negociado, c.peso);
        EXPECT_EQ(p.valida_maximo, c.maximo);
        EXPECT_EQ(p.sem_produto_base, c.sem_base);
    }
}

TEST(RegrasItemTest, WhatAnItemIsPricedForAndCountedAs) {
    // A mix order prices for the greater of the item's and the predicted quantity.
    EXPECT_DOUBLE_EQ(ri::QuantidadeDoMix(50, 40), 50);
    EXPECT_DOUBLE_EQ(ri::QuantidadeDoMix(30, 40), 40);
    // A unit item's units are its quantity; a weight item's come from the editor.
    EXPECT_DOUBLE_EQ(ri::QuantidadeEPeso("U", 6, 2, 1.5).quantidade, 6);
    EXPECT_DOUBLE_EQ(ri::QuantidadeEPeso("U", 6, 2, 1.5).peso, 1.5);
    // The same arguments change places with the unit type. For "U" the 6 is the quantity and 1.5
    // the weight; for "P" the 6 is the weight and the editor's 2 the quantity, and 1.5 is not
    // used.
    EXPECT_DOUBLE_EQ(ri::QuantidadeEPeso("P", 6, 2, 1.5).quantidade, 2);
    EXPECT_DOUBLE_EQ(ri::QuantidadeEPeso("P", 6, 2, 1.5).peso, 6);
    EXPECT_EQ(ri::UnidadeGravada("KG"), "P");
    EXPECT_EQ(ri::UnidadeGravada("UN"), "U");
    EXPECT_EQ(ri::UnidadeGravada("U"), "U");
    // The average caption loses its thousands marks before it is read.
    EXPECT_EQ(ri::SemSeparadorDeMilhar("1.234", ','), "1234");
    // The second argument is the decimal mark, which stays; the other mark is the one removed.
    EXPECT_EQ(ri::SemSeparadorDeMilhar("1,234.5", '.'), "1234.5");
    // An edit adds the difference to the stored value.
    EXPECT_DOUBLE_EQ(ri::ValorAcrescido(true, 80, 100), -20);
    // On an insert the stored 100 plays no part, and the half cent of 80.005 is not carried up. On
    // an edit from 100 to 80 the amount added is negative.
    EXPECT_DOUBLE_EQ(ri::ValorAcrescido(false, 80.005, 100), 80.0);
}

TEST(RegrasItemTest, ItemLimitsOfTheOrderAndOfTheInvoice) {
    struct Caso {
        int limite;
        bool inserindo;
        double gravados;
        bool excede;
    };
    // With a limit of 3 and 3 items stored, a fourth is refused, but changing one of the three is
    // not, since it adds no item. A limit of 0 means no limit, even with 100 stored.
    for (const Caso& c : std::vector<Caso>{
             {3, true, 3, true}, {3, true, 2, false}, {3, false, 3, false}, {0, true, 100, false}}) {
        SCOPED_TRACE(c.limite);
        EXPECT_EQ(ri::ExcedeLimiteDeItens(c.limite, c.inserindo, c.gravados), c.excede);
    }
    // The invoice limit counts the items already there: 20 of 20 exceeds it and 19 leaves room for
    // one more. The same full invoice passes under 1058, and a limit of 0 again switches the check
    // off.
    EXPECT_TRUE(ri::ExcedeItensPorNota(5860, 20, 20));
    EXPECT_FALSE(ri::ExcedeItensPorNota(5860, 20, 19));
    EXPECT_FALSE(ri::ExcedeItensPorNota(1058, 20, 20));
    EXPECT_FALSE(ri::ExcedeItensPorNota(5860, 0, 20));
}

TEST(RegrasItemTest, ShippingFiguresOfTheItem) {
    struct Caso {
        const char* nome;
        ri::EntradaExpedicao e;
        ri::Expedicao esperado;
    };
    // Expected figures are listed as shipped flag, shipped quantity and shipped weight. Stored
    // figures survive only with lots: without them all three drop to 0, even though the current
    // flag is 1. Raising the quantity to 6 against the editor's 5 clears the flag but keeps the 4
    // already shipped. The last row does not ask for stored figures and keeps the current 1 and 2.
    const std::vector<Caso> casos = {
        {"lotes expedidos: os gravados",
         {.le_gravados = true, .tem_lote = true, .expedido_gravado = 1, .quantidade_expedido_gravada = 4,
          .quantidade_peso_gravada = 40, .quantidade = 5, .quantidade_editor = 5, .modo_embarque = "L"},
         {1, 4, 40}},
        {"sem lotes: nada expedido",
         {.le_gravados = true, .expedido_gravado = 1, .quantidade_expedido_gravada = 4, .quantidade = 5,
          .quantidade_editor = 5, .expedido_atual = 1, .modo_embarque = "L"},
         {0, 0, 0}},
        {"item aumentado volta a expedir",
         {.le_gravados = true, .tem_lote = true, .expedido_gravado = 1, .quantidade_expedido_gravada = 4,
          .quantidade = 6, .quantidade_editor = 5, .simplificado = true, .modo_embarque = "L"},
         {0, 4, 0}},
        {"balcão é expedido",
         {.le_gravados = true, .quantidade = 5, .quantidade_editor = 5, .modo_embarque = "B"},
         {1, 0, 0}},
        {"refaturamento mantém as figuras do item",
         {.quantidade = 5, .quantidade_editor = 5, .expedido_atual = 1, .quantidade_expedido_atual = 2,
          .simplificado = true, .modo_embarque = "L"},
         {1, 2, 0}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const ri::Expedicao x = ri::FigurasDeExpedicao(c.e);
        EXPECT_DOUBLE_EQ(x.expedido, c.esperado.expedido);
        EXPECT_DOUBLE_EQ(x.quantidade_expedido, c.esperado.quantidade_expedido);
        EXPECT_DOUBLE_EQ(x.quantidade_peso, c.esperado.quantidade_peso);
    }
}

TEST(RegrasItemTest, AReinvoicedItemsShippedQuantity) {
    // 100 kg at 12 a unit ship 8 units; 30 kg ship 2 (2.5 goes to the even 2).
    EXPECT_DOUBLE_EQ(ri::QuantidadesDeRefaturamento("P", 100, 12, "KG", 1).quantidade_expedido, 8);
    EXPECT_DOUBLE_EQ(ri::QuantidadesDeRefaturamento("P", 30, 12, "KG", 1).quantidade_expedido, 2);
    // The weight stays as entered; it is not rebuilt from the 2 rounded units, which would give
    // 24.
    EXPECT_DOUBLE_EQ(ri::QuantidadesDeRefaturamento("P", 30, 12, "KG", 1).quantidade_peso, 30);
    // A product without a gross weight ships no counted units.
    EXPECT_DOUBLE_EQ(ri::QuantidadesDeRefaturamento("P", 30, 0, "KG", 1).quantidade_expedido, 0);
    // Units weigh by the package.
    EXPECT_DOUBLE_EQ(ri::QuantidadesDeRefaturamento("U", 4, 12, "CX", 2).quantidade_peso, 24);
    // 4 units of 12 weigh 48. With "CX" that is divided by the package of 2, giving 24; with "P"
    // the package is left out.
    EXPECT_DOUBLE_EQ(ri::QuantidadesDeRefaturamento("U", 4, 12, "P", 2).quantidade_peso, 48);
    EXPECT_DOUBLE_EQ(ri::QuantidadesDeRefaturamento("U", 4, 12, "CX", 2).quantidade_expedido, 4);
}

}  // namespace
