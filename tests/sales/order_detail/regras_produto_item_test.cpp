// The item editor's decisions as tables: the shipping mode a new product
// gets, when a unit price is worked out again on leaving the product or a
// changed quantity, who may change the shipping mode, and the refusal of a
// quantity below the shipped one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sales/order_detail/regras_produto_item.hpp"

namespace {

using pedidos::ModoEmbarque;
using pedidos::SituacaoPreco;

// One row of the shipping mode table; the four values between the name and the result are passed
// to the function in this order.
struct CasoModo {
    const char* caso;
    const char* tipo_material;
    bool simplificado, exportacao;
    const char* forma_padrao;
    // The letter is "B" for manual or "L" for the reader. The flag beside it is true in the rows
    // where the material or the company imposes manual shipping, and false where "B" comes from
    // export or from the default.
    ModoEmbarque esperado;
};

TEST(RegrasProdutoItem, TheShippingModeOfANewProduct) {
    // The first three rows keep the default "L", so their "B" can only come from the rule named in
    // the row. Each sets a single override, which means the order among the overrides is not
    // pinned here.
    const std::vector<CasoModo> casos = {
        {"material shipped by hand only", "S", false, false, "L", {"B", true}},
        {"the company ships everything by hand", "M", true, false, "L", {"B", true}},
        {"indirect export ships by hand", "M", false, true, "L", {"B", false}},
        {"the product's default: reader", "M", false, false, "L", {"L", false}},
        {"the product's default: manual", "M", false, false, "B", {"B", false}},
        {"no default: manual", "", false, false, "", {"B", false}},
    };
    for (const CasoModo& c : casos) {
        SCOPED_TRACE(c.caso);
        EXPECT_EQ(pedidos::ModoEmbarqueNovoProduto(c.tipo_material, c.simplificado, c.exportacao, c.forma_padrao),
                  c.esperado);
    }
}

struct CasoPreco {
    const char* caso;
    SituacaoPreco s;
    bool produto, quantidade;  // worked out again on leaving the product / the quantity
};

// Both questions are asked of the same situation, because leaving the product and changing the
// quantity follow different rules: another product reprices on the first but not on the second.
TEST(RegrasProdutoItem, WhenThePriceIsWorkedOutAgain) {
    // Neighbouring rows differ by one flag to show its effect. The auxiliary quantity turns
    // repricing on for the quantity of a new item. A price the user may change turns both off,
    // even when the price is null, so a typed price is not overwritten; discount conditions turn
    // both on again, and so does negotiation per item.
    const std::vector<CasoPreco> casos = {
        {"negotiated per item: always", {.negociada_por_item = true, .altera_preco = true}, true, true},
        {"new item, fixed price", {.novo = true}, true, false},
        {"new item, fixed price, auxiliary quantity", {.novo = true, .exige_qtde_auxiliar = true}, true, true},
        {"new item, price the user may change", {.novo = true, .exige_qtde_auxiliar = true, .altera_preco = true},
         false, false},
        {"new item, changeable price under discount conditions",
         {.novo = true, .exige_qtde_auxiliar = true, .altera_preco = true, .condicao_desconto_acrescer = true}, true,
         true},
        {"existing item, same product, priced", {}, false, false},
        {"existing item, another product", {.produto_mudou = true}, true, false},
        {"existing item, no price", {.preco_nulo = true}, true, true},
        {"existing item, no price the user may type", {.altera_preco = true, .preco_nulo = true}, false, false},
    };
    for (const CasoPreco& c : casos) {
        SCOPED_TRACE(c.caso);
        EXPECT_EQ(pedidos::RecalculaPrecoNaSaidaProduto(c.s), c.produto);
        EXPECT_EQ(pedidos::RecalculaPrecoNaSaidaQuantidade(c.s), c.quantidade);
    }
}

TEST(RegrasProdutoItem, WhoMayChangeTheShippingMode) {
    struct Caso {
        // A number and not a flag: 2 is tried as well as 0 and 1, and gives the same answer as 0
        // for the same user and header.
        int empresa;
        bool usuario;
        double cabecalho;
        bool permite;
    };
    // With company setting 1 the answer follows the user's permission. With 0 it follows the
    // header instead, where 0 permits and 1 does not; those two rows give the user the opposite
    // value, so a mix-up of the two sources would fail.
    const std::vector<Caso> casos = {
        {1, true, 1, true}, {1, false, 0, false}, {0, false, 0, true}, {0, true, 1, false}, {2, false, 0, true}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.empresa) + "/" + std::to_string(c.usuario) + "/" + std::to_string(c.cabecalho));
        EXPECT_EQ(pedidos::PermiteFormaExpedicao(c.empresa, c.usuario, c.cabecalho), c.permite);
    }
}

// An empty string accepts the quantity. Nothing shipped means nothing to compare, and a quantity
// equal to the shipped one passes.
TEST(RegrasProdutoItem, AQuantityBelowTheShippedOne) {
    struct Caso {
        double expedido;
        const char* origem;
        double quantidade;
        std::string recusa;
    };
    // Origin "BO" is exempt: 1 is accepted there although 4 were shipped. The refusal quotes the
    // shipped quantity with 3 decimals in Brazilian format, so 1234.5 reads 1.234,500.
    const std::vector<Caso> casos = {
        {0, "CA", 1, ""},
        {4, "CA", 4, ""},
        {4, "CA", 6, ""},
        {4, "BO", 1, ""},
        {1234.5, "CA", 3,
         "Este Item está Expedido. Somente quantidades maiores do que a expedida (1.234,500) serão aceitas."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.expedido);
        EXPECT_EQ(pedidos::RecusaQuantidadeExpedida(c.expedido, c.origem, c.quantidade), c.recusa);
    }
}

}  // namespace
