// The item grid's minimum prices from the server's price rule, and the
// price-table lookup statement of the customer or of the representative.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "detalhe_pedido_fixture.hpp"
#include "platform/data/field.hpp"
#include "platform/grid/table_view.hpp"
#include "sales/order_detail/desenho_itens_pedido.hpp"
#include "sales/order_detail/grade_itens_pedido.hpp"

namespace {

using detalhepedido::DetalhePedidoDb;
using forms::testing::ScriptedUser;
using pedidos::TF_DigitacaoPedidoDetalhe;

// Table 1 lists products 1 (10; its allowed 10% off is no minimum), 2 (1500) and 3 (by
// quantity steps under table 2); item 3 has no table and takes the order's.
constexpr const char* kPrecos = R"SQL(
INSERT INTO zavro_ven.produto (sequencial_produto, codigo_produto, descricao, codigo_unidade_medida, peso_liquido)
VALUES (2, 'P2', 'DOIS', 'KG', 1), (3, 'P3', 'TRES', 'KG', 1);
INSERT INTO zavro_ven.tabela_preco (sequencial_tabela_preco, numero_tabela, descricao, variacao_unidade_vendida)
VALUES (2, 2, 'FAIXAS', 1);
INSERT INTO zavro_ven.item_preco (sequencial_tabela_preco, sequencial_produto, preco, desconto, permite_desconto,
                                  faixa1, faixa2, vlr_desconto_faixa, vlr_desconto_faixa2)
VALUES (1, 1, 10, 10, 1, NULL, NULL, NULL, NULL), (1, 2, 1500, 0, 0, NULL, NULL, NULL, NULL),
       (2, 3, 50, 0, 0, 5, NULL, -1, -3);
INSERT INTO zavro_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto,
    tipo_unidade_medida, expedido, quantidade, quantidade_original, valor_unitario, sequencial_tabela_preco)
VALUES (1, 501, 1, 'U', 0, 3, 3, 8, 1), (2, 501, 2, 'U', 0, 2, 2, 1400, NULL), (3, 501, 3, 'U', 0, 4, 4, 50, 2);
)SQL";

// Adds products, prices and three items to the base fixture's order 501. The tests read prices as
// the text the grid displays, so the decimal comma, the thousands point and the four decimals are
// part of what they compare.
class RegraPrecoPedidoDb : public DetalhePedidoDb {
protected:
    // The base set-up must run first: the inserted rows refer to order 501, product 1 and price
    // table 1, which kPrecos does not create itself.
    void SetUp() override {
        DetalhePedidoDb::SetUp();
        Executa(kPrecos);
    }

    // Looks the row up by the item's key rather than by position, so the grid's sorting does not
    // matter. An item that is not in the grid gives a text no price can have.
    static std::string Minimo(TF_DigitacaoPedidoDetalhe& f, int item) {
        grid::TableView& v = *f.cxGridItensDBTV;
        for (int r = 0; r < v.record_count(); ++r)
            if (v.value(r, "SEQUENCIAL_ITEM_PEDIDO").as_float() == item)
                return v.display_text(r, *pedidos::ColunaItem(f, "PRECO_MINIMO"));
        return "<no row>";
    }
    // Same search as Minimo over the unit price column, giving the other text that
    // UnitarioAbaixoDoMinimo compares.
    static std::string Unitario(TF_DigitacaoPedidoDetalhe& f, int item) {
        grid::TableView& v = *f.cxGridItensDBTV;
        for (int r = 0; r < v.record_count(); ++r)
            if (v.value(r, "SEQUENCIAL_ITEM_PEDIDO").as_float() == item)
                return v.display_text(r, *pedidos::ColunaItem(f, "VALOR_UNITARIO"));
        return "<no row>";
    }
};

