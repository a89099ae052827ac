// The stock routines over the small plant of the stock query's tests: what is
// in stock, produced today, reserved, blocked and available per product and
// company; the average weight of a volume; what an item shipped; and the
// automatic stock update, which must leave every figure as it was.
#include "support/pg_test_env.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

class RotinasEstoque : public ::testing::Test {
protected:
    void SetUp() override {
        std::ifstream in(std::string(DOVR_SOURCE_DIR) + "/tests/stock_query/fixture.sql");
        ASSERT_TRUE(in.good());
        std::stringstream sql;
        sql << in.rdbuf();
        testsupport::database().exec(sql.str());
    }
    static std::vector<std::string> linhas(const std::string& sql) { return testsupport::database().column(sql); }
};

// The figures of a call, one text per product and company:
// product company | stock | day | reserved | blocked | available with the day | available
std::string Figuras(const std::string& chamada) {
    return "SELECT concat_ws(' | ', sequencial_produto || ' ' || codigo_empresa,"
           " trim_scale(quantidade_estoque) || ' ' || trim_scale(peso_estoque),"
           " trim_scale(quantidade_dia) || ' ' || trim_scale(peso_dia),"
           " trim_scale(quantidade_reservada_produto) || ' ' || trim_scale(peso_reservado_produto),"
           " trim_scale(quantidade_bloqueada) || ' ' || trim_scale(peso_bloqueado),"
           " trim_scale(qtde_disponivel_producao) || ' ' || trim_scale(peso_disponivel_producao),"
           " trim_scale(quantidade_disponivel) || ' ' || trim_scale(peso_disponivel))"
           "  FROM " + chamada + " ORDER BY sequencial_produto, codigo_empresa";
}

