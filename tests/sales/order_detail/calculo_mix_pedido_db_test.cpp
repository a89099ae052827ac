// The mix recalculation of order 501 under a price table that prices by the
// order's negotiated total quantity: every item the table lists takes the
// minimum price of the items' total, stored at once.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "calculo_mix_fixture.hpp"
#include "detalhe_pedido_fixture.hpp"
#include "platform/data/field.hpp"

namespace detalhepedido {
namespace {

using forms::testing::ScriptedUser;
using pedidos::TF_DigitacaoPedidoDetalhe;

class CalculoMixDb : public DetalhePedidoDb {
protected:
    void SetUp() override {
        DetalhePedidoDb::SetUp();
        Executa(kMix);
    }

    static std::string Precos() {
        const auto precos = Coluna("SELECT string_agg(valor_unitario::float8::text, '/' ORDER BY sequencial_item_pedido) "
                                   "FROM zavro_ven.item_pedido WHERE sequencial_pedido = 501");
        return precos.empty() ? std::string() : precos.front();
    }
    static std::string Prevista() {
        return Valor("SELECT quantidade_prevista::float8 FROM zavro_ven.pedido WHERE sequencial_pedido = 501");
    }
};

// A predicted quantity not reached asks first: No leaves everything as it
// was, Yes brings the prediction down to the items' total. A reached one
// goes straight on.
struct CasoMix {
    const char* nome = "";
    int prevista = 0;
    std::optional<bool> sim{};  // the answer to the question, when asked
    const char* prevista_depois = "";
    const char* precos = "";
};

class CalculoMix : public CalculoMixDb, public ::testing::WithParamInterface<CasoMix> {};

TEST_P(CalculoMix, PricesEveryListedItemAtTheMinimumOfTheItemsTotal) {
    const CasoMix& c = GetParam();
    Executa("UPDATE zavro_ven.pedido SET quantidade_prevista = " + std::to_string(c.prevista) +
            " WHERE sequencial_pedido = 501");
    Entra();
    ScriptedUser user;
    Abre(user);
    bool habilitado = false;
    std::string na_grade;
    AbreDetalhe(user, false, [&](TF_DigitacaoPedidoDetalhe& f) {
        habilitado = f.gbQtdeNegociadaMixProduto->Visible() && f.btnCalcular->Enabled();
        if (c.sim)
            user.AnswerDialog(*c.sim ? forms::mrYes : forms::mrNo,
                              "ATENÇÃO! A Quantidade Prevista Negociada não foi atingida.");
        user.Click(*f.btnCalcular);
        if (f.Q_Item_Pedido.Locate("SEQUENCIAL_ITEM_PEDIDO", rtl::Variant(1.0)))
            na_grade = f.Q_Item_Pedido.FieldByName("VALOR_UNITARIO").AsString();
        SaiSemGravar(user, f, false);
    });
    EXPECT_TRUE(habilitado);
    EXPECT_EQ(user.Dialogs().size(), c.sim ? 1u : 0u);
    if (c.sim) {
        EXPECT_EQ(user.Dialogs().front().kind, forms::mtConfirmation);
        EXPECT_EQ(user.Dialogs().front().text,
                  "ATENÇÃO! A Quantidade Prevista Negociada não foi atingida. Deseja atualizar a quantidade prevista "
                  "e prosseguir?\r\n(Obs: O Valor Unitário Mínimo será calculado com base na nova quantidade "
                  "prevista).");
    }
    EXPECT_EQ(Prevista(), c.prevista_depois);
    EXPECT_EQ(Precos(), c.precos);
    EXPECT_EQ(na_grade, std::string(c.precos).substr(0, 2));
}

INSTANTIATE_TEST_SUITE_P(
    Quantidades, CalculoMix,
    ::testing::Values(CasoMix{"Atingida", 6, std::nullopt, "6", "47/18/11"},
                      CasoMix{"NaoAtingidaAtualiza", 20, true, "8", "47/18/11"},
                      CasoMix{"NaoAtingidaDesiste", 20, false, "20", "60/25/11"}),
    [](const auto& info) { return std::string(info.param.nome); });

// With the price, the item keeps the table's own minimum and the minimum it
// was priced at.
TEST_F(CalculoMixDb, TheItemKeepsTheTablesMinimumBeside) {
    Executa("UPDATE zavro_ven.pedido SET quantidade_prevista = 8 WHERE sequencial_pedido = 501");
    Entra();
    ScriptedUser user;
    Abre(user);
    AbreDetalhe(user, false, [&](TF_DigitacaoPedidoDetalhe& f) {
        user.Click(*f.btnCalcular);
        SaiSemGravar(user, f, false);
    });
    EXPECT_EQ(Valor("SELECT valor_unitario::float8 || '|' || valor_unitario_tabela::float8 || '|' || "
                    "valor_unitario_minimo::float8 || '|' || peso_minimo_negociado::float8 "
                    "FROM zavro_ven.item_pedido WHERE sequencial_item_pedido = 1"),
              "47|49|47|0");
}

// A closed order keeps its prices: the button is off, and its handler does
// nothing even when called.
TEST_F(CalculoMixDb, AClosedOrderIsNotRecalculated) {
    Executa("UPDATE zavro_ven.pedido SET quantidade_prevista = 8, fechado = 1 WHERE sequencial_pedido = 501");
    Entra();
    ScriptedUser user;
    Abre(user);
    bool habilitado = true;
    AbreDetalhe(user, false, [&](TF_DigitacaoPedidoDetalhe& f) {
        habilitado = f.btnCalcular->Enabled();
        user.Do(f.btnCalcular, [&] { f.btnCalcularClick(f.btnCalcular); });
        SaiSemGravar(user, f, false);
    });
    EXPECT_FALSE(habilitado);
    EXPECT_EQ(Precos(), "60/25/11");
}

}  // namespace
}  // namespace detalhepedido
