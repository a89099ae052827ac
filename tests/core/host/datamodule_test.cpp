// The data module's connection of its own sets the session up (application
// role, formats, company); an adopted host handle runs none of it.
#include <gmock/gmock.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/host/datamodule_library.hpp"
#include "core/host/papel_aplicacao.hpp"
#include "platform/data/errors.hpp"
#include "platform/data/query.hpp"
#include "support/pg_test_env.hpp"

namespace biblioteca {
namespace {

// Exercises the two ways the data module gets a connection: opening its own from Database1.Params,
// or adopting a handle that someone else opened. The fixture gives each test a login role and a
// new module. Tests fill the parameters before Open, or call SetHandle, and then ask the server
// itself about the session through queries on Database1. Refused connections are checked by the
// exact text of the exception.
constexpr const char* kUsuario = "HOST_MODULO";

class DataModuleTest : public ::testing::Test {
protected:
    void SetUp() override {
        senha_ = testsupport::database().login_role(kUsuario);
        modulo_ = new TDataModule_Library(nullptr);
    }
    void TearDown() override { modulo_->Free(); }

    // extra: further connection keywords, as a machine's own setup may add.
    static std::string Servidor(const std::string& extra = "") {
        // The extra text is appended directly after the database name, so it has to begin with a
        // space to become a keyword of its own.
        const auto* s = testsupport::PgServer::get();
        return "host=" + s->host + " port=" + s->port + " dbname=" + testsupport::database().name() + extra;
    }
    void ParametrosProprios(const std::string& usuario, const std::string& senha, const std::string& extra = "") {
        modulo_->Database1.Params.SetValues("SERVER NAME", Servidor(extra));
        modulo_->Database1.Params.SetValues("USER NAME", usuario);
        modulo_->Database1.Params.SetValues("PASSWORD", senha);
    }
    // Runs one SQL expression on the module's connection and returns it as text. NULL comes back
    // as (nulo), which keeps an unset company apart from an empty value.
    std::string Valor(const std::string& expressao) {
        data::TQuery q(modulo_->Database1);
        q.SQL.SetText("SELECT " + expressao + " AS V");
        q.Open();
        return q.FieldByName("V").IsNull() ? "(nulo)" : q.FieldByName("V").AsString();
    }

