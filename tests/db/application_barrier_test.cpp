// The application role's barrier: an ERP login alone reads and writes nothing
// of the ERP; its session works as zavro_user only after it proved the
// application's secret, and even then the server refuses what the user's
// rights forbid on the screens (cancelling, releasing a registry check, moving
// an order between companies, writing the rights) and never lets a SELECT read
// a stored credential. No bound value (a password, the secret) reaches the
// server's statement log.
#include "support/pg_test_env.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace {

using testsupport::PgConnPtr;
using testsupport::PgResultPtr;

// Users of this file only (roles are cluster-wide, test processes parallel):
//   BARREIRA_ANA      company 1, no right
//   BARREIRA_GERENTE  companies 1 and 2, may cancel and release registry checks
//   BARREIRA_MOVE     companies 1 and 2, no right
//   BARREIRA_FORA     a login that is not an ERP user
// Orders of company 1, all closed: 700 registry not consulted ("N") with two
// items, 701 and 702 plain, 703 paid by card with a payment link, 704
// re-invoicing return bulletin 9 and not consulted.
constexpr const char* kCenario = R"SQL(
INSERT INTO zavro_fis.empresa (codigo_empresa, razao_social, edoc_senha) VALUES
  (1, 'FRIGORIFICO SERRA AZUL', 'senha-empresa-1'), (2, 'FILIAL NORTE', NULL);
INSERT INTO zavro_rh.funcionario (username, cancelar_pedido, libera_pedido_sem_sintegra) VALUES
  ('BARREIRA_ANA', 0, 0), ('BARREIRA_GERENTE', 1, 1), ('BARREIRA_MOVE', 0, 0);
INSERT INTO zavro.permissao_empresa (username, codigo_empresa) VALUES
  ('BARREIRA_ANA', 1), ('BARREIRA_GERENTE', 1), ('BARREIRA_GERENTE', 2), ('BARREIRA_MOVE', 1), ('BARREIRA_MOVE', 2);
INSERT INTO zavro_ven.parametros (codigo_empresa) VALUES (1), (2);
INSERT INTO zavro_ven.pedido (sequencial_pedido, numero_pedido, codigo_empresa, situacao, fechado, situacao_sintegra,
                              id_link, cartao_situacao)
VALUES (700, 700, 1, 'E', 1, 'N', NULL, NULL), (701, 701, 1, 'E', 1, 'H', NULL, NULL),
       (702, 702, 1, 'E', 1, 'F', NULL, NULL), (703, 703, 1, 'E', 1, 'H', 'LINK-703', 'P'),
       (704, 704, 1, 'E', 1, 'N', NULL, NULL);
INSERT INTO zavro_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto, quantidade)
VALUES (70, 700, 1, 10), (71, 700, 2, 5);
INSERT INTO zavro_ven.boletim_pedido_refaturado (id_boletim_pedido_refaturado, sequencial_pedido,
                                                 id_boletim_ocorrencia_dev) VALUES (1, 704, 9);
INSERT INTO zavro_nfe.parametros (codigo_empresa, edoc_host, edoc_usuario, edoc_senha)
VALUES (1, 'gateway.example', 'usuario-gateway', 'senha-gateway-1');
INSERT INTO zavro_mat.integracao_api (id_integracao_api, url, usuario, senha, token)
VALUES (1, 'https://api.example', 'loja', 'senha-api-1', 'token-api-1');
SELECT setval('zavro_ven.sq_pedido', 7100);
SELECT setval('zavro_ven.sq_item_pedido', 7100);
)SQL";

struct Resultado {
    std::string estado = {};  // SQLSTATE, empty when the statement ran
    std::string mensagem = {};
    std::string valor = {};  // first value of the first row
};

Resultado Roda(PGconn* c, const std::string& sql, const std::vector<std::string>& parametros = {}) {
    std::vector<const char*> valores;
    for (const auto& p : parametros) valores.push_back(p.c_str());
    PgResultPtr r(PQexecParams(c, sql.c_str(), static_cast<int>(valores.size()), nullptr, valores.data(), nullptr,
                               nullptr, 0));
    const auto estado = PQresultStatus(r.get());
    if (estado == PGRES_COMMAND_OK || estado == PGRES_TUPLES_OK)
        return {"", "", PQntuples(r.get()) > 0 && PQnfields(r.get()) > 0 ? PQgetvalue(r.get(), 0, 0) : ""};
    const char* sqlstate = PQresultErrorField(r.get(), PG_DIAG_SQLSTATE);
    const char* primaria = PQresultErrorField(r.get(), PG_DIAG_MESSAGE_PRIMARY);
    return {sqlstate ? sqlstate : "?", primaria ? primaria : "", ""};
}