TEST_F(RotinasEstoque, AvailableStockPerProductAndCompany) {
    const std::string hoje = "date_trunc('day', localtimestamp(0))";
    struct Caso { const char* caso; std::string chamada; std::vector<std::string> linhas; };
    const Caso casos[] = {
        // 1001: today's balance of two lots (120 / 2410) plus an entry and an exit after it; the
        // entry before the balance counts only as the day's production, tomorrow's not at all;
        // orders 1 and 12 reserve, order 2 is due later and order 4 is cancelled.
        // 1002: yesterday's balance of weight only and an entry of weight today; order 3
        // reserves weight without volumes.
        {"a material of two products, reservations due in 30 days",
         "zavro_mat.pkg_saldo_estoque__ppl_saldo_disponivel_vendas(101, " + hoje + ", " + hoje + " + interval '30 days')",
         {"1001 1 | 116 2330 | 14 280 | 16 315 | 2 41 | 98 1974 | 84 1694",
          "1002 1 | 0 355.5 | 0 55.5 | 0 4 | 0 0 | 0 351.5 | 0 296"}},
        {"reservations due up to today",
         "zavro_mat.pkg_saldo_estoque__ppl_saldo_disponivel_vendas(101, " + hoje + ", " + hoje + ")",
         {"1001 1 | 116 2330 | 14 280 | 0 0 | 2 41 | 114 2289 | 100 2009",
          "1002 1 | 0 355.5 | 0 55.5 | 0 4 | 0 0 | 0 351.5 | 0 296"}},
        // no balance at all: every movement counts
        {"a product without balance",
         "zavro_mat.pkg_saldo_estoque__ppl_saldo_disponivel_vendas(102, " + hoje + ", " + hoje + ")",
         {"1003 2 | 25 450 | 0 0 | 8 145.6 | 0 0 | 17 304.4 | 17 304.4"}},
        // the balance of two days ago, blocked stock, an exit since
        {"a balance of another day", "zavro_mat.pkg_saldo_estoque__ppl_saldo_disponivel_vendas(103, " + hoje + ", NULL)",
         {"1004 1 | 36 432 | 0 0 | 0 0 | 5 60 | 31 372 | 31 372"}},
        {"one company and warehouse",
         "zavro_mat.pkg_saldo_estoque__ppl_saldo_disponivel(1, 11, 101, " + hoje + " + interval '10 hours')",
         {"1001 1 | 116 2330 | 14 280 | 0 0 | 2 41 | 114 2289 | 100 2009",
          "1002 1 | 0 355.5 | 0 55.5 | 0 4 | 0 0 | 0 351.5 | 0 296"}},
        {"another warehouse of the company", "zavro_mat.pkg_saldo_estoque__ppl_saldo_disponivel(1, 12, 101, " + hoje + ")",
         {}},
        {"another company", "zavro_mat.pkg_saldo_estoque__ppl_saldo_disponivel(1, 0, 102, " + hoje + ")", {}},
        {"every warehouse of the company", "zavro_mat.pkg_saldo_estoque__ppl_saldo_disponivel(2, 0, 102, " + hoje + ")",
         {"1003 2 | 25 450 | 0 0 | 8 145.6 | 0 0 | 17 304.4 | 17 304.4"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        EXPECT_EQ(linhas(Figuras(c.chamada)), c.linhas);
    }
}

TEST_F(RotinasEstoque, AverageWeightAndShippedFigures) {
    struct Caso { const char* caso; const char* chamada; const char* valor; };
    const Caso casos[] = {
        {"stock weight over stock volumes", "zavro_ven.pkg_item_pedido__peso_medio(1003, 2, NULL, 21)", "18"},
        {"to three decimals", "zavro_ven.pkg_item_pedido__peso_medio(1001, 1, localtimestamp(0), 11)", "20.086"},
        {"every warehouse of the company", "zavro_ven.pkg_item_pedido__peso_medio(1004, 1, NULL, 0)", "12"},
        {"stock of weight only: the net weight", "zavro_ven.pkg_item_pedido__peso_medio(1002, 1, NULL, 11)", "1"},
        {"no stock: the registered average", "zavro_ven.pkg_item_pedido__peso_medio(1005, 1, NULL, 11)", "6"},
        {"volumes of the lots read", "zavro_ven.pkg_item_pedido__volumetotalexpedido(50, 'U')", "3"},
        {"weight of the lots read", "zavro_ven.pkg_item_pedido__volumetotalexpedido(50, 'P')", "55.1"},
        {"an item without lots read", "zavro_ven.pkg_item_pedido__volumetotalexpedido(51, 'U')", "<null>"},
        {"another kind", "zavro_ven.pkg_item_pedido__volumetotalexpedido(50, 'X')", "<null>"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        EXPECT_EQ(linhas(std::string("SELECT coalesce(trim_scale(") + c.chamada + ")::text, '<null>')"),
                  std::vector<std::string>{c.valor});
    }
}

TEST_F(RotinasEstoque, TheAutomaticStockUpdateKeepsEveryFigure) {
    const std::string todas =
        "(SELECT s.* FROM zavro_mat.material m CROSS JOIN LATERAL "
        "zavro_mat.pkg_saldo_estoque__ppl_saldo_disponivel_vendas(m.codigo_material, date_trunc('day', localtimestamp(0)),"
        " date_trunc('day', localtimestamp(0)) + interval '30 days') s) t";
    const auto antes = linhas(Figuras(todas));
    ASSERT_EQ(antes.size(), 5u);
    // at least 1004 (an exit after its balance) and 1003 (never balanced), whatever the hour
    EXPECT_EQ(linhas("SELECT zavro_pcp.pkg_conta_corrente_lote__atualiza_estoque_automatico() >= 2"),
              std::vector<std::string>{"t"});
    EXPECT_EQ(linhas(Figuras(todas)), antes);
    EXPECT_EQ(linhas("SELECT zavro_pcp.pkg_conta_corrente_lote__atualiza_estoque_automatico()"),
              std::vector<std::string>{"0"});
}

}  // namespace