TEST_F(RegraPrecoPedidoDb, EachRowShowsItsMinimumPriceAndTheBelowMinimumOnesAreMarked) {
    struct Caso {
        int item;
        const char* minimo;
        bool abaixo;
    };
    Entra();
    ScriptedUser user;
    Abre(user);
    AbreDetalhe(user, false, [&](TF_DigitacaoPedidoDetalhe& f) {
        ASSERT_EQ(f.Q_Item_Pedido.RecordCount(), 3);
        // Item 1 costs 8 against a minimum of 10, and item 2 costs 1400 against the 1500 of the
        // order's table. Item 3 has quantity 4, within the first step of 5, so its minimum is 50 -
        // 1 = 49 and its price of 50 is not below it.
        for (const Caso& c : std::vector<Caso>{{1, "10,0000", true}, {2, "1.500,0000", true}, {3, "49,0000", false}}) {
            SCOPED_TRACE(c.item);
            EXPECT_EQ(Minimo(f, c.item), c.minimo);
            // The comparison may give no answer, which counts here as not below the minimum.
            EXPECT_EQ(pedidos::UnitarioAbaixoDoMinimo(Unitario(f, c.item), Minimo(f, c.item)).value_or(false),
                      c.abaixo);
        }
        // Filling in the minimum prices must not leave the item dataset in an editing state, or
        // merely looking at an order would count as changing it.
        EXPECT_EQ(f.Q_Item_Pedido.State(), data::DataSetState::Browse);
        SaiSemGravar(user, f, false);
    });
}

TEST_F(RegraPrecoPedidoDb, AClosedOrderGetsNoMinimumPrices) {
    // The order is closed before the screen opens, because the prices are worked out during the
    // opening.
    Executa("UPDATE zavro_ven.pedido SET fechado = 1 WHERE sequencial_pedido = 501");
    Entra();
    ScriptedUser user;
    Abre(user);
    AbreDetalhe(user, false, [&](TF_DigitacaoPedidoDetalhe& f) {
        // The price query is not even opened for a closed order, so item 1 can't show the 10,0000
        // it has in an open one.
        EXPECT_FALSE(f.Q_PPL_TABELA_PRECO.Active());
        EXPECT_NE(Minimo(f, 1), "10,0000");
        SaiSemGravar(user, f, false);
    });
}

TEST_F(RegraPrecoPedidoDb, TheLookupListsTheCustomersOwnTablesElseTheRepresentativesUncancelledOnes) {
    Entra();
    ScriptedUser user;
    Abre(user);
    AbreDetalhe(user, false, [&](TF_DigitacaoPedidoDetalhe& f) {
        // Existing tables get an explicit 0 because in SQL a null Cancelado does not satisfy "<>
        // 1" and would drop the table. Table 3 is given to representative 7 but cancelled, so only
        // that condition keeps it out.
        Executa("UPDATE zavro_ven.tabela_preco SET cancelado = 0; "
                "INSERT INTO zavro_ven.tabela_preco (sequencial_tabela_preco, numero_tabela, descricao, cancelado) "
                "VALUES (3, 3, 'CANCELADA', 1); "
                "INSERT INTO zavro_ven.tabela_preco_representante (sequencial_tabela_preco, codigo_representante) "
                "VALUES (3, 7)");
        const std::string representante = f.alimentaSqlTabelaPreco("L");
        EXPECT_NE(representante.find("TR.Codigo_Representante = 7 AND T.Cancelado <> 1"), std::string::npos);
        // The statement is run as a subquery, so its quoted column title has to be used exactly as
        // written. Table 2 is not cancelled either, yet it is not listed for this representative.
        EXPECT_EQ(Coluna("SELECT \"Número\" FROM (" + representante + ") x ORDER BY 1"),
                  std::vector<std::string>{"1"});
        // As soon as customer 300 has tables of its own, they replace the representative's list:
        // table 2 now appears as well.
        Executa("INSERT INTO zavro_fin.cliente_tabela_preco (codigo_cliente, sequencial_tabela_preco) "
                "VALUES (300, 1), (300, 2)");
        const std::string cliente = f.alimentaSqlTabelaPreco("L");
        EXPECT_NE(cliente.find("C.CODIGO_CLIENTE = CAST(300 AS NUMERIC)"), std::string::npos);
        // The "P" form keeps the plain column name numero_tabela, where "L" gives the column a
        // title.
        EXPECT_EQ(Coluna("SELECT numero_tabela FROM (" + f.alimentaSqlTabelaPreco("P") + ") x ORDER BY 1"),
                  (std::vector<std::string>{"1", "2"}));
        SaiSemGravar(user, f, false);
    });
}

