// The operations no screen calls commit their own work, and never a
// transaction their caller holds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "acoes_lista_fixture.hpp"
#include "platform/data/transaction_scope.hpp"
#include "sales/orders/operacoes_pedido_sem_chamador.hpp"

namespace {

using acoeslista::AcoesListaDb;

// Calls the deletions and the audit log writer as an ordinary user and reads the result through
// another session, which sees only committed rows. The deletions run first inside a scope that is
// never committed and then on their own, so the same calls show both behaviours. The query here
// packs the counts of orders, items, integration rows and routing returns into one text, such as
// 2/3/2/2.
constexpr const char* kRestante =
    "SELECT (SELECT count(*) FROM zavro_ven.pedido) || '/' || (SELECT count(*) FROM zavro_ven.item_pedido) || '/' ||"
    "       (SELECT count(*) FROM zavro_ven.pedido_integracao) || '/' ||"
    "       (SELECT count(*) FROM zavro_ven.retorno_roteirizador_pedido)";

TEST_F(AcoesListaDb, DeletionsCommitAloneButNeverTheCallersTransaction) {
    Executa(R"SQL(
INSERT INTO zavro_ven.pedido (sequencial_pedido, codigo_empresa) VALUES (10, 1), (11, 1);
INSERT INTO zavro_ven.item_pedido (sequencial_item_pedido, sequencial_pedido) VALUES (1, 10), (2, 10), (3, 11);
INSERT INTO zavro_ven.pedido_integracao (codigo_empresa, sequencial_pedido) VALUES (1, 10), (1, 11);
INSERT INTO zavro_ven.retorno_roteirizador_pedido (id_retorno_roteirizador_pedido, codigo_empresa,
                                                   sequencial_pedido) VALUES (77, 1, 10), (78, 2, 10);
)SQL");
    data::TDatabase& banco = ComoUsuario();
    {
        data::TransactionScope chamador(banco);
        // These see their own deletions, but the count below comes from the other session and must
        // not move until a commit.
        pedidos::excluiPedido(banco, 1, 10);
        pedidos::excluiPedidoRoteirizador(banco, 1, 77);
        EXPECT_TRUE(banco.InTransaction());
        EXPECT_EQ(Valor(kRestante), "2/3/2/2") << "nothing committed inside the caller's transaction";
    }
    EXPECT_EQ(Valor(kRestante), "2/3/2/2") << "the caller's rollback undid them";

    pedidos::excluiPedido(banco, 1, 10);
    pedidos::excluiIntegracao(banco, 1, 11);
    pedidos::excluiPedidoRoteirizador(banco, 1, 78);  // the row is company 2's
    pedidos::excluiPedidoRoteirizador(banco, 1, 77);
    EXPECT_FALSE(banco.InTransaction());
    // Left over are order 11 with its item 3 and return 78, which company 1 could not delete.
    // Order 10's integration row went with the order; order 11's was deleted by its own call.
    EXPECT_EQ(Valor(kRestante), "1/1/0/1");
}

TEST_F(AcoesListaDb, AuditLogWhenTheCompanyKeepsOne) {
    data::TDatabase& banco = ComoUsuario();
    std::string log = "(Alteração): Pedido: 900";
    pedidos::Registra_Log_Zavro(banco, log, "Altera", "F_DigitacaoPedido");
    // The text is passed by reference and emptied once logging has been tried, so an unchanged
    // text means that nothing was attempted.
    EXPECT_EQ(log, "(Alteração): Pedido: 900") << "no configuration: nothing kept";

    Executa("INSERT INTO zavro.config_zavro (ativa_log_auditoria) VALUES (1)");
    pedidos::Registra_Log_Zavro(banco, log, "Altera", "F_DigitacaoPedido");
    EXPECT_EQ(log, "");
    EXPECT_EQ(Coluna("SELECT concat_ws('|', usuario, form, action, observacao, data IS NOT NULL) FROM zavro.log_zavro"),
              std::vector<std::string>{"ACOES_VENDEDOR|F_DigitacaoPedido|Altera|(Alteração): Pedido: 900|t"});

    // A refusal of the server does not stop the work being logged.
    Executa("REVOKE INSERT ON zavro.log_zavro FROM zavro_user");
    log = "outra";
    pedidos::Registra_Log_Zavro(banco, log, "Altera", "F_DigitacaoPedido");
    // Emptied although the insert was refused, so the refused text is lost and the count below
    // stays at 1.
    EXPECT_EQ(log, "");
    Executa("GRANT INSERT ON zavro.log_zavro TO zavro_user");
    EXPECT_EQ(Valor("SELECT count(*) FROM zavro.log_zavro"), "1");
}

}  // namespace
