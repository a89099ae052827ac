// The credential confirmation against the test cluster (every login there
// asks for a scram password): the typed password is proved by a connection
// of its own to the same server and database, mixed case included, and a
// wrong one keeps the dialog open on the password box.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <thread>

#include "core/forms/u_login_confirmacao.hpp"
#include "platform/data/database.hpp"
#include "platform/data/errors.hpp"
#include "platform/forms/driver.hpp"
#include "platform/forms/application.hpp"
#include "platform/forms/testing/scripted_user.hpp"
#include "support/pg_test_env.hpp"
#include "tests/core/conexao_papel.hpp"

namespace {

using forms::testing::ScriptedUser;
using formularios::TF_Login_Confirmacao;

// Drives the credential dialog against a live server through a scripted user. The base fixture
// opens a session under one login role, makes sure a second role exists with a known password,
// lends the session's handle to a database object and creates the dialog. Tests then either
// register what the user does and run the dialog modally, or call its methods directly, and read
// back conectou, current_user and Database_Login. The parameterized fixtures derive from the base
// one, so their cases start from that same state.
constexpr const char* kSessao = "LOGIN_SESSAO";
constexpr const char* kSupervisor = "LOGIN_SUPERVISOR";
constexpr const char* kSenhaSupervisor = "Carne-Boa_7x";

class LoginConfirmacaoTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& env = testsupport::database();
        sessao_ = testcore::ConectaPapel(kSessao);
        // The helper hands back what its callable returns, as the parameter test below uses to get
        // a password. Here the password is the fixed constant, so the lambda returns a dummy 0
        // that is dropped.
        testcore::RepeteNaCorridaDePapeis([&] {
            env.login_role(kSupervisor, kSenhaSupervisor);
            return 0;
        });
        banco_ = std::make_unique<data::TDatabase>("Data_Base");
        // sessao_ keeps ownership of the connection, and the database object works on the borrowed
        // handle. sessao_ must therefore outlive banco_.
        banco_->SetHandle(sessao_.get());
        forms::Application().CreateForm(formularios::F_Login_Confirmacao);
        dialogo_ = formularios::F_Login_Confirmacao;
    }
    // The dialog goes first, while the database object still exists. The global is cleared so that
    // no later test finds a freed form, and banco_ is dropped before the connection, which closes
    // with the fixture's members.
    void TearDown() override {
        dialogo_->Free();
        formularios::F_Login_Confirmacao = nullptr;
        banco_.reset();
    }

    // Connections of the supervisor still open on the server (a backend
    // leaves the activity list a moment after its client closed it).
    int ConexoesDoSupervisor() {
        int abertas = 0;
        // Polls up to 50 times, 50 ms apart, so about 2.5 seconds at worst. A connection that
        // stays open makes the method return its last non-zero count instead of hanging.
        for (int tentativa = 0; tentativa < 50; ++tentativa) {
            auto n = testsupport::database().column(
                "SELECT count(*) FROM pg_stat_activity WHERE usename = '" + std::string(kSupervisor) + "'");
            abertas = std::stoi(n.at(0));
            if (abertas == 0) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return abertas;
    }

    // Built with the fixture, before SetUp creates the form, and destroyed after the members
    // declared below it.
    ScriptedUser user;
    testsupport::PgConnPtr sessao_;
    std::unique_ptr<data::TDatabase> banco_;
    TF_Login_Confirmacao* dialogo_ = nullptr;
};