std::string Valor(const std::string& sql) {
    const auto valores = testsupport::database().column(sql);
    return valores.empty() ? "(nada)" : valores.front();
}

// What the statements of the cases may have changed, read by the superuser.
std::string Estado() {
    return Valor(
        "SELECT concat_ws(' | ',"
        " (SELECT string_agg(concat_ws(':', sequencial_pedido, codigo_empresa, situacao, situacao_sintegra), ' '"
        "                    ORDER BY sequencial_pedido) FROM zavro_ven.pedido),"
        " (SELECT count(*) FROM zavro_ven.item_pedido),"
        " (SELECT string_agg(concat_ws(':', username, cancelar_pedido, libera_pedido_sem_sintegra), ' '"
        "                    ORDER BY username) FROM zavro_rh.funcionario),"
        " (SELECT count(*) FROM zavro.permissao_empresa))");
}

struct Recusa {
    const char* caso = "";
    const char* sql = "";
    const char* estado = "";
    const char* mensagem = nullptr;  // nullptr: the server's own text
};

class BarreiraTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& db = testsupport::database();
        db.exec(kCenario);
        for (const char* usuario : {"BARREIRA_ANA", "BARREIRA_GERENTE", "BARREIRA_MOVE"}) senha_ = db.login_role(usuario);
        segredo_ = testsupport::PgServer::get()->app_secret;
        ASSERT_FALSE(segredo_.empty()) << "DOVR_APP_SECRET_FILE names no secret";
    }

    PgConnPtr Login(const std::string& usuario) const {
        return testsupport::database().connect_login_only(usuario, senha_);
    }
    PgConnPtr Sessao(const std::string& usuario) const { return testsupport::database().connect_as(usuario, senha_); }

    void EsperaRecusas(PGconn* c, const std::vector<Recusa>& recusas) {
        for (const Recusa& r : recusas) {
            SCOPED_TRACE(r.caso);
            const Resultado resultado = Roda(c, r.sql);
            EXPECT_EQ(resultado.estado, r.estado) << resultado.mensagem;
            if (r.mensagem) {
                EXPECT_EQ(resultado.mensagem, r.mensagem);
            }
        }
    }

    std::string senha_;
    std::string segredo_;
};

TEST_F(BarreiraTest, ALoginWithoutTheSecretReadsAndWritesNothingOfTheErp) {
    const std::string antes = Estado();
    PgConnPtr ana = Login("BARREIRA_ANA");
    EsperaRecusas(
        ana.get(),
        {
            {"cancel an order", "SELECT zavro_ven.pkg_pedido__cancelar(701, LOCALTIMESTAMP(0)::timestamp, 2)", "42501"},
            {"release a registry check", "UPDATE zavro_ven.pedido SET situacao_sintegra = 'F' WHERE sequencial_pedido = 700",
             "42501"},
            {"grant oneself rights",
             "UPDATE zavro_rh.funcionario SET cancelar_pedido = 1, libera_pedido_sem_sintegra = 1"
             " WHERE username = 'BARREIRA_ANA'",
             "42501"},
            {"clear a screen's rights", "SELECT zavro.pkg_zavro__set_direitos_tela(0, 0, 0)", "42501"},
            {"delete items", "DELETE FROM zavro_ven.item_pedido WHERE sequencial_pedido = 700", "42501"},
            {"read the gateway password", "SELECT edoc_senha FROM zavro_nfe.parametros", "42501"},
            {"read the payment API's credentials", "SELECT senha, token FROM zavro_mat.integracao_api", "42501"},
            {"read an order", "SELECT count(*) FROM zavro_ven.pedido", "42501"},
            {"draw a sequence", "SELECT nextval('zavro_ven.sq_pedido')", "42501"},
            {"take the role by hand", "SET ROLE zavro_user", "42501"},
        });
    EXPECT_EQ(Estado(), antes);
}

