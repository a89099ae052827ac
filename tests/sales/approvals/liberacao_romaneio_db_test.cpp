// Releasing a load list with orders not looked up, on the test cluster (every
// login there asks for a scram password): the session user's right, and the
// password re-check that also wants the proven user to hold the right.
#include <gtest/gtest.h>

#include <string>

#include "platform/data/errors.hpp"
#include "sales/approvals/liberacao_romaneio.hpp"
#include "tests/sales/approvals/aprovacoes_fixture.hpp"

namespace {

using aprovacoes::ConfirmaLoginExpedicao;
using aprovacoes::TResultadoLoginExpedicao;

// Each name is used twice, as a database login and as the username of an employee row. The two
// must match, since the password is proven by the login and the right is read from the row.
constexpr const char* kSupervisor = "LIBERA_SUPERVISOR";
constexpr const char* kSenhaSupervisor = "Libera-Forte_8";
constexpr const char* kConferente = "LIBERA_CONFERENTE";
constexpr const char* kSenhaConferente = "Conf3rente!";

// Sets up one login with the right, one without it, and a session user without it, so that
// password and right can be tested apart.
class LiberacaoRomaneioTest : public AprovacoesDbTest {
protected:
    void SetUp() override {
        AprovacoesDbTest::SetUp();
        auto& env = testsupport::database();
        testcore::RepeteNaCorridaDePapeis([&] {
            env.login_role(kSupervisor, kSenhaSupervisor);
            env.login_role(kConferente, kSenhaConferente);
            return 0;
        });
        // The supervisor gets 1, the other two 0. The session user's row is there so that its test
        // can tell a right of 0 from a missing row.
        exec(
            "INSERT INTO zavro_rh.funcionario (username, libera_pedido_sem_sintegra) VALUES "
            "('" +
            std::string(kSupervisor) + "', 1), ('" + std::string(kConferente) +
            "', 0), "
            "('" +
            std::string(kSessao) + "', 0)");
    }
};

// The table is changed between calls within one session, so the answer has to be read anew each
// time and not kept from the first call.
TEST_F(LiberacaoRomaneioTest, TheSessionUserMustHoldTheRight) {
    EXPECT_FALSE(aprovacoes::SessaoLiberaPedidoSemSintegra());
    exec("UPDATE zavro_rh.funcionario SET libera_pedido_sem_sintegra = 1 WHERE username = '" + std::string(kSessao) +
         "'");
    EXPECT_TRUE(aprovacoes::SessaoLiberaPedidoSemSintegra());
    exec("DELETE FROM zavro_rh.funcionario WHERE username = '" + std::string(kSessao) + "'");
    EXPECT_FALSE(aprovacoes::SessaoLiberaPedidoSemSintegra()) << "no row";
}

TEST_F(LiberacaoRomaneioTest, OnlyTheRightPasswordOfAUserHoldingTheRightReleases) {
    struct Caso {
        const char* usuario;
        const char* senha;
        TResultadoLoginExpedicao resultado;
    };
    // A wrong letter case, an empty password and an unknown user all give the same result, so the
    // caller cannot learn which names exist. SemPermissao needs a correct password first.
    for (const Caso& caso : {
             Caso{kSupervisor, kSenhaSupervisor, TResultadoLoginExpedicao::Conectou},
             Caso{kSupervisor, "libera-forte_8", TResultadoLoginExpedicao::SenhaInvalida},
             Caso{kSupervisor, "", TResultadoLoginExpedicao::SenhaInvalida},
             Caso{"NINGUEM_AQUI", kSenhaSupervisor, TResultadoLoginExpedicao::SenhaInvalida},
             Caso{kConferente, kSenhaConferente, TResultadoLoginExpedicao::SemPermissao},
         }) {
        EXPECT_EQ(ConfirmaLoginExpedicao(caso.usuario, caso.senha), caso.resultado)
            << caso.usuario << " / " << caso.senha;
    }
}

// Without a connection nothing can be proven about the password, so the call must throw; returning
// SenhaInvalida would blame the user for a technical failure.
TEST_F(LiberacaoRomaneioTest, WithoutTheSharedConnectionNoPasswordIsCalledWrong) {
    banco_->SetHandle(nullptr);
    EXPECT_THROW(ConfirmaLoginExpedicao(kSupervisor, kSenhaSupervisor), data::EDatabaseError);
}

}  // namespace
