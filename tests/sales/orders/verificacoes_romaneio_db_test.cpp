// The load-list forms' checks: one freight mode per load list, and overdue
// customers only with a second user's consent.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "acoes_lista_fixture.hpp"
#include "platform/data/query.hpp"
#include "platform/rtl/datetime.hpp"
#include "platform/rtl/exceptions.hpp"
#include "sales/orders/sql_digitacao_pedido.hpp"
#include "sales/orders/verificacoes_romaneio.hpp"

namespace {

using acoeslista::AcoesListaDb;
using acoeslista::DialogosGravados;
using pedidos::Dialogo;
using pedidos::LoginConfirmacao;
using pedidos::TipoDialogo;

// The orders are inserted once and every case reads them; only the load list asked about and the
// company's setting change. List 56 therefore appears three times: refused with the check on,
// accepted with the setting at 0 or null.
TEST_F(AcoesListaDb, OneLoadListCarriesOneFreightMode) {
    Executa(R"SQL(
INSERT INTO zavro_ven.pedido (sequencial_pedido, codigo_empresa, sequencial_romaneio, codigo_modalidade_frete) VALUES
  (1, 1, 55, 1), (2, 1, 55, 1),
  (3, 1, 56, 1), (4, 1, 56, 2),
  (5, 1, 57, 1), (6, 1, 57, NULL),
  (7, 1, 59, NULL), (8, 1, 59, NULL);
)SQL");
    const Dialogo mistura{TipoDialogo::CaixaAviso,
                          "Atenção!\rNão podem ser misturados em um mesmo Romaneio pedidos com Modalidades de Frete "
                          "diferentes. Verifique!",
                          "Atenção"};
    struct Caso {
        const char* caso;
        // SQL text pasted into the UPDATE below, so the case of a company that never answered is
        // the word NULL, not a null pointer.
        const char* valida;  // VALIDAR_TIPO_FRETE_ROMANEIO
        double romaneio;
        bool aceita;
    };
    // List 57 shows that a null mode beside mode 1 counts as a mixture, while list 59 shows that
    // nulls alone do not. List 58 has no row in the insert, so an empty list passes.
    const std::vector<Caso> casos = {
        {"one mode", "1", 55, true},
        {"two modes", "1", 56, false},
        {"a mode and none", "1", 57, false},
        {"no mode at all", "1", 59, true},
        {"no order yet", "1", 58, true},
        {"the company does not check", "0", 56, true},
        {"the company never said", "NULL", 56, true},
    };
    data::TDatabase& banco = ComoUsuario();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // There is no WHERE, so all rows of the table take the value. It stays until the next pass
        // overwrites it, which keeps the cases independent of their order.
        Executa(std::string("UPDATE zavro_ven.parametros SET validar_tipo_frete_romaneio = ") + c.valida);
        // Built anew in each pass and handed over bound but not opened, so that no setting read in
        // an earlier case can be reused.
        data::TQuery parametros;
        parametros.SQL.SetText(pedidos::sql_digitacao_pedido::Q_Parametros());
        parametros.ParamByName("codigo_empresa").AsFloat(1);
        DialogosGravados dialogos;
        EXPECT_EQ(pedidos::ValidaTipoFretePedidoRomaneio(banco, parametros, c.romaneio, dialogos.Mostra()), c.aceita);
        // Acceptance must also be silent: an accepted case expects no dialog at all, a refused one
        // exactly this single warning.
        EXPECT_EQ(dialogos.vistos, c.aceita ? std::vector<Dialogo>{} : std::vector<Dialogo>{mistura});
    }
}