TEST_F(BarreiraTest, OnlyAnErpLoginWithTheSecretGetsTheApplicationRoleAndOnlyForItsOwnSession) {
    PgConnPtr ana = Login("BARREIRA_ANA");
    const Resultado errado = Roda(ana.get(), "SELECT zavro_acesso.habilita_aplicacao($1)", {segredo_ + "x"});
    EXPECT_EQ(errado.estado, "28P01");
    EXPECT_EQ(errado.mensagem, "Senha do papel zavro_user ausente ou inválida.");
    EXPECT_EQ(Roda(ana.get(), "SELECT zavro_acesso.habilita_aplicacao(NULL)").estado, "28P01");

    testsupport::database().exec(
        "DO $$ BEGIN IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'BARREIRA_FORA') THEN"
        " CREATE ROLE \"BARREIRA_FORA\" LOGIN; END IF; END $$");
    {
        // a login that is not an ERP user, as the superuser's session becomes it
        PgConnPtr como = testsupport::database().connect_superuser();
        ASSERT_EQ(Roda(como.get(), "SET SESSION AUTHORIZATION \"BARREIRA_FORA\"").estado, "");
        const Resultado forasteiro = Roda(como.get(), "SELECT zavro_acesso.habilita_aplicacao($1)", {segredo_});
        EXPECT_EQ(forasteiro.estado, "28000");
        EXPECT_EQ(forasteiro.mensagem, "O usuário BARREIRA_FORA não tem o papel zavro_user.");
    }

    // A rollback takes the role back with the transaction.
    ASSERT_EQ(Roda(ana.get(), "BEGIN").estado, "");
    ASSERT_EQ(Roda(ana.get(), "SELECT zavro_acesso.habilita_aplicacao($1)", {segredo_}).estado, "");
    ASSERT_EQ(Roda(ana.get(), "ROLLBACK").estado, "");
    EXPECT_EQ(Roda(ana.get(), "SELECT count(*) FROM zavro_ven.pedido").estado, "42501");

    ASSERT_EQ(Roda(ana.get(), "SELECT zavro_acesso.habilita_aplicacao($1)", {segredo_}).estado, "");
    EXPECT_EQ(Roda(ana.get(), "SELECT session_user || ' ' || current_user").valor, "BARREIRA_ANA zavro_user")
        << "USER stays the ERP login";
    EXPECT_EQ(Roda(ana.get(), "SELECT count(*) FROM zavro_ven.pedido").valor, "5");
    ASSERT_EQ(Roda(ana.get(), "BEGIN").estado, "");
    EXPECT_EQ(Roda(ana.get(), "SELECT 1/0").estado, "22012");
    ASSERT_EQ(Roda(ana.get(), "ROLLBACK").estado, "");
    EXPECT_EQ(Roda(ana.get(), "SELECT current_user").valor, "zavro_user") << "a failed transaction keeps the role";

    // The login never stays a member: another session of it still holds nothing.
    EXPECT_EQ(Valor("SELECT count(*) FROM pg_auth_members WHERE roleid = 'zavro_user'::regrole"
                    " AND member = (SELECT oid FROM pg_roles WHERE rolname = 'BARREIRA_ANA')"),
              "0");
    PgConnPtr outra = Login("BARREIRA_ANA");
    EXPECT_EQ(Roda(outra.get(), "SELECT count(*) FROM zavro_ven.pedido").estado, "42501");
    EXPECT_EQ(Roda(outra.get(), "SET ROLE zavro_user").estado, "42501");
}