    std::string senha_;
    TDataModule_Library* modulo_ = nullptr;
};

struct CasoEmpresa {
    const char* nome;
    const char* parametro;  // nullptr: no DEFAULT COMPANY line
    // Held as text because it is compared with what Valor returns.
    const char* empresa;
};
void PrintTo(const CasoEmpresa& caso, std::ostream* os) { *os << caso.nome; }


class EmpresaTest : public DataModuleTest, public ::testing::WithParamInterface<CasoEmpresa> {};

TEST_P(EmpresaTest, ConexaoPropriaDefineFormatosEEmpresaSemTrocarOUsuario) {
    // The module comes with DEFAULT COMPANY set to 1, which is also the fallback the other cases
    // expect. It is cleared first so that the absent case reaches 1 without that preset and the
    // case with 7 has no competing entry.
    modulo_->Database1.Params.SetValues("DEFAULT COMPANY", "");
    if (GetParam().parametro) modulo_->Database1.Params.Add(std::string("DEFAULT COMPANY=") + GetParam().parametro);
    // A client set up for another encoding: zavro.set_nls_parameters() brings
    // the session back to the kits' UTF-8 and day-first dates.
    ParametrosProprios(kUsuario, senha_, " client_encoding=LATIN1");
    modulo_->Database1.Open();
    EXPECT_EQ(Valor("zavro.pkg_zavro__get_empresa()"), GetParam().empresa);
    EXPECT_EQ(Valor("current_setting('client_encoding')"), "UTF8");
    EXPECT_EQ(Valor("current_setting('DateStyle')"), "ISO, DMY");
    // The ERP user stays the session's USER; the session works as the
    // application role, which the secret enabled.
    EXPECT_EQ(Valor("session_user"), kUsuario);
    EXPECT_EQ(Valor("current_user"), "zavro_user");
}

// 7 is taken as given, while a missing line and the non-numeric matriz both end as company 1
// instead of failing the connection.
INSTANTIATE_TEST_SUITE_P(Casos, EmpresaTest,
                         ::testing::Values(CasoEmpresa{"Informada", "7", "7"}, CasoEmpresa{"Ausente", nullptr, "1"},
                                           CasoEmpresa{"NaoNumerica", "matriz", "1"}),
                         [](const auto& info) { return std::string(info.param.nome); });

// Reads the module as constructed, before any host parameters arrive. The count of 18 covers the
// whole preset list, so adding or removing a preset means updating it here.
TEST_F(DataModuleTest, ParametrosDeProjetoValemAteODBSync) {
    EXPECT_EQ(modulo_->Database1.DatabaseName(), "Data_Base");
    EXPECT_EQ(modulo_->Database1.Params.Values("DEFAULT COMPANY"), "1");
    EXPECT_EQ(modulo_->Database1.Params.Values("SQLPASSTHRU MODE"), "SHARED AUTOCOMMIT");
    EXPECT_EQ(modulo_->Database1.Params.Count(), 18u);
    EXPECT_EQ(modulo_->siLangDispatcher_Main.active_language_number(), 1);
}

TEST_F(DataModuleTest, HandleAdotadoNaoRodaNadaDaConexaoPropria) {
    auto conexao = testsupport::database().connect_as(kUsuario, senha_);
    // LATIN1 serves as a marker: the module's own session setup would turn it into UTF8, so
    // finding it unchanged later shows that the setup did not run. The function returns 0 on
    // success.
    ASSERT_EQ(PQsetClientEncoding(conexao.get(), "LATIN1"), 0);
    modulo_->Database1.SetHandle(conexao.get());
    EXPECT_EQ(Valor("zavro.pkg_zavro__get_empresa()"), "(nulo)");
    EXPECT_EQ(Valor("current_setting('client_encoding')"), "LATIN1");

    // An adopted session starts with no company, and an explicit call still sets one on it.
    modulo_->SetEmpresa(5);
    EXPECT_EQ(Valor("zavro.pkg_zavro__get_empresa()"), "5");
    // The handle is given back before the local connection closes at the end of this test, because
    // TearDown frees the module later than that.
    modulo_->Database1.SetHandle(nullptr);
}

TEST_F(DataModuleTest, UsuarioSemOPapelDaAplicacaoERecusado) {
    // Roles belong to the whole cluster and may remain from an earlier run. PostgreSQL reports an
    // existing role as duplicate_object, and two simultaneous creations can end in
    // unique_violation, so both are ignored.
    testsupport::database().exec(R"SQL(
        DO $$ BEGIN
          CREATE ROLE "HOST_SEM_PAPEL" LOGIN PASSWORD 'sem-papel-teste';
        EXCEPTION WHEN duplicate_object OR unique_violation THEN NULL; END $$;
    )SQL");
    ParametrosProprios("HOST_SEM_PAPEL", "sem-papel-teste");
    try {
        modulo_->Database1.Open();
        FAIL() << "conectou sem o papel zavro_user";
    } catch (const data::EDatabaseError& e) {
        EXPECT_STREQ(e.what(), "O usuário HOST_SEM_PAPEL não tem o papel zavro_user.");
    }
}

// The connection of its own proves the application's secret named by the
// deployment; without it, or with another, the connection is refused and the
// secret is never part of the message.
TEST_F(DataModuleTest, ConexaoPropriaSemOSegredoDaAplicacaoERecusada) {
    const char* definido = std::getenv(kVariavelSegredoAplicacao);
    // The variable belongs to the whole process, and other tests open connections that depend on
    // it, so its value is kept for after the loop.
    const std::string original = definido ? definido : "";
    // mkstemp writes the generated name into this array, so it must be writable. The descriptor is
    // closed at once and the file is then filled by name.
    char modelo[] = "/tmp/dovr-segredo-errado-XXXXXX";
    const int fd = ::mkstemp(modelo);
    ASSERT_GE(fd, 0);
    ::close(fd);
    std::ofstream(modelo) << "outro-segredo-de-teste-456\n";
    struct Caso {
        const char* nome = "";
        std::string arquivo = {};
        std::string mensagem = {};
    };
    const std::vector<Caso> casos = {
        {"sem a configuração", "", "Segredo da aplicação não configurado (DOVR_APP_SECRET_FILE)."},
        {"arquivo ausente", "/tmp/dovr-nao-existe-segredo",
         "Não foi possível ler o segredo da aplicação em /tmp/dovr-nao-existe-segredo."},
        {"outro segredo", modelo, "Senha do papel zavro_user ausente ou inválida."},
    };
    ParametrosProprios(kUsuario, senha_);
    // One module goes through the cases in turn, and Close leaves it ready for the next Open. An
    // unexpected success is recorded without leaving the test, so the variable is still restored
    // and the file removed.
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        ::setenv(kVariavelSegredoAplicacao, caso.arquivo.c_str(), 1);
        try {
            modulo_->Database1.Open();
            ADD_FAILURE() << "conectou sem o segredo da aplicação";
        } catch (const data::EDatabaseError& e) {
            EXPECT_EQ(std::string(e.what()), caso.mensagem);
        }
        modulo_->Database1.Close();
    }
    ::setenv(kVariavelSegredoAplicacao, original.c_str(), 1);
    std::remove(modelo);
}

}  // namespace
}  // namespace biblioteca
