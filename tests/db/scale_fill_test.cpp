// The bench scale generator fills orders of a sound shape and appends on a
// second run.
#include "support/pg_test_env.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Reads the SQL script from the source tree and runs it on the test database, so that
// demo_scale_fill exists before a test calls it. The fatal assert leaves only this function, which
// must therefore return void.
void load_generator() {
    std::ifstream in(std::string(DOVR_SOURCE_DIR) + "/db/bench/scale_fill.sql");
    ASSERT_TRUE(in.good());
    std::stringstream sql;
    sql << in.rdbuf();
    testsupport::database().exec(sql.str());
}

std::string one(const std::string& sql) {
    const auto v = testsupport::database().column(sql);
    return v.empty() ? "<none>" : v.front();
}

TEST(ScaleFill, FillsOrdersWithItemsAndConsistentReferences) {
    load_generator();
    auto& db = testsupport::database();
    // 300 orders of 4 items each give the 1200 item rows checked below.
    db.exec("SELECT * FROM zavro.demo_scale_fill(300, 4, 50, 40, 1)");

    EXPECT_EQ(one("SELECT count(*) FROM zavro_ven.pedido"), "300");
    EXPECT_EQ(one("SELECT count(*) FROM zavro_ven.item_pedido"), "1200");
    // The totals alone would miss an empty order balanced by one with eight items.
    EXPECT_EQ(one("SELECT count(*) FROM zavro_ven.pedido p WHERE NOT EXISTS "
                  "(SELECT 1 FROM zavro_ven.item_pedido i WHERE i.sequencial_pedido = p.sequencial_pedido)"), "0");
    // A NULL customer code counts as an orphan too, since it joins to nothing.
    EXPECT_EQ(one("SELECT count(*) FROM zavro_ven.pedido p LEFT JOIN zavro_fin.cliente c USING (codigo_cliente) "
                  "WHERE c.codigo_cliente IS NULL"), "0");
    EXPECT_EQ(one("SELECT count(*) FROM zavro_ven.item_pedido i LEFT JOIN zavro_ven.produto p USING (sequencial_produto) "
                  "WHERE p.sequencial_produto IS NULL"), "0");
    // An upper bound only: the orders need not reach all 50 customers.
    EXPECT_EQ(one("SELECT count(DISTINCT codigo_cliente) <= 50 FROM zavro_ven.pedido"), "t");
    // Invoices exactly for the invoiced orders; several situations present.
    EXPECT_EQ(one("SELECT count(*) FROM zavro_ven.pedido p WHERE (p.situacao = 'F') <> EXISTS "
                  "(SELECT 1 FROM zavro_mat.nota_saida n WHERE n.sequencial_pedido = p.sequencial_pedido)"), "0");
    EXPECT_EQ(one("SELECT count(DISTINCT situacao) >= 3 FROM zavro_ven.pedido"), "t");
    EXPECT_EQ(one("SELECT min(data_emissao) >= localtimestamp(0) - interval '366 days' FROM zavro_ven.pedido"), "t");

    // The second run adds its 10 orders to the 300 but must reuse the 50 customers, not add
    // another 50.
    db.exec("SELECT * FROM zavro.demo_scale_fill(10, 4, 50, 40, 1)");
    EXPECT_EQ(one("SELECT count(*) FROM zavro_ven.pedido"), "310");
    EXPECT_EQ(one("SELECT count(*) FROM zavro_fin.cliente"), "50");
    EXPECT_EQ(one("SELECT nextval('zavro_ven.sq_pedido') > max(sequencial_pedido) FROM zavro_ven.pedido"), "t");
}

}  // namespace
