// The server routines of the order's own life, run as an ERP user:
// cancelling an order and moving a closed order to another company, with
// their refusals, and that neither commits by itself.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogos_fixture.hpp"
#include "platform/data/database.hpp"
#include "platform/data/errors.hpp"
#include "platform/data/query.hpp"
#include "platform/data/transaction_scope.hpp"
#include "platform/rtl/datetime.hpp"

namespace {

using dialogospedido::DialogosDb;

// Companies 1, 2 and 3; PEDIDO_VENDAS may use 1 and 2 and may cancel orders. Company 2 numbers
// its orders from its own sequence (from 7000).
//
//  order  company  situation  closed  load list  beside
//  500    1        E          1       -          two items
//  501    1        E          1       88         -
//  502    1        C          1       -          -
//  503    1        E          0       -          -
//  504    1        F          1       -          an outbound invoice not cancelled (and a cancelled one)
//  505    1        A          1       -          re-invoices return bulletin 4321
//  506    1        A          1       -          only a cancelled invoice
//  507    3        E          1       -          -
constexpr const char* kCenario = R"SQL(
INSERT INTO zavro_fis.empresa (codigo_empresa, razao_social) VALUES
  (1, 'FRIGORIFICO SERRA AZUL'), (2, 'FILIAL NORTE'), (3, 'FILIAL SUL');
INSERT INTO zavro.permissao_empresa (username, codigo_empresa) VALUES ('PEDIDO_VENDAS', 1), ('PEDIDO_VENDAS', 2);
INSERT INTO zavro_rh.funcionario (username, cancelar_pedido) VALUES ('PEDIDO_VENDAS', 1);
CREATE SEQUENCE IF NOT EXISTS zavro_ven.sq_pedido_norte START 7000;
INSERT INTO zavro_ven.parametros (codigo_empresa, sq_pedido) VALUES (1, NULL), (2, 'zavro_ven.sq_pedido_norte');
INSERT INTO zavro_ven.motivo_cancelamento (sequencial_motivo_cancelamento, descricao) VALUES (2, 'CLIENTE DESISTIU');
INSERT INTO zavro_ven.pedido (sequencial_pedido, numero_pedido, codigo_empresa, situacao, fechado, sequencial_romaneio,
                              codigo_cliente, data_emissao, observacao, id_link)
VALUES (500, 500, 1, 'E', 1, NULL, 300, '2026-03-10 09:30:00', 'ENTREGAR CEDO', 'LINK-500'),
       (501, 501, 1, 'E', 1, 88, 300, '2026-03-10', NULL, NULL),
       (502, 502, 1, 'C', 1, NULL, 300, '2026-03-10', NULL, NULL),
       (503, 503, 1, 'E', 0, NULL, 300, '2026-03-10', NULL, NULL),
       (504, 504, 1, 'F', 1, NULL, 300, '2026-03-10', NULL, NULL),
       (505, 505, 1, 'A', 1, NULL, 300, '2026-03-10', NULL, NULL),
       (506, 506, 1, 'A', 1, NULL, 300, '2026-03-10', NULL, NULL),
       (507, 507, 3, 'E', 1, NULL, 300, '2026-03-10', NULL, NULL);
INSERT INTO zavro_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto, quantidade,
                                   valor_unitario, observacao)
VALUES (50, 500, 1, 10, 12.5, 'SEM OSSO'), (51, 500, 2, 3, 40, NULL);
SELECT setval('zavro_ven.sq_item_pedido', 900);
INSERT INTO zavro_mat.nota_saida (sequencial_nota_saida, sequencial_pedido, situacao) VALUES
  (1, 504, 'I'), (2, 504, 'C'), (3, 506, 'C');
INSERT INTO zavro_ven.boletim_pedido_refaturado (id_boletim_pedido_refaturado, sequencial_pedido,
                                                 id_boletim_ocorrencia_dev) VALUES (1, 505, 4321);
)SQL";

// Seeds the scenario and then enters as PEDIDO_VENDAS, so the permissions and the right to cancel
// are in place when the user's session begins. Cancela and Move call the server routines with
// bound parameters and let a refusal out as an exception. Pedidos gives every order with its
// situation as one text, which the tests take before and after a call to show that nothing else
// changed.
class PkgPedidoDb : public DialogosDb {
protected:
    void SetUp() override {
        Executa(kCenario);
        Entra("PEDIDO_VENDAS");
    }

