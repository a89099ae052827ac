// Lookups by key, the active flags, and names refused before any SQL runs.
#include <gtest/gtest.h>

#include "core/shared/u_zavro.hpp"
#include "helpers_fixture.hpp"
#include "platform/data/errors.hpp"
#include "platform/forms/testing/scripted_user.hpp"

using namespace U_ZAVRO;

// Rewrites the same three entities before each test, deleting them by key first so that rows from
// an earlier run do not collide. Entity 10 is active with a leading zero in its cpf_cnpj, 11 is
// inactive with plain '123', and 2.5 proves that fractional keys survive the trip. Seeding goes
// through exec, as superuser, while the functions under test work with the fixture's "Data_Base".
class UZavroBusca : public HelpersDbTest {
protected:
    void SetUp() override {
        HelpersDbTest::SetUp();
        exec("DELETE FROM zavro_ven.entidade WHERE id_entidade IN (10, 11, 2.5);"
             "INSERT INTO zavro_ven.entidade (id_entidade, ativa, nome, cpf_cnpj, data_exclusao, fantasia) VALUES "
             "(10, 1, 'Boa Compra', '0123', '2026-02-01 10:20:30', NULL),"
             "(11, 0, 'Inativa', '123', NULL, 'Fantasia'),"
             "(2.5, 1, 'Meia', NULL, NULL, NULL)");
    }
};

// The key's Variant type varies from row to row while the expected row stays the same, so integer,
// text, float and currency forms of a key must all match. A missing row, a null key and a
// condition that filters the row out give a Null variant instead of an error.
TEST_F(UZavroBusca, BuscaCampoSendsTheKeyAsTextForTheServerToConvert) {
    using Params = ParametrosCondicao;
    struct Case { const char* caso; std::string chave; rtl::Variant valor; std::string condicao; Params params; rtl::Variant esperado; };
    const Case cases[] = {
        {"integer key", "id_entidade", 10, "", {}, "Boa Compra"},
        {"text key", "ID_ENTIDADE", "10", "", {}, "Boa Compra"},
        {"float key", "id_entidade", 10.0, "", {}, "Boa Compra"},
        {"decimal key in any locale", "id_entidade", 2.5, "", {}, "Meia"},
        {"currency key", "id_entidade", rtl::Variant::FromCurrency(2.5), "", {}, "Meia"},
        {"no row", "id_entidade", 99, "", {}, rtl::Variant::Null()},
        {"null key", "id_entidade", rtl::Variant::Null(), "", {}, rtl::Variant::Null()},
        {"condition keeps", "id_entidade", 10, "ativa = 1", {}, "Boa Compra"},
        {"condition drops", "id_entidade", 11, "ativa = 1", {}, rtl::Variant::Null()},
        {"condition with a bound value", "id_entidade", 11, "ativa = :ATIVA", {{"ATIVA", 0}}, "Inativa"},
        // A number against a text column compares as text: '123', never '0123'.
        {"number against a text column", "cpf_cnpj", 123, "", {}, "Inativa"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caso);
        EXPECT_EQ(BuscaCampo("zavro_ven.entidade", "nome", c.chave, c.valor, c.condicao, c.params), c.esperado);
    }
    // Only the first column counts.
    EXPECT_EQ(BuscaCampo("ZAVRO_VEN.ENTIDADE", "ATIVA, NOME", "ID_ENTIDADE", 11), rtl::Variant(0.0));
}

// Unlike BuscaCampo, this returns a list of parameters, one for each requested column in the
// requested order, carrying name, type and value. The caller gets a null pointer when no row
// matches and must test for it before use.
TEST_F(UZavroBusca, BuscaRegistroBindsTheKeyWithItsTypeAndReturnsTextByColumn) {
    auto registro = BuscaRegistro("zavro_ven.entidade", "NOME, ATIVA, DATA_EXCLUSAO, FANTASIA", "ID_ENTIDADE", 10);
    ASSERT_NE(registro, nullptr);
    struct Case { const char* nome; data::FieldType tipo; std::string texto; };
    const Case cases[] = {
        {"NOME", data::FieldType::String, "Boa Compra"},
        {"ATIVA", data::FieldType::Float, "1"},
        {"DATA_EXCLUSAO", data::FieldType::DateTime, "01/02/2026 10:20:30"},
        {"FANTASIA", data::FieldType::String, ""},  // null reads as empty text
    };
    // Fatal on purpose: the loop below reads items by position and must not run past a shorter
    // list.
    ASSERT_EQ(registro->Count(), 4);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(cases[i].nome);
        const data::TParam& p = registro->Items(i);
        EXPECT_TRUE(data::SameName(p.Name, cases[i].nome)) << p.Name;
        EXPECT_EQ(p.Kind, data::ParamType::InputOutput);
        EXPECT_EQ(p.DataType, cases[i].tipo);
        // The text is day before month: the stored 2026-02-01 reads 01/02/2026.
        EXPECT_EQ(p.AsString(), cases[i].texto);
    }
    // The column was requested as ATIVA, so lookup by name has to ignore case.
    EXPECT_EQ(registro->ParamByName("ativa").AsFloat(), 1.0);

    // An unknown key and a condition that drops the row end the same way: entity 10 exists but has
    // ativa = 1.
    EXPECT_EQ(BuscaRegistro("zavro_ven.entidade", "nome", "id_entidade", 99), nullptr);
    EXPECT_EQ(BuscaRegistro("zavro_ven.entidade", "nome", "id_entidade", 10, "ativa = 0"), nullptr);
    // Its own type: a number no longer compares with a text column.
    EXPECT_THROW(BuscaRegistro("zavro_ven.entidade", "nome", "cpf_cnpj", 123), data::EDBEngineError);
    EXPECT_NE(BuscaRegistro("zavro_ven.entidade", "nome", "cpf_cnpj", "123"), nullptr);
}

