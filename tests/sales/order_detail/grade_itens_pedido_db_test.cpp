// The order detail's item grid: each item's units, weight and value as
// shipped or as ordered, and the footer's sums under their columns.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "detalhe_pedido_fixture.hpp"
#include "platform/data/field.hpp"
#include "platform/data/params.hpp"
#include "sales/order_detail/grade_itens_pedido.hpp"

namespace {

using detalhepedido::DetalhePedidoDb;
using forms::testing::ScriptedUser;
using pedidos::TF_DigitacaoPedidoDetalhe;

// Products: 1 "KG" (net weight 1), 2 sold by the box of 12 kg, 3 a box
// whose weight unit is "KG" (net weight 2.5).
constexpr const char* kProdutos = R"SQL(
INSERT INTO zavro_ven.produto (sequencial_produto, codigo_produto, descricao, codigo_unidade_medida,
                               codigo_unidade_peso, peso_liquido)
VALUES (2, 'P2', 'CAIXA', 'CX', NULL, 12), (3, 'P3', 'CAIXA PESADA', 'CX', 'KG', 2.5);
)SQL";

struct CasoItem {
    const char* caso;
    int produto;
    const char* unidade;      // stored unit type: "U" units, "P" weight
    int expedido;             // the item's shipped flag
    double quantidade, quantidade_expedido, quantidade_peso, peso_medio, unitario;
    double itens, peso, total;  // QUANTIDADE_ITEM, PESO_ITEM, VALOR_TOTAL
    double fator;               // QUANTIDADE_ITEM_FATOR: the places in the mix
};

const std::vector<CasoItem> kItens = {
    {"kilogram product by the unit, at the stock's average weight", 1, "U", 0, 3, 0, 0, 1.2, 10, 3, 3.6, 36, 3},
    {"other product by the unit", 2, "U", 0, 2, 0, 0, 0, 7.5, 2, 24, 15, 2},
    {"by weight: units rounded from the net weight", 1, "P", 0, 10.5, 0, 0, 0, 4, 11, 10.5, 42, 11},
    {"by weight, under one unit", 2, "P", 0, 5, 0, 0, 0, 1, 1, 5, 5, 1},
    {"weight unit KG by the unit, shipped: the weighed quantity", 3, "U", 1, 4, 5, 5.25, 0, 10, 5, 5.25, 52.5, 5},
    {"by weight, shipped but not weighed: as ordered", 2, "P", 1, 8, 0, 0, 0, 3, 8, 8, 24, 8},
};

class GradeItensDb : public DetalhePedidoDb {
protected:
    void SetUp() override {
        DetalhePedidoDb::SetUp();
        Executa(kProdutos);
        int chave = 1;
        for (const CasoItem& c : kItens) {
            const auto n = [](double v) { return std::to_string(v); };
            Executa("INSERT INTO zavro_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto, "
                    "tipo_unidade_medida, expedido, quantidade, quantidade_original, quantidade_expedido, "
                    "quantidade_peso, peso_medio_estoque, valor_unitario) VALUES (" +
                    std::to_string(chave++) + ", 501, " + std::to_string(c.produto) + ", '" + c.unidade + "', " +
                    std::to_string(c.expedido) + ", " + n(c.quantidade) + ", " + n(c.quantidade) + ", " +
                    n(c.quantidade_expedido) + ", " + n(c.quantidade_peso) + ", " +
                    (c.peso_medio == 0 ? std::string("NULL") : n(c.peso_medio)) + ", " + n(c.unitario) + ")");
        }
    }

    // The footer's text under a column of the grid.
    static std::string Rodape(TF_DigitacaoPedidoDetalhe& f, const std::string& campo) {
        const grid::TableView& v = *f.cxGridItensDBTV;
        for (std::size_t i = 0; i < v.footer_summaries.size(); ++i)
            if (v.footer_summaries[i].column_name == "cxGridItensDBTV" + campo) return v.footer_text(static_cast<int>(i));
        return "<no sum>";
    }
};

