// Server routines of the load list builder: the weight of an order's items
// and the moves of one order along its list's loading sequence.
#include "support/pg_test_env.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Seeds a few orders, calls the server's SQL routines and compares what they return or leave
// behind as text. The weight test reads a routine's result directly, while the sequence test calls
// the routines for their effect and reads the positions back through `Posicoes`.
auto& db() { return testsupport::database(); }

// Covers list 7 only, with `-` for an order without a position.
std::vector<std::string> Posicoes() {
    return db().column("SELECT sequencial_pedido || ':' || COALESCE(trim_scale(ordem_carregamento)::text, '-') "
                       "FROM zavro_ven.pedido WHERE sequencial_romaneio = 7 ORDER BY sequencial_pedido");
}

TEST(LoadListRoutines, WeightCountsKilosSoldByWeightAndTheNetWeightOfTheRest) {
    db().exec(R"SQL(
INSERT INTO zavro_ven.pedido (sequencial_pedido) VALUES (10);
INSERT INTO zavro_ven.produto (sequencial_produto, peso_liquido) VALUES (1, 2.5), (2, NULL);
INSERT INTO zavro_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto, tipo_unidade_medida,
                                   quantidade)
VALUES (1, 10, 1, 'P', 12), (2, 10, 1, 'U', 4), (3, 10, 2, 'C', 3), (4, 10, 1, 'U', NULL);
)SQL");
    // 12 kilos as sold plus 4 units of 2.5 make 22; the product without a net weight and the item
    // without a quantity add nothing.
    EXPECT_EQ(db().column("SELECT trim_scale(zavro_ven.calcula_peso_itens_pedido(10))::text")[0], "22");
    // An order without items weighs 0, not null.
    EXPECT_EQ(db().column("SELECT trim_scale(zavro_ven.calcula_peso_itens_pedido(11))::text")[0], "0");
}

// Each move starts from the positions the previous one left, so the steps can't be reordered. The
// seed has a gap at 3 and a tie at 4.
TEST(LoadListRoutines, AnOrderSwapsWithItsNeighbourAndStopsAtTheEnds) {
    db().exec(R"SQL(
INSERT INTO zavro_ven.pedido (sequencial_pedido, sequencial_romaneio, ordem_carregamento)
VALUES (1, 7, 1), (2, 7, 2), (3, 7, 4), (4, 7, 4), (5, 8, 3), (6, 7, NULL);
)SQL");
    const auto move = [](const char* rotina, int pedido) {
        db().exec(std::string("SELECT zavro_ven.pkg_pedido__") + rotina + "_ordem_carregamento(7, " +
                  std::to_string(pedido) + ")");
    };
    move("adianta", 1);
    EXPECT_EQ(Posicoes(), (std::vector<std::string>{"1:1", "2:2", "3:4", "4:4", "6:-"})) << "the first stays";
    move("adianta", 3);
    EXPECT_EQ(Posicoes(), (std::vector<std::string>{"1:1", "2:2", "3:3", "4:4", "6:-"}))
        << "two orders sharing a position: the moved one steps ahead";
    // A plain swap: order 2 goes from 2 to 3 and order 3 from 3 to 2.
    move("retarda", 2);
    EXPECT_EQ(Posicoes(), (std::vector<std::string>{"1:1", "2:3", "3:2", "4:4", "6:-"}));
    move("retarda", 4);
    move("retarda", 5);  // on another list
    move("adianta", 6);  // without a position
    EXPECT_EQ(Posicoes(), (std::vector<std::string>{"1:1", "2:3", "3:2", "4:4", "6:-"})) << "the last stays";
    // `Posicoes` doesn't show list 8, so order 5 is read on its own.
    EXPECT_EQ(db().column("SELECT ordem_carregamento::text FROM zavro_ven.pedido WHERE sequencial_pedido = 5")[0], "3");
}

}  // namespace
