// A session parameter whose value holds a line break stays one parameter,
// and the password reaches the journal neither whole nor in pieces.
#include <gmock/gmock.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>

#include "core/host/datamodule_library.hpp"
#include "core/host/ligacao_host.hpp"
#include "core/host/u_erro.hpp"
#include "platform/forms/testing/scripted_user.hpp"
#include "support/pg_test_env.hpp"
#include "tests/core/conexao_papel.hpp"

namespace biblioteca {
namespace {

using testing::HasSubstr;
using testing::Not;

// Follows session parameters from the table where a host leaves them to the module's parameter
// list and the library's journal. The fixture points the journal at a scratch file and opens the
// session. The test writes the rows, creates the forms, lets DBSync read the parameters, and reads
// the journal after LibExit. The cases differ in the kind of line break inside the password.
struct CasoQuebra {
    const char* nome;
    const char* senha;
};
void PrintTo(const CasoQuebra& c, std::ostream* os) { *os << c.nome; }

class SegredoSessaoTest : public testing::TestWithParam<CasoQuebra> {
protected:
    void SetUp() override {
        char modelo[] = "/tmp/dovr-segredo-XXXXXX";
        const int fd = ::mkstemp(modelo);
        ASSERT_GE(fd, 0);
        ::close(fd);
        // The journal variable is set before the test body creates the library's objects, so their
        // lines go to this file.
        diario_ = modelo;
        ::setenv("DOVR_LIBRARY_JOURNAL", diario_.c_str(), 1);
        conexao_ = testcore::ConectaPapel("HOST_SEGREDO");
    }
    void TearDown() override {
        ::unsetenv("DOVR_LIBRARY_JOURNAL");
        std::remove(diario_.c_str());
    }

    // The value is quoted as an SQL literal, so its line break reaches the table unchanged. ordem
    // fills n_value, which puts the parameters in sequence.
    void Grava(const std::string& nome, const std::string& valor, int ordem) {
        const std::string sql = "INSERT INTO zavro.zavro_session (name, c_value, n_value) VALUES (" +
                                testsupport::quote_literal(nome) + ", " + testsupport::quote_literal(valor) + ", " +
                                std::to_string(ordem) + ")";
        PQclear(PQexec(conexao_.get(), sql.c_str()));
    }
    std::string Diario() const {
        std::ifstream entrada(diario_);
        return std::string(std::istreambuf_iterator<char>(entrada), {});
    }

    std::string diario_;
    testsupport::PgConnPtr conexao_;
};

TEST_P(SegredoSessaoTest, UmValorComQuebraDeLinhaEUmParametroEASenhaNuncaVaiAoDiario) {
    const std::string senha = GetParam().senha;
    Grava("*BDE*USER NAME", "VENDAS", 0);
    Grava("*BDE*PASSWORD", senha, 1);
    Grava("*BDE*LANGUAGE", "2", 2);
    forms::testing::ScriptedUser usuario;
    BlocoPrincipal("Teste", {Objeto("F_Erro", F_Erro), Objeto("DataModule_Library", DataModule_Library)});

    DBSync(conexao_.get());
    // A reference into the module, which LibExit frees, so the checks on it come before that call.
    const rtl::TStringList& parametros = DataModule_Library->Database1.Params;
    // A password cut at its line break would add a fourth entry.
    EXPECT_EQ(parametros.Count(), 3u);
    EXPECT_EQ(parametros.Values("PASSWORD"), senha);
    EXPECT_EQ(parametros.Values("LANGUAGE"), "2") << "the line after the password is still its own parameter";
    LibExit();

    const std::string diario = Diario();
    EXPECT_THAT(diario, HasSubstr("Teste: parâmetro PASSWORD=(oculto)\n"));
    EXPECT_THAT(diario, HasSubstr("Teste: parâmetro LANGUAGE=2\n"));
    // The halves are searched for separately, because a journal holding just one of them would
    // pass a search for the whole password.
    EXPECT_THAT(diario, Not(HasSubstr("First4")));
    EXPECT_THAT(diario, Not(HasSubstr("SecondHalf4")));
}

// In the last case the text after the break looks like a name=value line, the form most easily
// taken for another parameter.
INSTANTIATE_TEST_SUITE_P(Quebras, SegredoSessaoTest,
                         testing::Values(CasoQuebra{"LF", "First4\nSecondHalf4"},
                                         CasoQuebra{"CR", "First4\rSecondHalf4"},
                                         CasoQuebra{"CRLF", "First4\r\nSecondHalf4"},
                                         CasoQuebra{"QuebraComoNome", "First4\nSecondHalf4=x"}),
                         [](const auto& info) { return std::string(info.param.nome); });

}  // namespace
}  // namespace biblioteca