    // The date is fixed so that the stored value can be compared as text.
    static void Cancela(double pedido, double motivo) {
        data::TQuery q;
        q.SQL.SetText("SELECT zavro_ven.pkg_pedido__cancelar(:p, :d, :m)");
        q.ParamByName("p").AsFloat(pedido);
        q.ParamByName("d").AsDateTime(rtl::EncodeDateTime(2026, 3, 31, 14, 5, 0, 0));
        q.ParamByName("m").AsFloat(motivo);
        q.ExecSQL();
    }
    // Opened as a query rather than executed, because the key of the new order comes back as a
    // row. A refusal is thrown by Open, before any field is read.
    static double Move(double pedido, double destino) {
        data::TQuery q;
        q.SQL.SetText("SELECT zavro_ven.pkg_pedido__mover_pedido_empresa(:p, :d) AS NOVO");
        q.ParamByName("p").AsFloat(pedido);
        q.ParamByName("d").AsFloat(destino);
        q.Open();
        return q.FieldByName("NOVO").AsFloat();
    }
    // Gives texts such as "500:E 501:E", ordered by key so that two snapshots compare equal.
    static std::string Pedidos() {
        return Valor("SELECT string_agg(sequencial_pedido || ':' || situacao, ' ' ORDER BY sequencial_pedido)"
                     " FROM zavro_ven.pedido");
    }
};

// One expected refusal: the order to cancel and the exact text the server must answer.
struct Recusa {
    const char* caso;
    double pedido;
    std::string mensagem;
};

TEST_F(PkgPedidoDb, CancellingSetsTheSituationDateReasonAndUserOrRefusesWithTheListsTexts) {
    Cancela(506, 2);
    // Order 506 has only invoice 3, in situation C, so it can be cancelled. The date is the one
    // Cancela passes, not the server's clock.
    EXPECT_EQ(Valor("SELECT concat_ws('|', situacao, data_cancelamento, sequencial_motivo_cancelamento,"
                    " usuario_cancelamento) FROM zavro_ven.pedido WHERE sequencial_pedido = 506"),
              "C|2026-03-31 14:05:00|2|PEDIDO_VENDAS")
        << "a cancelled invoice does not hold the order";

    // Order 504 has a cancelled invoice as well as a live one, and the live one is enough to
    // refuse. The texts are compared whole, down to the blank that ends the invoice message.
    const std::vector<Recusa> recusas = {
        {"already cancelled", 502, "O Pedido 502 já está cancelado."},
        {"live invoice", 504, "É necessário cancelar a(s) nota(s) referente(s) a este pedido! "},
        {"return bulletin", 505, "Não é possivel Cancelar o Pedido 505, ele esta vinculado ao Boletim de Ocorrencia 4321"},
        {"no such order", 999, "O Pedido 999 não foi encontrado."},
    };
    // Taken after 506 was cancelled, so that change is part of the state the refusals must
    // preserve.
    const std::string antes = Pedidos();
    // No scope is held around the loop: in PostgreSQL an error aborts the open transaction, and
    // the next case would then meet that error instead of its own refusal.
    for (const Recusa& r : recusas) {
        SCOPED_TRACE(r.caso);
        try {
            Cancela(r.pedido, 2);
            // Reached only when the routine did not throw; without it a missing refusal would pass
            // unnoticed.
            ADD_FAILURE() << "not refused";
        } catch (const data::EDBEngineError& e) {
            // The state tells a refusal raised by the routine from an ordinary server error, such
            // as a wrong parameter type, which would carry another code.
            EXPECT_EQ(e.SqlState(), "Z0001");
            EXPECT_EQ(std::string(e.what()), r.mensagem);
        }
    }
    EXPECT_EQ(Pedidos(), antes);
}

TEST_F(PkgPedidoDb, NeitherRoutineCommitsByItself) {
    data::TDatabase& banco = data::DatabaseByName("Data_Base");
    {
        // Opened on the database the helpers' queries run on; a scope on another connection would
        // not cover their work. It is never committed.
        data::TransactionScope transacao(banco);
        Cancela(500, 2);
        // Getting 7000 back shows that the move really ran, so the unchanged snapshot below comes
        // from the rollback and not from a call that did nothing.
        EXPECT_EQ(Move(506, 2), 7000);
    }
    // Had either routine committed, 500 or 506 would show C, and the moved order would appear as
    // 7000.
    EXPECT_EQ(Pedidos(), "500:E 501:E 502:C 503:E 504:F 505:A 506:A 507:E") << "rolled back with the caller's scope";
}