TEST_F(BarreiraTest, WithTheSecretWhatTheUsersRightsForbidIsStillRefusedByTheServer) {
    const std::string antes = Estado();
    PgConnPtr ana = Sessao("BARREIRA_ANA");
    constexpr const char* kSemCancelar =
        "ATENÇÃO! Usuário sem permissão para cancelar pedido! Verifique as permissões do funcionário!";
    constexpr const char* kSemLiberar = "Usuário sem permissão para Habilitar o Pedido";
    EsperaRecusas(
        ana.get(),
        {
            {"cancel through the routine",
             "SELECT zavro_ven.pkg_pedido__cancelar(701, LOCALTIMESTAMP(0)::timestamp, 2)", "Z0001", kSemCancelar},
            {"cancel by hand", "UPDATE zavro_ven.pedido SET situacao = 'C' WHERE sequencial_pedido = 701", "Z0001",
             kSemCancelar},
            {"release a registry check",
             "UPDATE zavro_ven.pedido SET situacao_sintegra = 'F' WHERE sequencial_pedido = 700", "Z0001", kSemLiberar},
            {"a new order released",
             "INSERT INTO zavro_ven.pedido (sequencial_pedido, numero_pedido, codigo_empresa, situacao_sintegra)"
             " VALUES (790, 790, 1, 'F')",
             "Z0001", kSemLiberar},
            {"move to a company the user may not use", "SELECT zavro_ven.pkg_pedido__mover_pedido_empresa(701, 2)",
             "Z0001", "Atenção! O usuário não tem acesso à Empresa destino 2."},
            {"move by hand", "UPDATE zavro_ven.pedido SET codigo_empresa = 2 WHERE sequencial_pedido = 701", "Z0001",
             "Atenção! O usuário não tem acesso à Empresa 2."},
            {"grant oneself rights",
             "UPDATE zavro_rh.funcionario SET cancelar_pedido = 1, libera_pedido_sem_sintegra = 1"
             " WHERE username = 'BARREIRA_ANA'",
             "42501", nullptr},
            {"add a user", "INSERT INTO zavro_rh.funcionario (username, cancelar_pedido) VALUES ('OUTRO', 1)", "42501",
             nullptr},
            {"grant oneself a company",
             "INSERT INTO zavro.permissao_empresa (username, codigo_empresa) VALUES ('BARREIRA_ANA', 2)", "42501",
             nullptr},
            {"read the gateway password", "SELECT edoc_senha FROM zavro_nfe.parametros", "42501", nullptr},
            {"read the company's gateway password", "SELECT * FROM zavro_fis.empresa", "42501", nullptr},
            {"read the payment API's password", "SELECT senha FROM zavro_mat.integracao_api", "42501", nullptr},
            {"read the payment API's token", "SELECT token FROM zavro_mat.integracao_api", "42501", nullptr},
        });
    EXPECT_EQ(Estado(), antes);

    // What the screens read of those tables stays readable, and the user's own
    // stock base stays writable.
    EXPECT_EQ(Roda(ana.get(), "SELECT edoc_usuario FROM zavro_nfe.parametros").valor, "usuario-gateway");
    EXPECT_EQ(Roda(ana.get(), "SELECT url FROM zavro_mat.integracao_api").valor, "https://api.example");
    EXPECT_EQ(Roda(ana.get(), "SELECT string_agg(razao_social, ',') FROM zavro.empresas_permitidas").valor,
              "FRIGORIFICO SERRA AZUL");
    EXPECT_EQ(Roda(ana.get(), "SELECT count(*) FROM information_schema.columns WHERE table_schema = 'zavro'"
                              " AND table_name = 'empresas_permitidas' AND column_name = 'edoc_senha'")
                  .valor,
              "0");
    EXPECT_EQ(Roda(ana.get(), "UPDATE zavro_rh.funcionario SET base_estoque_comercial = 'C'"
                              " WHERE username = session_user")
                  .estado,
              "");
}