class InadimplenteDb : public AcoesListaDb {
protected:
    void SetUp() override {
        AcoesListaDb::SetUp();
        // Code that reads the rtl clock sees 15 March 2026, 10:00, on whatever day the tests run,
        // so the fixed due dates below keep their distance from today.
        relogio_ = std::make_unique<rtl::ScopedClock>(
            std::make_shared<rtl::FixedClock>(rtl::EncodeDateTime(2026, 3, 15, 10, 0, 0, 0)));
        // Customer 300 in company 1: the receivables that never count (paid,
        // due today, of a kind that is not "CO"/"CA", of company 2) and a
        // cheque that was not returned; then the overdue receivable of 12
        // March and the cheque returned with a reason, due 10 March.
        Executa(R"SQL(
UPDATE zavro_ven.parametros SET valida_cliente_dev_romaneio = 1;
INSERT INTO zavro_fin.especie_cobranca (id_especie_cobranca, tipo) VALUES (1, 'CO'), (2, 'CA'), (3, 'BO');
INSERT INTO zavro_fin.titulo_receber (sequencial_titulo_receber, codigo_cliente, codigo_empresa_local,
                                      id_especie_cobranca, data_vencimento, data_baixa) VALUES
  (1, 300, 1, 1, '2026-02-01', '2026-02-02'), (2, 300, 1, 1, '2026-03-15', NULL),
  (3, 300, 1, 3, '2026-01-05', NULL), (4, 300, 2, 2, '2026-01-05', NULL),
  (5, 300, 1, 2, '2026-03-12', NULL);
INSERT INTO zavro_fin.cheque_pre (sequencial_cheque_pre, codigo_cliente, codigo_empresa, data_vencimento, data_baixa)
VALUES (1, 300, 1, '2026-01-01', NULL), (2, 300, 1, '2026-03-10', NULL), (3, 300, 1, '2026-01-02', '2026-01-03');
INSERT INTO zavro_fin.movimento_cheque_pre (sequencial_movimento_cheque_pre, sequencial_cheque_pre, tipo,
                                            codigo_motivo_devolucao) VALUES
  (1, 1, 1, NULL), (2, 1, 2, NULL), (3, 2, 2, 11), (4, 3, 2, 11);
)SQL");
    }
    // Undoes SetUp in reverse order. Left to the member's destructor, the clock would still be in
    // place while the base class tears down.
    void TearDown() override {
        relogio_.reset();
        AcoesListaDb::TearDown();
    }

private:
    // Held by pointer because the clock starts in SetUp and ends in TearDown, not with the fixture
    // object itself.
    std::unique_ptr<rtl::ScopedClock> relogio_;
};

constexpr const char* kPergunta =
    "O cliente \"300 - CASA DE CARNES BOI GORDO LTDA\" possui título vencido desde 10/03/2026. Confirma a inclusão "
    "deste pedido no Romaneio?";