// With mix quantities the rule is asked for the larger of the order's planned
// quantity and the items' total: 10 over 4 takes item 3 to its second step.
TEST_F(RegraPrecoPedidoDb, InMixModeTheMinimumIsForTheLargerOfPlannedAndTotalQuantity) {
    // Moves the end of the second step to 1000, so that a quantity of 10 lies past the first limit
    // of 5 and inside the second step.
    Executa("UPDATE zavro_ven.item_preco SET faixa2 = 1000, vlr_desconto_faixa2 = -3 WHERE sequencial_produto = 3; "
            "UPDATE zavro_ven.pedido SET quantidade_prevista = 10 WHERE sequencial_pedido = 501");
    Entra();
    ScriptedUser user;
    Abre(user);
    AbreDetalhe(user, false, [&](TF_DigitacaoPedidoDetalhe& f) {
        // Outside mix mode the planned 10 is ignored: item 3 is still priced for its own 4, giving
        // 49.
        EXPECT_EQ(Minimo(f, 3), "49,0000");
        lista->vExibirQtdeNegociadaMixProduto = true;
        // Switching the mode does not refresh the grid by itself, so the prices are asked for
        // again. The second step now applies and gives 50 - 3 = 47.
        f.AtualizaPrecoMinimoItens();
        EXPECT_EQ(Minimo(f, 3), "47,0000");
        lista->vExibirQtdeNegociadaMixProduto = false;
        SaiSemGravar(user, f, false);
    });
}

// Prices are held to the price table unless the company turns that off: a
// configuration that says nothing holds them, any value but 1 frees them.
TEST_F(RegraPrecoPedidoDb, PricesAreHeldToThePriceTableUnlessTheCompanyTurnsItOff) {
    // The value is SQL text put in without quotes, which lets NULL be written as a real null.
    struct Caso {
        const char* valor;
        bool usa;
    };
    Entra();
    ScriptedUser user;
    Abre(user);
    AbreDetalhe(user, false, [&](TF_DigitacaoPedidoDetalhe& f) {
        EXPECT_TRUE(f.ValidaTabelaPreco()) << "the company's configuration as made, the switch untouched";
        // Of the values written here only 1 holds the prices, and an explicit null frees them just
        // as 0 and 2 do. The screen stays open throughout, so each call has to read the
        // configuration again.
        for (const Caso& c : std::vector<Caso>{{"0", false}, {"NULL", false}, {"2", false}, {"1", true}}) {
            SCOPED_TRACE(c.valor);
            Executa(std::string("UPDATE zavro.config_zavro SET utiliza_tabela_preco = ") + c.valor);
            EXPECT_EQ(f.ValidaTabelaPreco(), c.usa);
        }
        SaiSemGravar(user, f, false);
    });
}

// Only a company of country 5860 reads the index of the order's price table.
TEST_F(RegraPrecoPedidoDb, TheDollarIndexComesFromTheOrdersPriceTableOnlyForCountry5860) {
    Executa("INSERT INTO zavro_fin.indice (codigo_indice, descricao) VALUES (7, 'DOLAR'); "
            "UPDATE zavro_ven.tabela_preco SET codigo_indice = 7, codigo_empresa = 1 WHERE sequencial_tabela_preco = 1");
    Entra();
    ScriptedUser user;
    Abre(user);
    AbreDetalhe(user, false, [&](TF_DigitacaoPedidoDetalhe& f) {
        // The starting 3 differs from the table's index 7 and from 0, so finding it unchanged
        // shows that the call left the value alone.
        f.vIndiceDolar = 3;
        f.ValidaIndiceDolar();
        EXPECT_DOUBLE_EQ(f.vIndiceDolar, 3);
        Executa("UPDATE zavro.config_zavro SET codigo_pais_empresa = 5860");
        f.ValidaIndiceDolar();
        EXPECT_DOUBLE_EQ(f.vIndiceDolar, 7);
        // A price table without an index gives 0 instead of keeping the 7 read before.
        Executa("UPDATE zavro_ven.tabela_preco SET codigo_indice = NULL");
        f.ValidaIndiceDolar();
        EXPECT_DOUBLE_EQ(f.vIndiceDolar, 0);
        SaiSemGravar(user, f, false);
    });
}

}  // namespace
