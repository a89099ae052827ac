// The invoice number an order reserves: recorded, replaced, dropped, refused
// when another order holds it, and settled by the key when two saves run at
// once.
#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <atomic>
#include <exception>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "acoes_lista_fixture.hpp"
#include "platform/data/database.hpp"
#include "platform/data/transaction_scope.hpp"
#include "platform/rtl/exceptions.hpp"
#include "sales/orders/numero_reservado.hpp"

namespace {

using acoeslista::AcoesListaDb;
using acoeslista::DialogosGravados;
using pedidos::PedidoNumeroReservado;

// Exercises geraRegistroNumeroReservado against a real PostgreSQL table, first through one session
// and then through two that compete for one number. Each test seeds or makes reservations, calls
// the routine with an order and a dialog callback, and compares the rows left in the table and the
// dialogs recorded. A refusal shows one warning and raises EAbort, and the caller's transaction
// scope then undoes whatever the save had already written.
constexpr const char* kReservas =
    "SELECT concat_ws('|', sequencial_pedido, serie, numero_inicial, numero_final, codigo_empresa, motivo)"
    "  FROM zavro_mat.inutilizacao_nfe ORDER BY id_inutilizacao_nfe";

// The number is a Variant so that a test can pass null as well as 0. The fixed 1 is the company
// the expected rows show.
PedidoNumeroReservado Pedido(double sequencial, rtl::Variant numero, std::string serie = "1") {
    return {sequencial, 1, std::move(numero), std::move(serie)};
}

class NumeroReservadoDb : public AcoesListaDb {
protected:
    // The negative keys put the seeded rows ahead of those the routine inserts, which the expected
    // lists rely on.
    void SetUp() override {
        AcoesListaDb::SetUp();
        // Order 201 holds number 500 of series 1; 900 of series 1 is an
        // invalidated number, no order's (listed first, by its key).
        Executa(R"SQL(
INSERT INTO zavro_mat.inutilizacao_nfe (id_inutilizacao_nfe, serie, numero_inicial, numero_final, motivo,
                                        codigo_empresa, sequencial_pedido) VALUES
  (-1, '1', 500, 500, 'Numeração Reservada para o Pedido 201', 1, 201),
  (-2, '1', 900, 900, 'Inutilizada', 1, NULL);
)SQL");
    }
};

TEST_F(NumeroReservadoDb, AnOrderKeepsOnlyItsCurrentReservation) {
    data::TDatabase& banco = ComoUsuario();
    DialogosGravados dialogos;
    // Key -2 sorts before -1, so number 900 comes first. It has no order, and concat_ws skips
    // nulls, so its text starts at the series: five parts where the other row has six.
    const std::vector<std::string> reservaDe201 = {"1|900|900|1|Inutilizada",
                                                   "201|1|500|500|1|Numeração Reservada para o Pedido 201"};
    // Puts the two seeded rows in front of the expected ones, so each comparison also proves that
    // the routine left them alone.
    auto com = [&](std::vector<std::string> linhas) {
        linhas.insert(linhas.begin(), reservaDe201.begin(), reservaDe201.end());
        return linhas;
    };

    pedidos::geraRegistroNumeroReservado(banco, Pedido(202, 501.0), dialogos.Mostra());
    EXPECT_EQ(Coluna(kReservas), com({"202|1|501|501|1|Numeração Reservada para o Pedido 202"}));
    // Joining a boolean with || gives "true", while concat_ws would print "t".
    EXPECT_EQ(Valor("SELECT usuario_criacao || '|' || (data_criacao IS NOT NULL) FROM zavro_mat.inutilizacao_nfe"
                    " WHERE sequencial_pedido = 202"),
              "ACOES_VENDEDOR|true");

    // Another number replaces it; the same number again is no clash with itself.
    pedidos::geraRegistroNumeroReservado(banco, Pedido(202, 502.0, "2"), dialogos.Mostra());
    pedidos::geraRegistroNumeroReservado(banco, Pedido(202, 502.0, "2"), dialogos.Mostra());
    // One row for order 202, now in series 2: the old reservation goes even when the series
    // changes with the number.
    EXPECT_EQ(Coluna(kReservas), com({"202|2|502|502|1|Numeração Reservada para o Pedido 202"}));

    // An invalidated number is no order's reservation.
    pedidos::geraRegistroNumeroReservado(banco, Pedido(202, 900.0), dialogos.Mostra());
    // Number 900 of series 1 now stands twice, once without an order and once for 202, so neither
    // the look for a clash nor the table's key counts a row without an order.
    EXPECT_EQ(Coluna(kReservas), com({"202|1|900|900|1|Numeração Reservada para o Pedido 202"}));

    // No number, or 0: the reservation goes and nothing takes its place.
    pedidos::geraRegistroNumeroReservado(banco, Pedido(202, rtl::Variant::Null()), dialogos.Mostra());
    EXPECT_EQ(Coluna(kReservas), reservaDe201);
    // Reserves 503 first so that the 0 in the next call has something to drop; without it the
    // check would pass even if 0 did nothing.
    pedidos::geraRegistroNumeroReservado(banco, Pedido(202, 503.0), dialogos.Mostra());
    pedidos::geraRegistroNumeroReservado(banco, Pedido(202, 0.0), dialogos.Mostra());
    EXPECT_EQ(Coluna(kReservas), reservaDe201);
    EXPECT_TRUE(dialogos.vistos.empty());
}

TEST_F(NumeroReservadoDb, ANumberAnotherOrderHoldsIsRefusedWithItsReason) {
    data::TDatabase& banco = ComoUsuario();
    // Order 202 starts with 700, so the last check can tell a full rollback from a save that lost
    // the old reservation and then refused the new one.
    Executa("INSERT INTO zavro_mat.inutilizacao_nfe (id_inutilizacao_nfe, serie, numero_inicial, numero_final,"
            " motivo, codigo_empresa, sequencial_pedido) VALUES (-3, '1', 700, 700, 'Antiga', 1, 202)");
    DialogosGravados dialogos;
    {
        // Left without Commit, so closing the block rolls back. The block has to end before the
        // table is checked.
        data::TransactionScope gravacao(banco);
        EXPECT_THROW(pedidos::geraRegistroNumeroReservado(banco, Pedido(202, 500.0), dialogos.Mostra()), rtl::EAbort);
    }
    ASSERT_EQ(dialogos.vistos.size(), 1u);
    // The warning carries the reason stored in the row that holds number 500, as seeded in SetUp,
    // between its own two sentences.
    EXPECT_EQ(dialogos.vistos[0],
              (pedidos::Dialogo{pedidos::TipoDialogo::Aviso,
                                "Numeração de Nota Fiscal Reservada não permitida! Numeração Reservada para o Pedido "
                                "201! Verifique!",
                                ""}));
    // The refused save rolled back: order 202 keeps what it had.
    EXPECT_EQ(Valor("SELECT string_agg(numero_inicial::text, ',') FROM zavro_mat.inutilizacao_nfe"
                    " WHERE sequencial_pedido = 202"),
              "700");
}

// Two saves at once: the second one's look sees nothing (the first has not
// committed), so the key makes its insert wait for the first and decides.
TEST_F(NumeroReservadoDb, TwoSavesAtOnceCannotBothKeepTheNumber) {
    struct Caso {
        const char* caso;
        bool primeiroConfirma;
        std::vector<std::string> ficam;  // reservations of number 600 at the end
        bool segundoRecusado;
    };
    // The first case leaves order 203 holding number 600 for good, which is why the loop deletes
    // that number before each case.
    const std::vector<Caso> casos = {
        {"the first commits: the second is refused", true, {"203"}, true},
        {"the first rolls back: the second keeps the number", false, {"204"}, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        Executa("DELETE FROM zavro_mat.inutilizacao_nfe WHERE numero_inicial = 600");
        data::TDatabase& primeiro = ComoUsuario();
        // A second session is needed, since two saves on one connection would share a transaction
        // and could not block each other. The pointer owns the connection and the database object
        // only borrows it; being declared later, that object is destroyed first.
        testsupport::PgConnPtr conexaoSegundo = testcore::ConectaPapel(acoeslista::kVendedor);
        ASSERT_TRUE(conexaoSegundo);
        data::TDatabase segundo;
        segundo.SetHandle(conexaoSegundo.get());
        // Taken before the thread starts, because from then on the connection belongs to the
        // thread.
        const int pidSegundo = PQbackendPID(conexaoSegundo.get());

        DialogosGravados dialogosPrimeiro;
        // The thread writes the dialogs and the exception, and they are read only after join, so
        // they need no lock. The flag is read while the thread runs and is therefore atomic.
        std::vector<pedidos::Dialogo> dialogosSegundo;
        std::exception_ptr erroSegundo;
        std::atomic<bool> terminou{false};
        // Held in an optional so that the test chooses when the transaction ends, by reset,
        // instead of at the end of the loop body.
        std::optional<data::TransactionScope> gravacaoPrimeiro(std::in_place, primeiro);
        pedidos::geraRegistroNumeroReservado(primeiro, Pedido(203, 600.0), dialogosPrimeiro.Mostra());

        std::thread corrente([&] {
            // An exception that left the thread function would end the whole program, so it is
            // stored and judged after join.
            try {
                data::TransactionScope gravacaoSegundo(segundo);
                pedidos::geraRegistroNumeroReservado(segundo, Pedido(204, 600.0), [&](const pedidos::Dialogo& d) {
                    dialogosSegundo.push_back(d);
                    return false;
                });
                // Not reached on a refusal: the exception leaves the scope uncommitted, and it
                // rolls back.
                gravacaoSegundo.Commit();
            } catch (...) {
                erroSegundo = std::current_exception();
            }
            // Set on success and on failure alike, so the wait below also ends when the second
            // save never blocks.
            terminou = true;
        });
        // Until the second save waits on the first one's reservation.
        bool esperando = false;
        // Asks the server, through a further connection, whether the second session is blocked.
        // The limit on rounds keeps a missing wait from hanging the test.
        for (int i = 0; i < 100000 && !esperando && !terminou; ++i) {
            esperando = Valor("SELECT cardinality(pg_blocking_pids(" + std::to_string(pidSegundo) + ")) > 0") == "t";
            if (!esperando) std::this_thread::yield();
        }
        // Must not be an ASSERT: returning here would destroy a thread not yet joined, which ends
        // the program.
        EXPECT_TRUE(esperando);
        if (c.primeiroConfirma) gravacaoPrimeiro->Commit();
        // Has to come before join, because the second save waits for this transaction to end and
        // joining first would deadlock.
        gravacaoPrimeiro.reset();  // rolls back what was not committed
        corrente.join();

        EXPECT_EQ(Coluna("SELECT sequencial_pedido FROM zavro_mat.inutilizacao_nfe WHERE numero_inicial = 600"),
                  c.ficam);
        if (c.segundoRecusado) {
            EXPECT_THROW(std::rethrow_exception(erroSegundo), rtl::EAbort);
            ASSERT_EQ(dialogosSegundo.size(), 1u);
            EXPECT_EQ(dialogosSegundo[0].texto,
                      "Numeração de Nota Fiscal Reservada não permitida! Numeração Reservada para o Pedido 203! "
                      "Verifique!");
        } else {
            // No stored exception means that the second save got through its Commit too.
            EXPECT_FALSE(erroSegundo);
            EXPECT_TRUE(dialogosSegundo.empty());
        }
    }
}

}  // namespace