// The cases stop at successive steps: the question, the login, then the right of the user who
// logged in. Only the case that passes all three may change the user and the date.
TEST_F(InadimplenteDb, AnOverdueCustomerNeedsASecondUsersRight) {
    struct Caso {
        const char* caso;
        bool sim;                                // answer to the question
        std::function<LoginConfirmacao()> login;  // nullptr: never asked
        bool inclui;
        const char* usuario;  // usuarioInclusaoRomaneio afterwards
        bool erroSemDireito;
    };
    // The unconnected case names the user who has the right, so its refusal can only come from the
    // failed connection. It also expects no error box, unlike the two refusals for a missing
    // right.
    const std::vector<Caso> casos = {
        {"No", false, nullptr, false, "antes", false},
        {"Yes, a user with the right", true, [] { return LoginConfirmacao{true, "ACOES_LIBERA"}; }, true,
         "ACOES_LIBERA", false},
        {"Yes, a user without the right", true, [] { return LoginConfirmacao{true, "ACOES_SEM_DIREITO"}; }, false,
         "antes", true},
        {"Yes, a user with no employee row", true, [] { return LoginConfirmacao{true, "NINGUEM"}; }, false, "antes",
         true},
        {"Yes, not connected", true, [] { return LoginConfirmacao{false, "ACOES_LIBERA"}; }, false, "antes",
         false},
    };
    data::TDatabase& banco = ComoUsuario();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        DialogosGravados dialogos;
        dialogos.respostas = {c.sim};
        int logins = 0;
        // A marker value: finding it afterwards proves that a refusal left the caller's variable
        // alone.
        std::string usuario = "antes";
        rtl::TDateTime data = 0;
        EXPECT_EQ(pedidos::validaClienteInadimplenteRomaneio(
                      banco, 300, 1, usuario, data,
                      [&] {
                          // Counted before the call, as the "No" case holds an empty function and
                          // calling it would throw std::bad_function_call.
                          ++logins;
                          return c.login();
                      },
                      dialogos.Mostra()),
                  c.inclui);
        EXPECT_EQ(logins, c.login ? 1 : 0);
        EXPECT_EQ(usuario, c.usuario);
        EXPECT_EQ(data != 0, c.inclui);
        // The question comes first in every case; the error box can only follow it, and the
        // comparison checks that order too.
        std::vector<Dialogo> esperados = {{TipoDialogo::CaixaPergunta, kPergunta, ".:Aviso:."}};
        if (c.erroSemDireito)
            esperados.push_back({TipoDialogo::CaixaErro,
                                 "O usuário informado não possue permissão para incluir Cliente Inadimplente na "
                                 "Montagem de Romaneio!",
                                 ".:Aviso:."});
        EXPECT_EQ(dialogos.vistos, esperados);
    }
}

// The login callback throws an ordinary exception, and the caller must receive EAbort in its
// place, with the user's name unchanged.
TEST_F(InadimplenteDb, AFailingPasswordStepAbortsSilently) {
    data::TDatabase& banco = ComoUsuario();
    DialogosGravados dialogos;
    dialogos.respostas = {true};
    std::string usuario = "antes";
    rtl::TDateTime data = 0;
    EXPECT_THROW(pedidos::validaClienteInadimplenteRomaneio(
                     banco, 300, 1, usuario, data,
                     []() -> LoginConfirmacao { throw rtl::Exception("falha no diálogo"); }, dialogos.Mostra()),
                 rtl::EAbort);
    EXPECT_EQ(usuario, "antes");
}

TEST_F(InadimplenteDb, WithoutOverdueDebtsTheSessionUserAddsTheOrder) {
    struct Caso {
        const char* caso;
        const char* sql;
    };
    // The first case leaves the debts open and turns the check off. The second has to turn it on
    // again before paying everything, or it would pass for the first case's reason.
    const std::vector<Caso> casos = {
        {"the company does not check", "UPDATE zavro_ven.parametros SET valida_cliente_dev_romaneio = 0"},
        {"everything paid", "UPDATE zavro_ven.parametros SET valida_cliente_dev_romaneio = 1;"
                            "UPDATE zavro_fin.titulo_receber SET data_baixa = '2026-03-14';"
                            "UPDATE zavro_fin.cheque_pre SET data_baixa = '2026-03-14'"},
    };
    data::TDatabase& banco = ComoUsuario();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        Executa(c.sql);
        DialogosGravados dialogos;
        std::string usuario;
        rtl::TDateTime data = 0;
        EXPECT_TRUE(pedidos::validaClienteInadimplenteRomaneio(
            banco, 300, 1, usuario, data,
            []() -> LoginConfirmacao {
                // Records the failure without throwing, so the check runs on and the expectations
                // below are still evaluated.
                ADD_FAILURE() << "no password asked";
                return {};
            },
            dialogos.Mostra()));
        EXPECT_EQ(usuario, acoeslista::kVendedor);
        // A loose lower bound is enough to tell a date that was filled in from the 0 it started
        // with.
        EXPECT_GT(data, rtl::EncodeDate(2020, 1, 1)) << "the server's date and time";
        EXPECT_TRUE(dialogos.vistos.empty());
    }
}

}  // namespace