TEST_F(GradeItensDb, EachItemAsShippedOrAsOrderedAndTheFooterSums) {
    Entra();
    ScriptedUser user;
    Abre(user);
    AbreDetalhe(user, false, [&](TF_DigitacaoPedidoDetalhe& f) {
        data::TQuery& itens = f.Q_Item_Pedido;
        ASSERT_EQ(itens.RecordCount(), static_cast<int>(kItens.size()));
        int chave = 1;
        for (const CasoItem& c : kItens) {
            SCOPED_TRACE(c.caso);
            ASSERT_TRUE(itens.Locate("SEQUENCIAL_ITEM_PEDIDO", chave++));
            EXPECT_DOUBLE_EQ(itens.FieldByName("QUANTIDADE_ITEM").AsFloat(), c.itens);
            EXPECT_DOUBLE_EQ(itens.FieldByName("PESO_ITEM").AsFloat(), c.peso);
            EXPECT_DOUBLE_EQ(itens.FieldByName("VALOR_TOTAL").AsFloat(), c.total);
            EXPECT_DOUBLE_EQ(itens.FieldByName("QUANTIDADE_ITEM_FATOR").AsFloat(), c.fator);
        }
        EXPECT_DOUBLE_EQ(itens.FieldByName("TOTAL_QUANTIDADE_ITEM").AsFloat(), 30);
        EXPECT_TRUE(f.cxGridItensDBTV->options.footer);
        EXPECT_EQ(Rodape(f, "QUANTIDADE_ITEM"), "30");
        EXPECT_EQ(Rodape(f, "PESO_ITEM"), "56,350");
        EXPECT_EQ(Rodape(f, "VALOR_TOTAL"), "174,50");
        EXPECT_EQ(Rodape(f, "QUANTIDADE_ORIGINAL"), "32,500");
        EXPECT_NE(pedidos::ColunaItem(f, "QUANTIDADE_ITEM_FATOR"), nullptr);
        EXPECT_EQ(Rodape(f, "QUANTIDADE_ITEM_FATOR"), "30");
        SaiSemGravar(user, f, false);
    });
}

// An item counts in its table's mix by the units the order list counts it
// by: 100 kg at an average of 12 kg a unit are 8 units, and with 5 units of
// another product the order counts 13 in the detail as in the list.
TEST_F(GradeItensDb, TheDetailCountsTheItemsAsTheOrderListDoes) {
    Executa("DELETE FROM zavro_ven.item_pedido;"
            "UPDATE zavro_ven.pedido SET quantidade_prevista = 20 WHERE sequencial_pedido = 501;"
            "INSERT INTO zavro_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto, "
            "tipo_unidade_medida, expedido, quantidade, quantidade_original, peso_medio_estoque, valor_unitario) "
            "VALUES (1, 501, 1, 'P', 0, 100, 100, 12, 2), (2, 501, 2, 'U', 0, 5, 5, NULL, 10)");
    Entra();
    ScriptedUser user;
    Abre(user);
    ASSERT_TRUE(lista->MainTable.Locate("SEQUENCIAL_PEDIDO", 501));
    const double restante_da_lista = lista->MainTable.FieldByName("RESTANTE_MIX_PRODUTO").AsFloat();
    EXPECT_DOUBLE_EQ(restante_da_lista, 7) << "20 predicted less 8 + 5";
    AbreDetalhe(user, false, [&](TF_DigitacaoPedidoDetalhe& f) {
        data::TQuery& itens = f.Q_Item_Pedido;
        EXPECT_DOUBLE_EQ(itens.FieldByName("TOTAL_QUANTIDADE_ITEM").AsFloat(), 13);
        EXPECT_DOUBLE_EQ(20 - itens.FieldByName("TOTAL_QUANTIDADE_ITEM").AsFloat(), restante_da_lista);
        ASSERT_TRUE(itens.Locate("SEQUENCIAL_ITEM_PEDIDO", 1));
        EXPECT_DOUBLE_EQ(itens.FieldByName("QUANTIDADE_ITEM_FATOR").AsFloat(), 8);
        SaiSemGravar(user, f, false);
    });
}

// A cancelled item is listed in red and counts in none of the detail's
// totals: neither the order's value, nor its mix quantity, nor its weight.
TEST_F(GradeItensDb, ACancelledItemIsDrawnRedAndCountsInNoTotal) {
    Executa("DELETE FROM zavro_ven.item_pedido;"
            "INSERT INTO zavro_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto, "
            "tipo_unidade_medida, expedido, quantidade, quantidade_original, valor_unitario, rotulo) "
            "VALUES (1, 501, 1, 'P', 0, 100, 100, 2, NULL), (2, 501, 3, 'U', 0, 7, 7, 10, 'CANCELADO'), "
            "(3, 501, 3, 'U', 0, 2, 2, 10, 'OUTRO')");
    Entra();
    ScriptedUser user;
    Abre(user);
    AbreDetalhe(user, false, [&](TF_DigitacaoPedidoDetalhe& f) {
        data::TQuery& itens = f.Q_Item_Pedido;
        ASSERT_EQ(itens.RecordCount(), 3) << "the cancelled item is listed";
        EXPECT_DOUBLE_EQ(itens.FieldByName("TOTAL_QUANTIDADE_ITEM").AsFloat(), 102) << "100 + 2, not the 7";
        EXPECT_DOUBLE_EQ(itens.FieldByName("VALOR_TOTAL_GERAL_PEDIDO").AsFloat(), 250) << "200 + 50, not the 175";
        ASSERT_TRUE(f.Q_Peso.Active());
        EXPECT_DOUBLE_EQ(f.Q_Peso.FieldByName("PESO_BRUTO").AsFloat(), 105) << "100 kg + 2 × 2.5 kg, not the 7";

        ASSERT_TRUE(itens.Locate("SEQUENCIAL_ITEM_PEDIDO", 1));
        grid::TableView& v = *f.cxGridItensDBTV;
        grid::Column* descricao = pedidos::ColunaItem(f, "NOME");
        ASSERT_NE(descricao, nullptr);
        int vistos = 0;
        for (int r = 0; r < v.row_count(); ++r) {
            if (v.row_selected(r)) continue;
            const std::string item = rtl::VarToStr(v.value(v.row(r).record_index, "SEQUENCIAL_ITEM_PEDIDO"));
            SCOPED_TRACE(item);
            EXPECT_EQ(v.cell_appearance(r, *descricao).text == grid::colors::Red, item == "2");
            ++vistos;
        }
        EXPECT_EQ(vistos, 2);
        SaiSemGravar(user, f, false);
    });
}