// Both attempts happen inside one modal run. The answer to the message and the modal script have
// to be registered before ShowModal, which does not return until the dialog closes.
TEST_F(LoginConfirmacaoTest, AWrongPasswordIsRefusedOnThePasswordBoxAndTheRightOneConnects) {
    user.AnswerDialog(forms::mrOk, "Senha e usuário não combinam !");
    user.OnModal<TF_Login_Confirmacao>([&](TF_Login_Confirmacao& f) {
        EXPECT_EQ(f.Usuario->Text(), kSessao) << "starts with the session's user";
        // Typed in lower case and read back in capitals: the user box converts the name, while the
        // password box must leave the case alone.
        user.Fill(*f.Usuario, "login_supervisor");
        EXPECT_EQ(f.Usuario->Text(), kSupervisor);
        user.Type(*f.Senha, "carne-boa_7x");  // the right letters in the wrong case
        user.PressKey(forms::VK_RETURN);
        EXPECT_TRUE(f.Visible());
        EXPECT_FALSE(f.conectou);
        EXPECT_EQ(f.ActiveControl(), f.Senha);
        EXPECT_EQ(f.Usuario->Text(), kSessao) << "activated again after the message";

        // The name is typed again because the activation after the message put LOGIN_SESSAO back.
        // Without this the right password would be tried for the wrong user.
        user.Fill(*f.Usuario, kSupervisor);
        user.Type(*f.Senha, kSenhaSupervisor);
        user.Click(*f.B_OK);
    });
    dialogo_->ShowModal();
    // An assertion that stops the test, since the next line indexes the first entry. Exactly one
    // message also shows that the second attempt raised none.
    ASSERT_EQ(user.Dialogs().size(), 1u);
    EXPECT_EQ(user.Dialogs()[0].kind, forms::mtError);
    EXPECT_TRUE(dialogo_->conectou);
    EXPECT_EQ(dialogo_->current_user, kSupervisor);
    EXPECT_FALSE(dialogo_->Database_Login.Connected()) << "the proving connection lives only for the check";
    EXPECT_EQ(ConexoesDoSupervisor(), 0);
    // The session's own connection must come through both the refused and the accepted check
    // untouched.
    EXPECT_EQ(PQstatus(sessao_.get()), CONNECTION_OK);
}

// Enter on the untouched password box leaves the dialog open and unconfirmed. Esc can then still
// close it with mrCancel, and current_user keeps no name although one was typed.
TEST_F(LoginConfirmacaoTest, AnEmptyPasswordIsNeverSentAndEscCancels) {
    user.AnswerDialog(forms::mrOk, "Senha e usuário não combinam !");
    user.OnModal<TF_Login_Confirmacao>([&](TF_Login_Confirmacao& f) {
        user.Fill(*f.Usuario, kSupervisor);
        user.PressKey(*f.Senha, forms::VK_RETURN);
        EXPECT_FALSE(f.conectou);
        user.PressKey(*f.Usuario, forms::VK_ESCAPE);
    });
    EXPECT_EQ(dialogo_->ShowModal(), forms::mrCancel);
    EXPECT_FALSE(dialogo_->conectou);
    EXPECT_TRUE(dialogo_->current_user.empty());
}

TEST(ParametrosProvaCredenciais, CarryTheServerAndDatabaseButNothingElseOfTheMainConnection) {
    auto& env = testsupport::database();
    std::string senha_sessao = testcore::RepeteNaCorridaDePapeis([&] { return env.login_role(kSessao); });
    auto sessao = env.connect_as(kSessao, senha_sessao);
    // The quote and the backslash would need escaping inside a connection string. The list has to
    // hold the password exactly as typed, so the same characters are expected back below.
    rtl::TStringList p = formularios::ParametrosProvaCredenciais(sessao.get(), "ANA", "x'y\\z");
    EXPECT_EQ(p.Count(), 3);
    EXPECT_EQ(p.Values("SERVER NAME"), "host='" + std::string(PQhost(sessao.get())) + "' port='" +
                                           PQport(sessao.get()) + "' dbname='" + env.name() + "'");
    EXPECT_EQ(p.Values("USER NAME"), "ANA");
    EXPECT_EQ(p.Values("PASSWORD"), "x'y\\z");
    // Searches the whole list for the session role's password, so a leak under any parameter name
    // would be noticed.
    EXPECT_EQ(p.Text().find(senha_sessao), std::string::npos);
}

// ---------------------------------------------------------------- failures that are no answer

struct FalhaProvaCase {
    // Becomes the suffix of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* what;
    bool conexao;  // the main connection dies; otherwise the test driver fails
};
// GoogleTest finds this by argument lookup and prints the case's name instead of the struct's raw
// bytes.
void PrintTo(const FalhaProvaCase& c, std::ostream* os) { *os << c.what; }

class ProvaQueFalhaTest : public LoginConfirmacaoTest, public ::testing::WithParamInterface<FalhaProvaCase> {};

