// The facts the cancellation reads: live outbound invoices, the
// return-bulletin link and the route-planner link of an order.
#include <gtest/gtest.h>

#include <optional>

#include "acoes_lista_fixture.hpp"
#include "platform/data/query.hpp"
#include "sales/orders/cancelamento_pedido_regras.hpp"

namespace {

using acoeslista::AcoesListaDb;
using pedidos::TRetornoPedido;

// Three orders cover the outcomes: 10 has only cancelled invoices and another company's
// route-planner link, 11 has every kind of link, and 12 has no rows at all.
TEST_F(AcoesListaDb, CancellationReadsInvoicesBulletinAndRoutePlanner) {
    Executa(R"SQL(
INSERT INTO zavro_mat.nota_saida (sequencial_nota_saida, sequencial_pedido, situacao) VALUES
  (1, 10, 'C'), (2, 10, 'C'), (3, 11, 'C'), (4, 11, 'I'), (5, 11, 'G');
INSERT INTO zavro_ven.boletim_pedido_refaturado (id_boletim_pedido_refaturado, sequencial_pedido,
                                                 id_boletim_ocorrencia_dev) VALUES (1, 11, 4321);
INSERT INTO zavro_ven.retorno_roteirizador_pedido (id_retorno_roteirizador_pedido, codigo_empresa,
                                                   id_retorno_roteirizador, sequencial_pedido) VALUES
  (77, 1, 31, 11), (78, 2, 32, 10);
)SQL");
    data::TDatabase& banco = ComoUsuario();

    // The sources are bound to one order here and read through the two calls below. A missing
    // bulletin is an empty optional, not zero.
    const pedidos::FontesCancelamento soCanceladas = pedidos::FontesCancelamentoDoBanco(banco, 10);
    EXPECT_EQ(soCanceladas.notasSaida(), 0);
    EXPECT_EQ(soCanceladas.boletim(), std::nullopt);
    const pedidos::FontesCancelamento vinculado = pedidos::FontesCancelamentoDoBanco(banco, 11);
    EXPECT_EQ(vinculado.notasSaida(), 2);
    EXPECT_EQ(vinculado.boletim(), 4321);

    // The pair holds the route-planner return first and its order row second, so row (77, 1, 31,
    // 11) comes back as {31, 77}.
    EXPECT_EQ(pedidos::verificaPedidoTemRoteirizador(banco, 1, 11), (TRetornoPedido{31, 77}));
    EXPECT_EQ(pedidos::verificaPedidoTemRoteirizador(banco, 1, 10), TRetornoPedido{}) << "another company's link";
    EXPECT_EQ(pedidos::verificaPedidoTemRoteirizador(banco, 1, 12), TRetornoPedido{});

    // The statement texts the list keeps as its queries.
    data::TQuery notas(banco);
    // The same count is read through the raw statement, which fixes its parameter and column names
    // as well as its result.
    notas.SQL.SetText(pedidos::Q_Nota_Saida());
    notas.ParamByName("SEQUENCIAL_PEDIDO").AsFloat(11);
    notas.Open();
    EXPECT_EQ(notas.FieldByName("QTDE").AsFloat(), 2);
    data::TQuery boletim(banco);
    boletim.SQL.SetText(pedidos::Q_VerificaBoletimOcorrencia());
    boletim.ParamByName("SEQUENCIAL_PEDIDO").AsFloat(11);
    boletim.Open();
    EXPECT_EQ(boletim.FieldByName("ID_BOLETIM_OCORRENCIA_DEV").AsFloat(), 4321);
}

}  // namespace