// The value takes the quantity to 3 decimals only for a company of country
// 5860 whose items are read for the configuration's foreign currency.
TEST_F(GradeItensDb, TheForeignCurrencyValueTakesTheQuantityToThreeDecimals) {
    Executa("DELETE FROM zavro_ven.item_pedido; "
            "INSERT INTO zavro_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto, "
            "tipo_unidade_medida, expedido, quantidade, valor_unitario) VALUES (1, 501, 2, 'U', 0, 2.0004, 1000); "
            "UPDATE zavro.config_zavro SET codigo_pais_empresa = 5860, moeda_estrangeira1 = 7");
    struct Caso {
        double indice;
        double total;
    };
    Entra();
    ScriptedUser user;
    Abre(user);
    AbreDetalhe(user, false, [&](TF_DigitacaoPedidoDetalhe& f) {
        for (const Caso& c : std::vector<Caso>{{7, 2000}, {8, 2000.4}}) {
            SCOPED_TRACE(c.indice);
            f.Q_Item_Pedido.Close();
            f.Q_Item_Pedido.ParamByName("V_INDICE_DOLAR").AsFloat(c.indice);
            f.Q_Item_Pedido.Open();
            EXPECT_DOUBLE_EQ(f.Q_Item_Pedido.FieldByName("VALOR_TOTAL").AsFloat(), c.total);
        }
        SaiSemGravar(user, f, false);
    });
}

}  // namespace

namespace {

// The "Nº Itens" cells explain themselves: the hint shows over them, stays
// put along one row, follows the mouse to another row and goes away over
// any other cell or when the mouse leaves the grid.
TEST_F(GradeItensDb, TheNumberOfItemsCellsCarryTheirHint) {
    Entra();
    ScriptedUser user;
    Abre(user);
    AbreDetalhe(user, false, [&](TF_DigitacaoPedidoDetalhe& f) {
        grid::TableView& v = *f.cxGridItensDBTV;
        grid::Column* itens = pedidos::ColunaItem(f, "QUANTIDADE_ITEM_FATOR");
        grid::Column* peso = pedidos::ColunaItem(f, "PESO_ITEM");
        const auto move = [&](int linha, grid::Column* coluna, int x, int y) {
            f.cxGridItens->UserMouseMove(v, {linha, coluna, x, y});
        };
        const auto dica = [&]() { return f.cxHintStyleController1->Shown(); };
        const std::string texto = "Base de calculo para variação de preços por unidade vendida";

        move(0, itens, 10, 20);
        ASSERT_TRUE(dica());
        EXPECT_EQ(dica()->text, texto);
        move(0, itens, 30, 22);
        EXPECT_EQ(dica()->x, 10) << "along one row the hint stays where it first showed";
        move(1, itens, 12, 40);
        ASSERT_TRUE(dica());
        EXPECT_EQ(dica()->y, 40) << "another row shows it again under the mouse";
        move(1, peso, 90, 40);
        EXPECT_FALSE(dica()) << "another column";
        move(1, itens, 12, 41);
        EXPECT_TRUE(dica()) << "back on the same row after leaving the column shows it again";
        move(-1, nullptr, 12, 300);
        EXPECT_FALSE(dica()) << "below the rows";
        move(2, itens, 12, 60);
        f.cxGridItens->UserMouseLeave(v);
        EXPECT_FALSE(dica()) << "the mouse left the grid";
        SaiSemGravar(user, f, false);
    });
}

}  // namespace
