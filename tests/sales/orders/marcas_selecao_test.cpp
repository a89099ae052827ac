// The print marks as the list's own set of order keys.
#include <gtest/gtest.h>

#include <vector>

#include "sales/orders/marcas_selecao.hpp"

namespace {

using Chaves = std::vector<double>;

TEST(MarcasSelecao, MarkAllNoneAndInvertActOnTheRowsTheGridHolds) {
    pedidos::MarcasSelecao marcas;
    // The grid, after a column filter, holds 101, 102 and 104; 103 is hidden.
    // Order 104 has two invoices and so two rows.
    const Chaves grade = {101, 102, 104, 104};
    marcas.Marca(103, true);
    marcas.Marca(102, true);
    EXPECT_EQ(marcas.QuantidadeSelecionados(grade), 1);

    marcas.InverteSelecao(grade);
    EXPECT_EQ(marcas.Imprime(101), 1);
    EXPECT_EQ(marcas.Imprime(102), 0);
    EXPECT_EQ(marcas.Imprime(104), 1);
    EXPECT_EQ(marcas.Imprime(103), 1) << "a row the grid does not hold keeps its mark";
    EXPECT_EQ(marcas.QuantidadeSelecionados(grade), 3);
    EXPECT_EQ(marcas.PedidosParaImprimir(grade, 102), (Chaves{101, 104, 104}));

    marcas.MarcaSelecao(0, grade);
    EXPECT_EQ(marcas.QuantidadeSelecionados(grade), 0);
    EXPECT_TRUE(marcas.Marcado(103));
    // Nothing marked in the grid: the focused order is printed.
    EXPECT_EQ(marcas.PedidosParaImprimir(grade, 102), (Chaves{102}));

    marcas.MarcaSelecao(1, grade);
    EXPECT_EQ(marcas.QuantidadeSelecionados(grade), 4);
    marcas.Marca(104, false);
    EXPECT_EQ(marcas.PedidosParaImprimir(grade, 104), (Chaves{101, 102}));

    marcas.Limpa();
    EXPECT_EQ(marcas.QuantidadeSelecionados(grade), 0);
    EXPECT_FALSE(marcas.Marcado(103));
}

}  // namespace