// Every row spoils just one argument and leaves the others valid, so a failing trace points at the
// check that let it through. The condition takes a plain comparison such as ativa = 1 elsewhere in
// these tests, but here a quoted literal joined by OR, a closing parenthesis with more SQL, and a
// text of blanks are refused. Blanks are not the same as the empty text, which means no condition.
TEST_F(UZavroBusca, NamesThatAreNotPlainNamesNeverReachTheServer) {
    struct Case { std::string tabela, campos, chave, condicao; };
    const Case cases[] = {
        {"zavro_ven.entidade; DELETE FROM zavro_ven.entidade", "nome", "id_entidade", ""},
        {"zavro_ven.entidade", "nome FROM zavro_ven.entidade; DELETE FROM zavro_ven.entidade; SELECT 1", "id_entidade", ""},
        {"zavro_ven.entidade", "(SELECT string_agg(rolname, ',') FROM pg_roles)", "id_entidade", ""},
        {"zavro_ven.entidade", "nome", "1 = 1 OR id_entidade", ""},
        {"zavro_ven.entidade", "nome", "id_entidade", "nome = 'x' OR 1 = 1"},
        {"zavro_ven.entidade", "nome", "id_entidade", "1 = 1); DELETE FROM zavro_ven.entidade; --"},
        {"zavro_ven.entidade", "nome", "id_entidade", "   "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tabela + " | " + c.campos + " | " + c.chave + " | " + c.condicao);
        // Both lookups take the same arguments and must refuse them alike, so a change to the name
        // check in one has to hold for the other.
        EXPECT_THROW(BuscaCampo(c.tabela, c.campos, c.chave, 10, c.condicao), rtl::Exception);
        EXPECT_THROW(BuscaRegistro(c.tabela, c.campos, c.chave, 10, c.condicao), rtl::Exception);
    }
    // The seeded rows are still there, so none of the DELETE texts above took effect.
    EXPECT_EQ(column("SELECT count(*) FROM zavro_ven.entidade WHERE id_entidade IN (10, 11, 2.5)").at(0), "3");
}

// Category 0 passes without a dialog although no such row is seeded, while 99 is refused as not
// registered. An inactive category gives an error dialog and an unknown one only a warning. The
// cleanup covers keys 1 to 3, so the table must hold no category 99.
TEST_F(UZavroBusca, CategoriaPedidoAtivaTellsTheUserWhyItRefuses) {
    exec("DELETE FROM zavro_ven.categoria_pedido WHERE sequencial_categoria_pedido IN (1, 2, 3);"
         "INSERT INTO zavro_ven.categoria_pedido (sequencial_categoria_pedido, ativa) VALUES (1, 1), (2, 0), (3, NULL)");
    forms::testing::ScriptedUser user;
    struct Case { double categoria; bool esperado; const char* texto; forms::TMsgDlgType tipo; };
    const Case cases[] = {
        {0, true, nullptr, forms::mtCustom},
        {1, true, nullptr, forms::mtCustom},
        {2, false, "Atenção! Esta categoria está desativada!", forms::mtError},
        {3, false, "Atenção! Esta categoria está desativada!", forms::mtError},  // null reads as 0
        {99, false, "Categoria não cadastrada!", forms::mtWarning},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.categoria);
        // One scripted user serves all the rows and its dialog list keeps growing, so the test
        // compares the growth for each call: 0 when accepted, 1 when refused.
        const std::size_t antes = user.Dialogs().size();
        // The answer is queued before the call because the dialog opens while CategoriaPedidoAtiva
        // is running.
        if (c.texto) user.AnswerDialog(forms::mrOk);
        EXPECT_EQ(CategoriaPedidoAtiva(c.categoria), c.esperado);
        if (!c.texto) {
            EXPECT_EQ(user.Dialogs().size(), antes);
            continue;
        }
        // Without this fatal check, LastDialog could return the dialog of an earlier row.
        ASSERT_EQ(user.Dialogs().size(), antes + 1);
        const auto& d = user.LastDialog();
        EXPECT_EQ(d.source, forms::DialogSource::MessageBox);
        EXPECT_EQ(d.caption, "Atenção");
        EXPECT_EQ(d.text, c.texto);
        EXPECT_EQ(d.kind, c.tipo);
    }
}

// The result is the flag as a number. Entity 11 exists with 0 and 99 has no row, yet both give 0,
// so a caller cannot tell inactive from missing.
TEST_F(UZavroBusca, EntidadeAtivaIsZeroWithoutAnEntity) {
    struct Case { double id; std::int64_t esperado; };
    for (const Case c : {Case{10, 1}, Case{11, 0}, Case{99, 0}}) EXPECT_EQ(EntidadeAtiva(c.id), c.esperado) << c.id;
}
