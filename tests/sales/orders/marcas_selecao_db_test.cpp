// Marks never reach the order table: two orders marked, one of them changed
// by another session, a third saved through the cached header query; the two
// marked rows are left exactly as they are.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lista_pedidos_fixture.hpp"
#include "platform/data/transaction_scope.hpp"
#include "platform/data/update_sql.hpp"
#include "sales/orders/marcas_selecao.hpp"

namespace {

using listapedidos::ListaPedidosDb;
namespace sql = pedidos::sql_digitacao_pedido;

std::string Versao(int pedido) {
    const auto linhas = testsupport::database().column(
        "SELECT xmin::text || '|' || coalesce(obs_cont, '-') FROM zavro_ven.pedido WHERE sequencial_pedido = " +
        std::to_string(pedido));
    return linhas.empty() ? std::string("<no row>") : linhas.front();
}

TEST_F(ListaPedidosDb, SavingOneOrderNeverWritesTheMarkedOnes) {
    data::TDatabase& banco = ComoUsuario("LISTA_TODOS");
    data::TQuery main_table;
    data::TUpdateSQL upd_main_table;
    sql::PreparaMainTable(main_table, upd_main_table);
    pedidos::BuscaDigitacaoPedido(Marco()).Aplica(main_table, sql::MainTable());
    main_table.SetCachedUpdates(true);
    pedidos::MarcasSelecao marcas;
    main_table.Open();

    marcas.MarcaSelecao(1, {101, 102});
    EXPECT_FALSE(main_table.UpdatesPending());
    const std::string antes102 = Versao(102);

    // Another session changes order 101 after the list read it.
    testsupport::database().exec("UPDATE zavro_ven.pedido SET obs_cont = 'OUTRA SESSAO' WHERE sequencial_pedido = 101");
    const std::string depois101 = Versao(101);

    // Order 103 saved as the record editor saves: post, apply, commit.
    ASSERT_TRUE(main_table.Locate("SEQUENCIAL_PEDIDO", 103));
    main_table.Edit();
    main_table.FieldByName("OBS_CONT").AsString("SALVO");
    main_table.Post();
    {
        data::TransactionScope gravacao(banco);
        main_table.ApplyUpdates();
        gravacao.Commit();
    }
    main_table.CommitUpdates();

    EXPECT_EQ(Versao(101), depois101) << "the other session's change stays";
    EXPECT_EQ(Versao(102), antes102) << "not even rewritten with its own values";
    EXPECT_NE(Versao(103).find("|SALVO"), std::string::npos);
    EXPECT_EQ(marcas.QuantidadeSelecionados({101, 102, 103}), 2) << "the list still shows its marks";
}

}  // namespace
