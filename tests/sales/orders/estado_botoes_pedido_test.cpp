// The list's buttons for the focused order.
#include <gtest/gtest.h>

#include <vector>

#include "sales/orders/estado_botoes_pedido.hpp"

namespace {

using pedidos::CalculaEstadoBotoes;
using pedidos::EstadoBotoesPedido;
using pedidos::LinhaEstadoBotoes;

// Works on hand-built rows with no database; the rights query behind the bool is exercised in the
// database test.
TEST(EstadoBotoesPedido, FollowLoadListCancellationContractAndRight) {
    const rtl::Variant nulo = rtl::Variant::Null();
    struct Caso {
        const char* caso;
        // Filled by position below: load list, sent flag, the three cancellation marks, contract.
        // Reordering the struct's fields would silently change what the rows mean.
        LinhaEstadoBotoes linha;
        // Necessary but not sufficient: the cancelled rows pass true and still expect B_Cancela
        // false.
        bool podeCancelar;
        EstadoBotoesPedido esperado;  // carregamento, cancela, altera
    };
    // Loading is refused only when both load values agree: 55.0 with 1.0 gives false, while 55.0
    // with 0.0 or null, or null with 1.0, gives true. The last row combines cancellation with
    // contract 12.0, so all three buttons go off.
    const std::vector<Caso> casos = {
        {"open order, user may cancel", {nulo, nulo, "E", "E", "ABERTO", nulo}, true, {true, true, true}},
        {"open order, user may not cancel", {nulo, nulo, "E", "E", "ABERTO", nulo}, false, {true, false, true}},
        {"on a load list not sent", {55.0, 0.0, "A", "C", "EXPEDIDO", nulo}, true, {true, true, true}},
        {"on a load list whose sent flag is empty", {55.0, nulo, "A", "C", "EXPEDIDO", nulo}, true,
         {true, true, true}},
        {"on a load list already sent", {55.0, 1.0, "A", "C", "EXPEDIDO", nulo}, true, {false, true, true}},
        {"sent flag without a load list", {nulo, 1.0, "A", "C", "ABERTO", nulo}, true, {true, true, true}},
        {"cancelled", {nulo, nulo, "C", "CA", "CANCELADO", nulo}, true, {false, false, true}},
        {"cancelled on a load list", {56.0, 0.0, "C", "CA", "CANCELADO", nulo}, true, {false, false, true}},
        // Only all three marks make a cancelled order.
        {"situation C alone", {nulo, nulo, "C", "C", "ABERTO", nulo}, true, {true, true, true}},
        {"condition alone", {nulo, nulo, "A", "C", "CANCELADO", nulo}, true, {true, true, true}},
        {"from a contract", {nulo, nulo, "A", "C", "ABERTO", 12.0}, true, {true, true, false}},
        {"cancelled contract order", {nulo, nulo, "C", "CA", "CANCELADO", 12.0}, true, {false, false, false}},
    };
    for (const auto& c : casos) {
        // The checks below are shared by every row, so the trace tells which case failed.
        SCOPED_TRACE(c.caso);
        const EstadoBotoesPedido estado = CalculaEstadoBotoes(c.linha, c.podeCancelar);
        EXPECT_EQ(estado.B_Carregamento, c.esperado.B_Carregamento);
        EXPECT_EQ(estado.B_Cancela, c.esperado.B_Cancela);
        EXPECT_EQ(estado.B_Altera, c.esperado.B_Altera);
    }
}

}  // namespace
