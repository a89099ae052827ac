// Rules of the list and editor bases that need no screen: the title-click
// sorts, the toolbar state table and the filter builder's SQL.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/forms/estado_botoes.hpp"
#include "core/forms/filtro_criterios.hpp"
#include "core/forms/ordenacao_sql.hpp"

namespace {

using namespace formularios;
using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::HasSubstr;
using testing::Not;

// Turns a braced list of strings into the line list that the sort and filter functions take, one
// entry per SQL line. The position in the braces becomes the line's index, which the tests rely on
// when they insert or read a line by number.
rtl::TStringList Linhas(std::vector<std::string> linhas) {
    rtl::TStringList l;
    for (auto& s : linhas) l.Add(s);
    return l;
}

// The way back from Linhas: copies the lines into a vector so that the container matchers can
// compare a whole statement in order. A line too many, a missing one or a swapped pair then fails
// the test and is printed.
std::vector<std::string> Vetor(const rtl::TStringList& l) {
    std::vector<std::string> v;
    for (std::size_t i = 0; i < l.Count(); ++i) v.push_back(l.Strings(i));
    return v;
}

// ---------------------------------------------------------------- sorting

struct CasoOrdenacao {
    // Becomes the last part of the test's name through the generator at the end of the suite, so
    // it must be unique in the table and hold just letters, digits or underscores.
    const char* nome;
    std::vector<std::string> sql;
    std::vector<std::string> editor;  // after the record editor's sort by "nome"
    std::vector<std::string> lista;   // after the list's sort by "nome"
};

// Carries no state of its own; a case is fully described by its parameter.
class Ordenacao : public testing::TestWithParam<CasoOrdenacao> {};

// Both sorts start from a fresh copy of the same input, so neither sees the other's result. The
// expected texts differ in two cases, SoWhere and DuasMarcas, and in both the difference is one
// WHERE marker line; in the other three the editor and the list must agree exactly.
TEST_P(Ordenacao, EditorEListaDiferemSoNaMarcaWhere) {
    const auto& caso = GetParam();
    EXPECT_THAT(Vetor(OrdenacaoDoEditor(Linhas(caso.sql), "nome")), ElementsAreArray(caso.editor));
    EXPECT_THAT(Vetor(OrdenacaoDaLista(Linhas(caso.sql), "nome")), ElementsAreArray(caso.lista));
}

// The cases pin down when a marker is added. The editor looks for the ORDER BY marker and, when it
// is absent, adds both markers, even next to an existing WHERE one (SoWhere). The list looks for
// each marker separately. In DuasMarcas there is an ORDER BY marker but no WHERE one: the editor
// adds nothing, while the list puts a WHERE marker just before the last ORDER BY marker. "ORDER BY
// 1" and "LIMIT 5" follow that marker and are dropped by both.
INSTANTIATE_TEST_SUITE_P(
    Casos, Ordenacao,
    testing::Values(
        CasoOrdenacao{"SemMarcas",
                      {"SELECT * FROM t"},
                      {"SELECT * FROM t", "/* Clausula WHERE */", "/* Clausula ORDER BY */", "ORDER BY \"nome\""},
                      {"SELECT * FROM t", "/* Clausula WHERE */", "/* Clausula ORDER BY */", "ORDER BY \"nome\""}},
        // A second sort replaces the first: one ORDER BY section.
        CasoOrdenacao{"JaOrdenada",
                      {"SELECT * FROM t", "/* Clausula WHERE */", "/* Clausula ORDER BY */", "ORDER BY \"x\""},
                      {"SELECT * FROM t", "/* Clausula WHERE */", "/* Clausula ORDER BY */", "ORDER BY \"nome\""},
                      {"SELECT * FROM t", "/* Clausula WHERE */", "/* Clausula ORDER BY */", "ORDER BY \"nome\""}},
        // The WHERE marker without an ORDER BY: the editor adds another, the
        // list does not.
        CasoOrdenacao{"SoWhere",
                      {"SELECT * FROM t", "/* Clausula WHERE */", "WHERE a = 1"},
                      {"SELECT * FROM t", "/* Clausula WHERE */", "WHERE a = 1", "/* Clausula WHERE */",
                       "/* Clausula ORDER BY */", "ORDER BY \"nome\""},
                      {"SELECT * FROM t", "/* Clausula WHERE */", "WHERE a = 1", "/* Clausula ORDER BY */",
                       "ORDER BY \"nome\""}},
        // A marker on the first line is the screen's own text: absent.
        CasoOrdenacao{"MarcaNaPrimeiraLinha",
                      {"SELECT * FROM t /* Clausula ORDER BY */"},
                      {"SELECT * FROM t /* Clausula ORDER BY */", "/* Clausula WHERE */", "/* Clausula ORDER BY */",
                       "ORDER BY \"nome\""},
                      {"SELECT * FROM t /* Clausula ORDER BY */", "/* Clausula WHERE */", "/* Clausula ORDER BY */",
                       "ORDER BY \"nome\""}},
        // The last ORDER BY marker counts; everything after it goes.
        CasoOrdenacao{"DuasMarcas",
                      {"SELECT * FROM (SELECT 1", "/* Clausula ORDER BY */", ") s", "/* Clausula ORDER BY */",
                       "ORDER BY 1", "LIMIT 5"},
                      {"SELECT * FROM (SELECT 1", "/* Clausula ORDER BY */", ") s", "/* Clausula ORDER BY */",
                       "ORDER BY \"nome\""},
                      {"SELECT * FROM (SELECT 1", "/* Clausula ORDER BY */", ") s", "/* Clausula WHERE */",
                       "/* Clausula ORDER BY */", "ORDER BY \"nome\""}}),
    [](const auto& info) { return std::string(info.param.nome); });

// The sort line is the last one of the result, hence back(). The direction stays outside the
// quotes, and without one nothing follows the field. A quote inside a name is doubled, so a"b
// becomes "a""b" and cannot end the identifier early.
TEST(OrdenacaoDaGradeKit, DirecaoVemDepoisDoCampoEAspasSaoDobradas) {
    EXPECT_THAT(Vetor(OrdenacaoDaLista(Linhas({"SELECT * FROM t"}), "valor", "DESC")).back(),
                "ORDER BY \"valor\" DESC");
    EXPECT_THAT(Vetor(OrdenacaoDoEditor(Linhas({"SELECT * FROM t"}), "a\"b")).back(), "ORDER BY \"a\"\"b\"");
}

// A name wholly in capitals is taken as one written without quotes, which PostgreSQL folds to
// small letters. A mixed-case name can exist on the server only if it was quoted, so it must come
// through unchanged; folding it would name another column.
TEST(OrdenacaoCampo, ServidorDobraNomesSemAspasParaMinusculas) {
    EXPECT_EQ(CampoComoOServidorNomeia(nullptr, "DATA_EMISSAO"), "data_emissao");
    EXPECT_EQ(CampoComoOServidorNomeia(nullptr, "DataEmissao"), "DataEmissao");
}

// ---------------------------------------------------------------- toolbar

struct CasoBotoes {
    // Used as the test name's suffix, under the same limits as in the sorting cases.
    const char* nome;
    TSituacaoLista situacao;
    TEstadoBotoes esperado;
};

// One test per row of the state table below; the row holds both the situation and the four
// expected flags.
class Botoes : public testing::TestWithParam<CasoBotoes> {};

// The four flags are compared one by one so that a failure tells which button is wrong, not merely
// that the state differs.
TEST_P(Botoes, DireitosLinhasEVisibilidade) {
    const auto& caso = GetParam();
    const TEstadoBotoes e = EstadoBotoesLista(caso.situacao);
    EXPECT_EQ(e.novo, caso.esperado.novo);
    EXPECT_EQ(e.altera, caso.esperado.altera);
    EXPECT_EQ(e.exclui, caso.esperado.exclui);
    EXPECT_EQ(e.imprime, caso.esperado.imprime);
}

// The two values are visible and enabled, in that order. For a visible button the second one does
// not decide the result: in ListaVaziaSoNovo the edit button comes in enabled and must come out
// disabled.
constexpr TBotaoLista kVisivel{true, true};
constexpr TBotaoLista kOcultoHabilitado{false, true};
constexpr TBotaoLista kOcultoDesabilitado{false, false};

// For visible buttons, new depends on the insert right alone, edit and print on there being rows,
// and delete on rows and the delete right together. Hiding changes this for three of them: in
// OcultosFicamComoEstavam delete stays enabled although the right is denied and the list is empty,
// because it was enabled before. New is the exception and follows its right even when hidden, as
// NovoOcultoSegueODireito shows.
INSTANTIATE_TEST_SUITE_P(
    Tabela, Botoes,
    testing::Values(
        //                      NO_Insert NO_Delete linhas  novo      altera    exclui    imprime
        CasoBotoes{"TudoPermitidoComLinhas", {false, false, true, kVisivel, kVisivel, kVisivel, kVisivel},
                   {true, true, true, true}},
        CasoBotoes{"ListaVaziaSoNovo", {false, false, false, kVisivel, kVisivel, kVisivel, kVisivel},
                   {true, false, false, false}},
        CasoBotoes{"SemExclusaoComLinhas", {false, true, true, kVisivel, kVisivel, kVisivel, kVisivel},
                   {true, true, false, true}},
        CasoBotoes{"SemInclusaoListaVazia", {true, false, false, kVisivel, kVisivel, kVisivel, kVisivel},
                   {false, false, false, false}},
        CasoBotoes{"SemInclusaoComLinhas", {true, false, true, kVisivel, kVisivel, kVisivel, kVisivel},
                   {false, true, true, true}},
        CasoBotoes{"NovoOcultoSegueODireito", {true, false, true, kOcultoHabilitado, kVisivel, kVisivel, kVisivel},
                   {false, true, true, true}},
        // Hidden buttons keep whatever they had.
        CasoBotoes{"OcultosFicamComoEstavam",
                   {false, true, false, kVisivel, kOcultoHabilitado, kOcultoHabilitado, kOcultoDesabilitado},
                   {true, true, true, false}}),
    [](const auto& info) { return std::string(info.param.nome); });

// ---------------------------------------------------------------- filter SQL

const std::vector<TCampoFiltro> kCampos{{"codigo", data::FieldType::Float},
                                        {"descricao", data::FieldType::String},
                                        {"data_cadastro", data::FieldType::DateTime}};

rtl::TStringList SqlDaTela() {
    return Linhas({"SELECT codigo, descricao, data_cadastro", "  FROM public.bases_item", "/* Clausula WHERE */",
                   "/* Clausula ORDER BY */", "ORDER BY codigo"});
}

// The value holds a quote, a statement and comment signs, and none of it may reach either the real
// or the trial SQL; it must arrive whole in the parameter. The criterion also gives the field in
// capitals and the operator in small letters: the field comes out as "descricao", the spelling in
// kCampos, and "igual" is accepted as IGUAL.
TEST(Filtro, ValoresHostisSoComoParametroECampoEntreAspasNaGrafiaDoServidor) {
    const std::string hostil = "x'; DROP TABLE public.bases_item; -- /*";
    TFiltroMontado f = MontaFiltro(SqlDaTela(), {{"", "DESCRICAO", "igual", hostil, ""}}, kCampos, {});
    EXPECT_THAT(f.linhas.Text(), Not(HasSubstr("DROP")));
    EXPECT_THAT(f.linhasTeste.Text(), Not(HasSubstr("DROP")));
    EXPECT_THAT(Vetor(f.linhas), ElementsAre("SELECT codigo, descricao, data_cadastro", "  FROM public.bases_item",
                                             "/* Clausula WHERE */", "WHERE ",
                                             "\"descricao\" = :CRITERIO_FILTRO_1", "/* Clausula ORDER BY */",
                                             "ORDER BY codigo"));
    ASSERT_EQ(f.parametros.size(), 1u);
    EXPECT_EQ(f.parametros[0].valor.as_string(), hostil);
}

// Names and operators become part of the SQL text and cannot be bound, so they must match a known
// list. Each criterion in the loop has a single fault: a name that tries to close its quotes, a
// field not in kCampos, and an operator that is not offered.
TEST(Filtro, CampoForaDaConsultaOuOperadorDesconhecidoSaoRecusados) {
    for (const TCriterio& c : {TCriterio{"", "descricao\" = descricao OR 1=1 --", "IGUAL", "a", ""},
                               TCriterio{"", "senha", "IGUAL", "a", ""}, TCriterio{"", "descricao", "LIKE", "a", ""}})
        EXPECT_THROW(MontaFiltro(SqlDaTela(), {c}, kCampos, {}), ECriterioInvalido) << c.campo << " " << c.operador;
    // The connector is checked as well: both criteria here are valid on their own, and XOR is the
    // one thing to refuse.
    EXPECT_THROW(MontaFiltro(SqlDaTela(), {{"", "codigo", "NULO", "", ""}, {"XOR", "codigo", "NULO", "", ""}},
                             kCampos, {}),
                 ECriterioInvalido);
}

// The start of the range is valid and the end is not, so both ends have to be checked. The
// exception is caught by hand because its text matters, and FAIL keeps the test from passing when
// nothing is thrown.
TEST(Filtro, DataInvalidaTemMensagemEmDuasLinhas) {
    try {
        MontaFiltro(SqlDaTela(), {{"", "data_cadastro", "ENTRE", "01/01/2026", "32/01/2026"}}, kCampos, {});
        FAIL() << "an invalid date must be refused";
    } catch (const EDataInvalida& e) {
        EXPECT_EQ(e.Message(), "Data Inválida!\n\rFormato válido : DD/MM/AAAA");
    }
}

// The name CRITERIO_FILTRO_1 is already taken, so numbering starts at 2. DENTRO uses one parameter
// for its whole list, NULO none and ENTRE two, which gives the names 2, 3 and 4. The old filter
// line after the marker must vanish, and OU and E come out as OR and AND in front of their
// criteria.
TEST(Filtro, FiltroAnteriorSaiConectoresEParametrosNaoColidem) {
    rtl::TStringList sql = SqlDaTela();
    sql.Insert(3, "WHERE \"codigo\" = :CRITERIO_FILTRO_1");  // a previous filter after the marker
    TFiltroMontado f =
        MontaFiltro(sql, {{"", "codigo", "DENTRO", "1, 2,3", ""}, {"OU", "descricao", "NULO", "", ""},
                          {"E", "data_cadastro", "ENTRE", "01/01/2026", "31/01/2026"}},
                    kCampos, {"CRITERIO_FILTRO_1", "EMPRESA"});
    EXPECT_THAT(Vetor(f.linhas),
                ElementsAre("SELECT codigo, descricao, data_cadastro", "  FROM public.bases_item",
                            "/* Clausula WHERE */", "WHERE ",
                            "\"codigo\" = ANY(CAST(:CRITERIO_FILTRO_2 AS numeric[]))",
                            "OR \"descricao\" IS NULL",
                            "AND \"data_cadastro\" BETWEEN :CRITERIO_FILTRO_3 AND :CRITERIO_FILTRO_4",
                            "/* Clausula ORDER BY */", "ORDER BY codigo"));
    // The trial groups the criteria, so the false condition holds for all.
    EXPECT_THAT(Vetor(f.linhasTeste), ElementsAre("SELECT codigo, descricao, data_cadastro",
                                                  "  FROM public.bases_item", "/* Clausula WHERE */", "WHERE (",
                                                  f.linhas.Strings(4), f.linhas.Strings(5), f.linhas.Strings(6),
                                                  ") AND 1 = 0"));
    // Three parameters for three criteria is a coincidence: 1 + 0 + 2. Since NULO adds none, index
    // 1 is the start of the date range, and it has to be flagged as a date.
    ASSERT_EQ(f.parametros.size(), 3u);
    EXPECT_EQ(f.parametros[0].valor.as_string(), "{\"1\",\"2\",\"3\"}") << "list elements are trimmed";
    EXPECT_TRUE(f.parametros[1].data);
}

// With no criteria the WHERE marker leaves together with the old filter line, while the ORDER BY
// part stays. The trial statement has no WHERE to extend in that case, so it brings its own, false
// for every row.
TEST(Filtro, SemCriteriosTiraOFiltroETestaComWhereProprio) {
    rtl::TStringList sql = SqlDaTela();
    sql.Insert(3, "WHERE \"codigo\" = :CRITERIO_FILTRO_1");
    TFiltroMontado f = MontaFiltro(sql, {}, kCampos, {});
    EXPECT_THAT(Vetor(f.linhas), ElementsAre("SELECT codigo, descricao, data_cadastro", "  FROM public.bases_item",
                                             "/* Clausula ORDER BY */", "ORDER BY codigo"));
    EXPECT_EQ(f.linhasTeste.Strings(f.linhasTeste.Count() - 1), "WHERE 1 = 0");
}

// ElementsAre checks the order too, so a new operator must be entered here at its alphabetical
// place.
TEST(Filtro, OperadoresListadosEmOrdem) {
    EXPECT_THAT(OperadoresFiltro(),
                ElementsAre("CONTENDO", "DENTRO", "DIFERENTE", "ENTRE", "FINALIZADO", "IGUAL", "INICIADO", "MAIOR",
                            "MAIOR IGUAL", "MENOR", "MENOR IGUAL", "NULO"));
}

}  // namespace
