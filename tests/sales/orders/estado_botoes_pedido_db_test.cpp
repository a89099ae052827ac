// The buttons follow the rights as they are now: the rights query is read
// again on every focus change.
#include <gtest/gtest.h>

#include "lista_pedidos_fixture.hpp"
#include "sales/orders/estado_botoes_pedido.hpp"

namespace {

using listapedidos::ListaPedidosDb;
namespace sql = pedidos::sql_digitacao_pedido;

TEST_F(ListaPedidosDb, ButtonStatesReadTheRightsAgainForTheFocusedOrder) {
    ComoUsuario("A_B");
    data::TQuery main_table;
    pedidos::BuscaDigitacaoPedido(Marco()).Aplica(main_table, sql::MainTable());
    main_table.Open();
    data::TQuery permissao;
    permissao.SQL.SetText(sql::Q_VerificaPermissao());

    ASSERT_TRUE(main_table.Locate("SEQUENCIAL_PEDIDO", 101));
    EXPECT_EQ(pedidos::EstadoBotoesDoPedidoFocado(main_table, permissao), (pedidos::EstadoBotoesPedido{true, true, true}));

    // The right taken away meanwhile.
    testsupport::database().exec("UPDATE zavro_rh.funcionario SET cancelar_pedido = 0 WHERE username = 'A_B'");
    EXPECT_EQ(pedidos::EstadoBotoesDoPedidoFocado(main_table, permissao),
              (pedidos::EstadoBotoesPedido{true, false, true}));
}

}  // namespace
