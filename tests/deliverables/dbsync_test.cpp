// DBSync through the built library: the session rows become the database's
// parameters, are deleted, and choose the language.
#include <gmock/gmock.h>

#include "tests/deliverables/biblioteca_carregada.hpp"

namespace teste_bibliotecas {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

// Writes rows to the session table, calls DBSync and checks three results: the diary's parameter
// lines, the chosen language and the rows left in the table. The diary accumulates over a test, so
// a second DBSync is judged by what it adds. Rows have to be written before DBSync on the
// connection handed to it, since rows of another session are not seen. The tests finish with
// LibExit before the library goes out of scope.
TEST_F(BibliotecaTest, DBSyncLeOsParametrosNaOrdemEApagaSoAsLinhasBDE) {
    // The third value sets the reading order: USER NAME has 1 and comes before SERVER NAME with 2,
    // although it is inserted second. "OUTRA*BDE*COISA" has the marker in the middle, which shows
    // that only a leading "*BDE*" counts.
    GravaSessao({{"*BDE*SERVER NAME", "servidor-erp", 2},
                 {"*BDE*USER NAME", "GERENTE", 1},
                 {"*BDE*PASSWORD", "s3gr3d0-do-host", 3},
                 {"*BDE*SEM VALOR", std::nullopt, 4},
                 {"*BDE*LANGUAGE", "2", 5},
                 {"OUTRA*BDE*COISA", "fica", 6},
                 {"preferencia", "fica também", 7}});
    Biblioteca biblioteca(kDovrantis);
    biblioteca.DBSync(Conexao());

    // The "*BDE*" prefix is dropped from the names, a null value becomes an empty one, and the
    // password is masked.
    EXPECT_THAT(DiarioCom("parâmetro "),
                ElementsAre("parâmetro USER NAME=GERENTE", "parâmetro SERVER NAME=servidor-erp",
                            "parâmetro PASSWORD=(oculto)", "parâmetro SEM VALOR=", "parâmetro LANGUAGE=2"));
    EXPECT_THAT(DiarioCom("idioma"), ElementsAre("idioma 2"));
    // Searches the raw diary, not just the parameter lines, so the password may not surface in any
    // other message either.
    EXPECT_THAT(DiarioBruto(), Not(HasSubstr("s3gr3d0-do-host")));
    auto restantes = Sql("SELECT name FROM zavro.zavro_session ORDER BY n_value");
    ASSERT_EQ(restantes.size(), 2u);
    EXPECT_EQ(*restantes[0], "OUTRA*BDE*COISA");
    EXPECT_EQ(*restantes[1], "preferencia");

    // Nothing written since: the second call leaves an empty list, language 1.
    biblioteca.DBSync(Conexao());
    // Still the 5 lines of the first call: the second one added none, because the first had
    // deleted its rows.
    EXPECT_EQ(DiarioCom("parâmetro ").size(), 5u);
    EXPECT_THAT(DiarioCom("idioma"), ElementsAre("idioma 2", "idioma 1"));
    biblioteca.LibExit();
}

// One LANGUAGE value and the language number it must lead to. An absent row and an empty value are
// separate cases, hence the optional.
struct CasoIdioma {
    const char* nome;
    std::optional<std::string> valor;  // nullopt: no LANGUAGE row
    int idioma;
};
void PrintTo(const CasoIdioma& caso, std::ostream* os) { *os << caso.nome; }


class IdiomaTest : public BibliotecaTest, public ::testing::WithParamInterface<CasoIdioma> {};

TEST_P(IdiomaTest, LanguageEscolheOIdioma) {
    // Writes no row at all for nullopt, while "" still writes one with an empty value.
    if (GetParam().valor) GravaSessao({{"*BDE*LANGUAGE", *GetParam().valor, 1}});
    Biblioteca biblioteca(kDovrantis);
    biblioteca.DBSync(Conexao());
    EXPECT_THAT(DiarioCom("idioma"), ElementsAre("idioma " + std::to_string(GetParam().idioma)));
    biblioteca.LibExit();
}

// "2" and "3" are taken as they are; absent, empty, non-numeric and out-of-range values such as
// "7" all fall back to language 1.
INSTANTIATE_TEST_SUITE_P(Casos, IdiomaTest,
                         ::testing::Values(CasoIdioma{"Espanhol", "2", 2}, CasoIdioma{"Ingles", "3", 3},
                                           CasoIdioma{"Ausente", std::nullopt, 1}, CasoIdioma{"Vazio", "", 1},
                                           CasoIdioma{"NaoNumerico", "es", 1}, CasoIdioma{"ForaDaFaixa", "7", 1}),
                         [](const auto& info) { return std::string(info.param.nome); });

// The session table is private to the database session that wrote it: rows
// written on another connection of the same user are neither read nor
// deleted.
TEST_F(BibliotecaTest, DBSyncNaoVeLinhasDeOutraSessao) {
    // Same user and password as the library's side, so only the session differs and permissions
    // cannot explain the result.
    auto outra = testsupport::database().connect_as(kUsuario, senha_);
    PQclear(PQexec(outra.get(),
                   "INSERT INTO zavro.zavro_session (name, c_value, n_value) VALUES ('*BDE*PASSWORD', 'alheia', 1)"));
    Biblioteca biblioteca(kDovrantis);
    biblioteca.DBSync(Conexao());
    EXPECT_THAT(DiarioCom("parâmetro "), ElementsAre());
    // Counted on the connection that wrote the row, the one able to see it. A count of 1 shows
    // that DBSync did not delete it.
    PGresult* r = PQexec(outra.get(), "SELECT count(*) FROM zavro.zavro_session");
    EXPECT_STREQ(PQgetvalue(r, 0, 0), "1");
    PQclear(r);
    biblioteca.LibExit();
}

}  // namespace
}  // namespace teste_bibliotecas

namespace teste_bibliotecas {
namespace {

TEST_F(BibliotecaTest, DBSyncSemConexaoFalhaComMensagemClara) {
    Biblioteca biblioteca(kDovrantis);
    // The null connection must come back as an error with this exact text, and the library must
    // still accept LibExit afterwards.
    EXPECT_EQ(ErroDe([&] { biblioteca.DBSync(nullptr); }),
              "DBSync: o host não passou a conexão com o banco de dados.");
    biblioteca.LibExit();
}

}  // namespace
}  // namespace teste_bibliotecas