// The click handler is called directly, outside a modal run, so an exception arrives here instead
// of going through the application's handler.
TEST_P(ProvaQueFalhaTest, PropagatesAsItselfInsteadOfAWrongPassword) {
    dialogo_->Usuario->SetText(kSupervisor);
    dialogo_->Senha->SetText(kSenhaSupervisor);
    if (GetParam().conexao) {
        testsupport::PgResultPtr pid(PQexec(sessao_.get(), "SELECT pg_backend_pid()"));
        // The second argument makes the server wait up to 10000 ms for the backend to end. The
        // next statement on the session then meets a dead connection, not one still closing.
        testsupport::database().exec("SELECT pg_terminate_backend(" + std::string(PQgetvalue(pid.get(), 0, 0)) +
                                     ", 10000)");
        try {
            dialogo_->B_OKClick(nullptr);
            ADD_FAILURE() << "the lost connection was swallowed";
        } catch (const data::EDBEngineError& e) {
            EXPECT_TRUE(e.ConnectionLost()) << e.what();
        }
    } else {
        // Throws from the query's own hook once it has opened, so the failure comes from the
        // driver while the server is healthy.
        dialogo_->Query1.AfterOpen = [](data::TDataSet&) { throw forms::EUserDriverError("roteiro esgotado"); };
        EXPECT_THROW(dialogo_->B_OKClick(nullptr), forms::EUserDriverError);
    }
    EXPECT_TRUE(user.Dialogs().empty()) << "never \"Senha e usuário não combinam !\"";
    EXPECT_FALSE(dialogo_->conectou);
    EXPECT_FALSE(dialogo_->Database_Login.Connected());
    EXPECT_EQ(dialogo_->Database_Login.Params.Count(), 0u) << "the typed password is forgotten";
}

INSTANTIATE_TEST_SUITE_P(Casos, ProvaQueFalhaTest,
                         ::testing::Values(FalhaProvaCase{"MainConnectionLost", true},
                                           FalhaProvaCase{"DriverError", false}),
                         [](const auto& info) { return std::string(info.param.what); });

// ---------------------------------------------------------------- right of the typed user

struct DireitoCase {
    const char* what;
    const char* digitado;
    bool permite;
};
void PrintTo(const DireitoCase& c, std::ostream* os) { *os << c.what; }

class PermiteClienteDevRomaneioTest : public LoginConfirmacaoTest,
                                      public ::testing::WithParamInterface<DireitoCase> {};

TEST_P(PermiteClienteDevRomaneioTest, ReadsTheTypedUsersOwnRightByExactName) {
    // The test runs once per case on the same table, so rows inserted by an earlier case are
    // accepted as they are.
    testsupport::database().exec(
        "INSERT INTO zavro_rh.funcionario (username, permite_cliente_dev_romaneio) VALUES "
        "('GERENTE', 1), ('GERENTE2', 0), ('SEM_VALOR', NULL), ('DOIS', 2) ON CONFLICT DO NOTHING");
    dialogo_->Usuario->SetText(GetParam().digitado);
    EXPECT_EQ(dialogo_->permiteClienteDevRomaneio(), GetParam().permite);
}

// The value 1 grants the right, while 0, NULL and 2 do not. GERENT and GERENTE% would find GERENTE
// in a prefix or LIKE search, so their false results pin the comparison to the whole name.
INSTANTIATE_TEST_SUITE_P(Casos, PermiteClienteDevRomaneioTest,
                         ::testing::Values(DireitoCase{"One", "GERENTE", true},
                                           DireitoCase{"Zero", "GERENTE2", false},
                                           DireitoCase{"Null", "SEM_VALOR", false},
                                           DireitoCase{"OtherThanOne", "DOIS", false},
                                           DireitoCase{"NoSuchUser", "NINGUEM", false},
                                           DireitoCase{"PrefixIsNotAMatch", "GERENT", false},
                                           DireitoCase{"WildcardIsNotAMatch", "GERENTE%", false},
                                           DireitoCase{"Empty", "", false}),
                         [](const auto& info) { return std::string(info.param.what); });

}  // namespace