TEST_F(PkgPedidoDb, MovingCopiesTheOrderAndItsItemsUnderTheDestinationsKeysAndCancelsTheOrigin) {
    // Company 2 names its own sequence in its parameters, and 7000 is where that sequence starts.
    EXPECT_EQ(Move(500, 2), 7000);

    // The order number follows the new key, while customer, issue date, note and link are copied.
    // The copy stays closed and in situation E, although its origin ends up cancelled.
    EXPECT_EQ(Valor("SELECT concat_ws('|', numero_pedido, codigo_empresa, situacao, fechado, codigo_cliente,"
                    " data_emissao, observacao, id_link) FROM zavro_ven.pedido WHERE sequencial_pedido = 7000"),
              "7000|2|E|1|300|2026-03-10 09:30:00|ENTREGAR CEDO|LINK-500");
    // The item sequence was set to 900, so the copies take 901 and 902 in the order of the
    // original items. The second has a null note, which concat_ws skips, and so ends at the price.
    EXPECT_EQ(Coluna("SELECT concat_ws('|', sequencial_item_pedido, sequencial_produto, quantidade, valor_unitario,"
                     " observacao) FROM zavro_ven.item_pedido WHERE sequencial_pedido = 7000"
                     " ORDER BY sequencial_item_pedido"),
              (std::vector<std::string>{"901|1|10|12.5|SEM OSSO", "902|2|3|40"}));
    // Move passes no date, so only the presence of a cancellation date can be checked.
    EXPECT_EQ(Valor("SELECT concat_ws('|', situacao, usuario_cancelamento, data_cancelamento IS NOT NULL)"
                    " FROM zavro_ven.pedido WHERE sequencial_pedido = 500"),
              "C|PEDIDO_VENDAS|t");
    EXPECT_EQ(Valor("SELECT count(*) FROM zavro_ven.item_pedido WHERE sequencial_pedido = 500"), "2")
        << "the origin keeps its items";

    // A company without a sequence of its own numbers from the general one.
    Executa("SELECT setval('zavro_ven.sq_pedido', 8000)");
    // Order 506 goes to company 2 first so that it can move to company 1, whose sequence name is
    // null. Its only invoice is cancelled, so cancelling the origin does not refuse; the sequence
    // set to 8000 then gives 8001.
    Executa("UPDATE zavro_ven.pedido SET codigo_empresa = 2 WHERE sequencial_pedido = 506");
    EXPECT_EQ(Move(506, 1), 8001);
    EXPECT_EQ(Valor("SELECT concat_ws('|', numero_pedido, codigo_empresa) FROM zavro_ven.pedido"
                    " WHERE sequencial_pedido = 8001"),
              "8001|1");
}

TEST_F(PkgPedidoDb, MovingRefusesWhatTheListRefusesAndADestinationTheUserMayNotUse) {
    // Unlike the cancelling table, each case also names a destination, since several refusals
    // depend on the pair of companies.
    struct Caso {
        const char* caso;
        double pedido;
        double destino;
        std::string mensagem;
    };
    // Each row fails for one reason. Company 3 exists and company 9 does not, yet both get the
    // same access message. Order 507 goes to a permitted company and fails on its origin. Order
    // 504 passes the move's own checks and is stopped by the cancellation inside it, whose text
    // arrives unchanged.
    const std::vector<Caso> casos = {
        {"on a load list", 501, 2,
         "Atenção! Não é possível mover este pedido pois o mesmo já foi adicionado no Romaneio 88! Por favor verifique."},
        {"cancelled", 502, 2,
         "Atenção! Não é possível mover este pedido pois o mesmo encontra-se cancelado! Por favor verifique."},
        {"open", 503, 2, "Atenção! Não é possível mover este pedido pois o mesmo encontra-se aberto! Por favor verifique."},
        {"its own company", 500, 1, "Atenção! A Empresa destino deve ser diferente da Empresa do pedido."},
        {"a company the user may not use", 500, 3, "Atenção! O usuário não tem acesso à Empresa destino 3."},
        {"a company that does not exist", 500, 9, "Atenção! O usuário não tem acesso à Empresa destino 9."},
        {"an order of a company the user may not use", 507, 2, "Atenção! O usuário não tem acesso à Empresa 3 do pedido."},
        {"the origin's cancellation refuses", 504, 2,
         "É necessário cancelar a(s) nota(s) referente(s) a este pedido! "},
        {"no such order", 999, 2, "O Pedido 999 não foi encontrado."},
    };
    const std::string antes = Pedidos();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caso);
        try {
            Move(c.pedido, c.destino);
            ADD_FAILURE() << "not refused";
        } catch (const data::EDBEngineError& e) {
            EXPECT_EQ(e.SqlState(), "Z0001");
            EXPECT_EQ(std::string(e.what()), c.mensagem);
        }
    }
    // A statement that fails in PostgreSQL leaves none of its writes, so this holds even if the
    // routine copies the order before its origin refuses to be cancelled.
    EXPECT_EQ(Pedidos(), antes) << "nothing copied, nothing cancelled";
    // Still the two items of order 500; an item copied by a refused move would raise the count.
    EXPECT_EQ(Valor("SELECT count(*) FROM zavro_ven.item_pedido"), "2");
}

}  // namespace