TEST_F(BarreiraTest, WithTheRightsTheServerDoesWhatTheScreensDo) {
    PgConnPtr gerente = Sessao("BARREIRA_GERENTE");
    EXPECT_EQ(Roda(gerente.get(), "SELECT zavro_ven.pkg_pedido__cancelar(701, LOCALTIMESTAMP(0)::timestamp, 2)").estado,
              "");
    EXPECT_EQ(Roda(gerente.get(), "UPDATE zavro_ven.pedido SET situacao_sintegra = 'F' WHERE sequencial_pedido = 700")
                  .estado,
              "");
    EXPECT_EQ(Valor("SELECT concat_ws('|', (SELECT situacao || usuario_cancelamento FROM zavro_ven.pedido"
                    " WHERE sequencial_pedido = 701), (SELECT situacao_sintegra FROM zavro_ven.pedido"
                    " WHERE sequencial_pedido = 700))"),
              "CBARREIRA_GERENTE|F");
    // The credentials reach the layers that send them through their routines.
    EXPECT_EQ(Roda(gerente.get(), "SELECT zavro_nfe.senha_edoc(1)").valor, "senha-gateway-1");
    EXPECT_EQ(Roda(gerente.get(), "SELECT zavro_mat.senha_integracao_api(1) || ' ' || zavro_mat.token_integracao_api(1)")
                  .valor,
              "senha-api-1 token-api-1");

    // Moving needs the two companies only: the cancellation of the origin and
    // the released copy ask for no other right.
    PgConnPtr move = Sessao("BARREIRA_MOVE");
    EXPECT_EQ(Roda(move.get(), "SELECT zavro_ven.pkg_pedido__mover_pedido_empresa(702, 2)").valor, "7101");
    EXPECT_EQ(Valor("SELECT string_agg(concat_ws(':', sequencial_pedido, codigo_empresa, situacao, situacao_sintegra,"
                    " usuario_cancelamento), ' ' ORDER BY sequencial_pedido) FROM zavro_ven.pedido"
                    " WHERE sequencial_pedido IN (702, 7101)"),
              "702:1:C:F:BARREIRA_MOVE 7101:2:E:F");

    // Without the rights: the card payment's answer still cancels an order
    // with a payment link, and the return bulletin's entry still releases
    // the order that re-invoices it.
    PgConnPtr ana = Sessao("BARREIRA_ANA");
    EXPECT_EQ(Roda(ana.get(), "UPDATE zavro_ven.pedido SET situacao = 'C', cartao_situacao = 'R'"
                              " WHERE sequencial_pedido = 703")
                  .estado,
              "");
    EXPECT_EQ(Roda(ana.get(), "UPDATE zavro_ven.pedido SET situacao_sintegra = 'F' WHERE sequencial_pedido = 704")
                  .estado,
              "");
    EXPECT_EQ(Valor("SELECT string_agg(situacao || situacao_sintegra, ' ' ORDER BY sequencial_pedido)"
                    " FROM zavro_ven.pedido WHERE sequencial_pedido IN (703, 704)"),
              "CH EF");
}

// A script that adds a column to a table holding a credential leaves the new
// column readable and the credential hidden.
TEST_F(BarreiraTest, AColumnAddedLaterBesideACredentialIsReadableAndTheCredentialStaysHidden) {
    testsupport::database().exec("ALTER TABLE zavro_mat.integracao_api ADD COLUMN IF NOT EXISTS ambiente varchar;"
                                 "UPDATE zavro_mat.integracao_api SET ambiente = 'PRODUCAO'");
    PgConnPtr ana = Sessao("BARREIRA_ANA");
    EXPECT_EQ(Roda(ana.get(), "SELECT ambiente FROM zavro_mat.integracao_api").valor, "PRODUCAO");
    EXPECT_EQ(Roda(ana.get(), "SELECT token FROM zavro_mat.integracao_api").estado, "42501");
}

// A session that logs every statement (as a DBA may ask for) shows what it
// ran, never the bound values: the session rows' password and the secret.
TEST_F(BarreiraTest, NoBoundValueReachesTheServerLog) {
    const char* arquivo = std::getenv("DOVR_PG_LOG_FILE");
    ASSERT_TRUE(arquivo && *arquivo) << "run through scripts/with-test-cluster";
    auto& db = testsupport::database();
    const std::string senha = db.login_role("BARREIRA_DIARIO");
    db.exec("ALTER ROLE \"BARREIRA_DIARIO\" SET log_statement = 'all'");
    std::random_device aleatorio;
    const std::string senha_da_linha = "Senha-Da-Linha-" + std::to_string(aleatorio());
    const std::string segredo_errado = "Segredo-Errado-" + std::to_string(aleatorio());
    {
        PgConnPtr sessao = db.connect_as("BARREIRA_DIARIO", senha);
        ASSERT_EQ(Roda(sessao.get(), "INSERT INTO zavro.zavro_session (name, c_value, n_value) VALUES ($1, $2, $3)",
                       {"*BDE*PASSWORD", senha_da_linha, "1"})
                      .estado,
                  "");
        EXPECT_EQ(Roda(sessao.get(), "SELECT zavro_acesso.habilita_aplicacao($1)", {segredo_errado}).estado, "28P01");
    }
    std::ifstream entrada(arquivo);
    const std::string diario((std::istreambuf_iterator<char>(entrada)), {});
    EXPECT_NE(diario.find("zavro_acesso.habilita_aplicacao($1)"), std::string::npos) << "statements were logged";
    EXPECT_NE(diario.find("INSERT INTO zavro.zavro_session (name, c_value, n_value) VALUES ($1, $2, $3)"),
              std::string::npos);
    for (const std::string& segredo : {segredo_, senha, senha_da_linha, segredo_errado})
        EXPECT_EQ(diario.find(segredo), std::string::npos) << "a bound value is in the server log";
}

}  // namespace
