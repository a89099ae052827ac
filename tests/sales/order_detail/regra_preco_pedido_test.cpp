// Whether the order header may still be saved before an item changes, the
// price-table lookup statements and the quantity a minimum price is asked for.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sales/order_detail/regra_preco_pedido.hpp"

namespace {

using pedidos::SituacaoCabecalho;

// Checks the header and price rules as plain functions, with no screen or database. One table
// describes order situations and whether the header may be saved in each; the other tests compare
// generated lookup statements, the quantity a minimum price is asked for and the rounding helpers.
// The inputs are built in the tests themselves, so a failure points to the rule and not to how the
// screen gathers its data.
struct CasoGravacao {
    const char* caso;
    SituacaoCabecalho s;
    bool grava;
};

TEST(RegraPrecoPedido, TheFirstTestThatAppliesDecidesWhetherTheHeaderMayBeSaved) {
    // Each situation names only the fields that matter and leaves the others at their defaults. An
    // open order of origin CA may be saved, so in the refused CA rows the extra field is what
    // decides. Two rows show an exception: BO lets a re-invoiced order through, and distributed
    // orders do so for a cancelled one.
    const std::vector<CasoGravacao> casos = {
        {"derived order", {.derivado = true, .origem = "CA"}, false},
        {"closed order", {.fechado = 1, .origem = "CA"}, false},
        {"invoiced order", {.situacao = "Faturado", .origem = "CA"}, false},
        {"re-invoiced outside the bulletin", {.refaturado = 1, .origem = "CA"}, false},
        {"re-invoiced in the bulletin", {.refaturado = 1, .origem = "BO"}, true},
        {"invoiced condition", {.condicao = "FATURADO", .origem = "CA"}, false},
        {"cancelled, nothing distributed", {.condicao = "CANCELADO", .origem = "CA"}, false},
        {"cancelled with distributed orders", {.condicao = "CANCELADO", .possui_distribuidos = true, .origem = "CA"},
         true},
        {"consultation", {.origem = "CO"}, false},
        {"open order entry, no seal", {.origem = "CA"}, true},
        {"open order entry, sealed", {.origem = "CA", .com_lacre = true}, false},
    };
    for (const CasoGravacao& c : casos) {
        SCOPED_TRACE(c.caso);
        EXPECT_EQ(pedidos::PodeGravarCabecalho(c.s), c.grava);
    }
}

TEST(RegraPrecoPedido, TheCustomerStatementIsUpperCasedWithTheCustomerCodeInPlace) {
    // The parameter is replaced in either letter case, and the code goes in without quotes.
    // Upper-casing also reaches the quoted title but changes only unaccented letters, hence
    // "DESCRIçãO".
    EXPECT_EQ(pedidos::SqlTabelasDoCliente("select t.descricao \"Descrição\" from x where c = :codigo_cliente "
                                           "or d = :CODIGO_CLIENTE",
                                           "300"),
              "SELECT T.DESCRICAO \"DESCRIçãO\" FROM X WHERE C = 300 OR D = 300");
}

TEST(RegraPrecoPedido, TheRepresentativeStatementLeavesOutCancelledTablesAndKeepsTheCompanysWhenDecentralised) {
    // An empty company code means no company condition at all, while "1" below adds one at the end
    // of the statement.
    const std::string l = pedidos::SqlTabelasDoRepresentante("L", "7", "");
    EXPECT_EQ(l.rfind("SELECT /*PRG#270*/ T.descricao \"Descrição\", T.Numero_Tabela \"Número\" FROM", 0), 0u);
    EXPECT_NE(l.find("TR.Codigo_Representante = 7 AND T.Cancelado <> 1"), std::string::npos);
    EXPECT_EQ(l.find("Codigo_Empresa"), std::string::npos);
    const std::string p = pedidos::SqlTabelasDoRepresentante("P", "7", "1");
    EXPECT_EQ(p.rfind("SELECT  T.descricao , T.numero_tabela, T.sequencial_tabela_preco", 0), 0u);
    EXPECT_TRUE(p.ends_with(" AND T.Cancelado <> 1 AND T.Codigo_Empresa = 1"));
}

TEST(RegraPrecoPedido, TheMinimumIsAskedForTheLargerOfPlannedAndMixQuantityInMixMode) {
    // In mix mode the larger of the first two quantities wins: 120 over 100, then 100 over 80.
    // Outside it both are ignored and the item's own 3 is used.
    EXPECT_DOUBLE_EQ(pedidos::QuantidadeDoMinimo(true, 100, 120, 3), 120);
    EXPECT_DOUBLE_EQ(pedidos::QuantidadeDoMinimo(true, 100, 80, 3), 100);
    EXPECT_DOUBLE_EQ(pedidos::QuantidadeDoMinimo(false, 100, 120, 3), 3);
}

struct CasoArredondamento {
    const char* caso;
    double obtido, esperado;
};

TEST(RegraPrecoPedido, RoundingTiesToEvenTruncationCutsAndTruncarRoundsPositivesHalfUp) {
    // 0.125 and 0.375 are exact in binary, so they are true ties and go to the even digit. 2.675
    // is stored slightly below its decimal value and rounds down. 1.005 is stored slightly below
    // too, yet Truncar must give 1.01, while a negative such as -1.239 is cut towards zero.
    const std::vector<CasoArredondamento> casos = {
        {"Arredonda(2, 0.125): tie to even", pedidos::Arredonda(2, 0.125), 0.12},
        {"Arredonda(2, 0.375): tie to even", pedidos::Arredonda(2, 0.375), 0.38},
        {"Arredonda(2, 2.675): just below the tie", pedidos::Arredonda(2, 2.675), 2.67},
        {"Arredonda(4, 1.23456789)", pedidos::Arredonda(4, 1.23456789), 1.2346},
        {"TruncaDecimais(4, 1.23456789)", pedidos::TruncaDecimais(4, 1.23456789), 1.2345},
        {"TruncaDecimais(4, -1.23456789)", pedidos::TruncaDecimais(4, -1.23456789), -1.2345},
        {"Truncar(1.005)", pedidos::Truncar(1.005), 1.01},
        {"Truncar(0.995)", pedidos::Truncar(0.995), 1.00},
        {"Truncar(1.234)", pedidos::Truncar(1.234), 1.23},
        {"Truncar(-1.239)", pedidos::Truncar(-1.239), -1.23},
    };
    for (const CasoArredondamento& c : casos) {
        SCOPED_TRACE(c.caso);
        // The tolerance only absorbs binary representation error; it is far smaller than the
        // 0.0001 of the finest rounding tested.
        EXPECT_NEAR(c.obtido, c.esperado, 1e-9);
    }
}

}  // namespace
