// Reading the host's session parameters: read and delete are one unit, and a
// transaction the host holds open stays the host's.
#include <gmock/gmock.h>

#include "core/host/datamodule_library.hpp"
#include "core/host/ligacao_host.hpp"
#include "support/pg_test_env.hpp"

namespace biblioteca {
namespace {

class SessaoTest : public ::testing::Test {
protected:
    void SetUp() override {
        senha_ = testsupport::database().login_role("HOST_SESSAO");
        conexao_ = testsupport::database().connect_as("HOST_SESSAO", senha_);
        modulo_ = new TDataModule_Library(nullptr);
        modulo_->Database1.SetHandle(conexao_.get());
    }
    void TearDown() override { modulo_->Free(); }

    std::string Executa(const std::string& sql) {
        PGresult* r = PQexec(conexao_.get(), sql.c_str());
        std::string valor = PQntuples(r) > 0 ? PQgetvalue(r, 0, 0) : "";
        PQclear(r);
        return valor;
    }

    std::string senha_;
    testsupport::PgConnPtr conexao_;
    TDataModule_Library* modulo_ = nullptr;
};

TEST_F(SessaoTest, LeituraEApagamentoSeguemATransacaoAbertaDoHost) {
    Executa("INSERT INTO zavro.zavro_session (name, c_value, n_value) VALUES ('*BDE*A', '1', 1)");
    Executa("BEGIN");
    EXPECT_EQ(LeParametrosSessao(), "A=1\r\n");
    EXPECT_EQ(Executa("SELECT count(*) FROM zavro.zavro_session"), "0");
    EXPECT_EQ(PQtransactionStatus(conexao_.get()), PQTRANS_INTRANS);
    // Nothing was committed behind the host's back: its rollback undoes the delete.
    Executa("ROLLBACK");
    EXPECT_EQ(Executa("SELECT count(*) FROM zavro.zavro_session"), "1");
}

TEST_F(SessaoTest, SemTransacaoDoHostLeEApagaEmUmaTransacaoPropria) {
    Executa("INSERT INTO zavro.zavro_session (name, c_value, n_value) VALUES ('*BDE*B', NULL, 1), ('*BDE*A', 'x', 0)");
    EXPECT_EQ(LeParametrosSessao(), "A=x\r\nB=\r\n");
    EXPECT_EQ(Executa("SELECT count(*) FROM zavro.zavro_session"), "0");
    EXPECT_EQ(PQtransactionStatus(conexao_.get()), PQTRANS_IDLE);
}

}  // namespace
}  // namespace biblioteca
