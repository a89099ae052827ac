// The porting rules (docs/regras-de-portabilidade.md) on the ERP schema, one
// table of cases each: an empty text is NULL whoever writes it, a number
// column compared with a typed text compares numbers, a null field reads as
// 0 or '' through the typed accessors, and names sort as in Portuguese.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "data_fixture.hpp"
#include "platform/data/errors.hpp"
#include "platform/data/update_sql.hpp"

using namespace data;

namespace {

// Runs each rule against the live schema through the kit's own TQuery, so the kit's binding and
// the server's constraints, comparisons and collation are tested together. Categoria writes a row,
// Descricao reads it back with NULL made visible, and FalhaDe turns a refused statement into its
// SQLSTATE. The tests share one table and keep to keys 9000 to 9999, which SetUp empties first, so
// rows left by an earlier run cannot collide with new ones.
class RegrasPortabilidade : public DataTest {
protected:
    void SetUp() override {
        // Ends SetUp here when the base fixture failed fatally, so the cleanup statements do not
        // run on a half-built fixture.
        ASSERT_NO_FATAL_FAILURE(DataTest::SetUp());
        exec("DELETE FROM zavro_ven.categoria_pedido WHERE sequencial_categoria_pedido BETWEEN 9000 AND 9999");
        exec("DROP TABLE IF EXISTS zavro.regra_texto_vazio");
    }
    void TearDown() override {
        // IF EXISTS is needed because just one test creates this table; the others reach this line
        // without it.
        exec("DROP TABLE IF EXISTS zavro.regra_texto_vazio");
        DataTest::TearDown();
    }

    // Static, like FalhaDe, so that the captureless lambdas in the case tables can call it. The
    // description goes through a bound parameter, which is the path the empty-text rule is about.
    static void Categoria(int chave, const std::string& descricao) {
        TQuery q;
        q.SQL.Add("INSERT INTO zavro_ven.categoria_pedido (sequencial_categoria_pedido, descricao) VALUES (:C, :D)");
        q.ParamByName("C").AsInteger(chave);
        q.ParamByName("D").AsString(descricao);
        q.ExecSQL();
    }
    // The stored description, "<null>" for NULL.
    std::string Descricao(int chave) {
        // The marker keeps NULL apart from an empty text, which AsString would both give as ''.
        // at(0) throws when no row has the key, so a missing row cannot pass for a stored value.
        return column("SELECT COALESCE(descricao, '<null>') FROM zavro_ven.categoria_pedido "
                      "WHERE sequencial_categoria_pedido = " + std::to_string(chave))
            .at(0);
    }
    // The SQLSTATE a plain SQL text fails with; empty when it runs.
    static std::string FalhaDe(const std::string& sql) {
        TQuery q;
        q.SQL.Add(sql);
        // Only engine errors become a return value; any other exception leaves the function and
        // fails the test.
        try {
            q.ExecSQL();
        } catch (const EDBEngineError& e) {
            return e.SqlState();
        }
        return {};
    }
};

// The refusal cases compare with this exact state, so a statement that fails for another reason,
// such as a duplicate key (23505), does not count as a refusal.
constexpr const char* kRecusado = "23514";  // check_violation

// The cases run in order and build on each other: row 9001 must exist before the two cases that
// update it, and the table made by one case is altered by the next.
TEST_F(RegrasPortabilidade, AnEmptyTextIsNullWhoeverWritesIt) {
    Categoria(9001, "PRIMEIRA");
    struct Caso {
        const char* caso;
        // The two cases that write through the kit return an empty text themselves; an exception
        // there is not caught and fails the test.
        std::function<std::string()> escreve;  // the SQLSTATE of a refusal, empty when written
        // Zero marks a case that must be refused, so the loop checks the SQLSTATE and reads no row
        // back.
        int chave;                             // the row read back when written
        const char* guardado;
    };
    const std::vector<Caso> casos = {
        {"the kit binds an empty text as NULL", [] { Categoria(9002, ""); return std::string(); }, 9002, "<null>"},
        {"a field emptied and posted through the update object",
         [] {
             TQuery q;
             q.SQL.Add("SELECT sequencial_categoria_pedido, descricao FROM zavro_ven.categoria_pedido "
                       "WHERE sequencial_categoria_pedido = 9001");
             TUpdateSQL upd;
             upd.ModifySQL.SetText("UPDATE zavro_ven.categoria_pedido SET descricao = :DESCRICAO "
                                   "WHERE sequencial_categoria_pedido = :OLD_SEQUENCIAL_CATEGORIA_PEDIDO");
             // Post then runs the ModifySQL of upd, where :OLD_SEQUENCIAL_CATEGORIA_PEDIDO stands
             // for the key as it was read, 9001.
             q.UpdateObject = &upd;
             q.Open();
             q.Edit();
             q.FieldByName("DESCRICAO").AsString("");
             q.Post();
             return std::string();
         },
         9001, "<null>"},
        {"plain SQL inserting '' is refused",
         [] { return FalhaDe("INSERT INTO zavro_ven.categoria_pedido (sequencial_categoria_pedido, descricao) "
                             "VALUES (9004, '')"); },
         0, ""},
        {"plain SQL updating to '' is refused",
         [] { return FalhaDe("UPDATE zavro_ven.categoria_pedido SET descricao = '' "
                             "WHERE sequencial_categoria_pedido = 9001"); },
         0, ""},
        {"a blank is a text, not an empty one",
         [] { return FalhaDe("INSERT INTO zavro_ven.categoria_pedido (sequencial_categoria_pedido, descricao) "
                             "VALUES (9005, ' ')"); },
         9005, " "},
        {"a table a later script creates refuses '' too",
         [] {
             testsupport::database().exec("CREATE TABLE zavro.regra_texto_vazio (chave numeric, nome varchar)");
             return FalhaDe("INSERT INTO zavro.regra_texto_vazio VALUES (1, '')");
         },
         0, ""},
        {"and so does a column a later script adds",
         [] {
             testsupport::database().exec("ALTER TABLE zavro.regra_texto_vazio ADD COLUMN IF NOT EXISTS obs text");
             return FalhaDe("INSERT INTO zavro.regra_texto_vazio (chave, obs) VALUES (2, '')");
         },
         0, ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        const std::string falha = c.escreve();
        // A refused case has no row to read, and Descricao would throw on it, hence the continue.
        if (c.chave == 0) {
            EXPECT_EQ(falha, kRecusado);
            continue;
        }
        EXPECT_EQ(falha, "");
        EXPECT_EQ(Descricao(c.chave), c.guardado);
    }
}

TEST_F(RegrasPortabilidade, ANumberColumnComparedWithTypedTextComparesNumbers) {
    // Inserted out of numeric order, so the expected lists cannot come out right by insertion
    // order alone.
    for (int chave : {9021, 9900, 9100}) Categoria(chave, "N" + std::to_string(chave));
    struct Caso {
        const char* texto;
        const char* condicao;  // on sequencial_categoria_pedido
        const char* chaves;    // found, in numeric order
    };
    // The kit sends a text untyped, so the server reads it as the column's
    // number; zavro.texto_como_numero does the same where the text is cast.
    const std::vector<Caso> casos = {
        {"09021", "= :T", "9021"},
        {" 9900 ", "= :T", "9900"},
        {"9100", ">= :T", "9100,9900"},
        {"9101", "< :T", "9021,9100"},
        {"09021", "= zavro.texto_como_numero(CAST(:T AS text))", "9021"},
        {"9.9e3", "= zavro.texto_como_numero(CAST(:T AS text))", ""},
        {"9100,0", "= zavro.texto_como_numero(CAST(:T AS text))", "9100"},
        {"9100 OR 1=1", "= zavro.texto_como_numero(CAST(:T AS text))", ""},
        {"", "= zavro.texto_como_numero(CAST(:T AS text))", ""},
    };
    // Compared as texts, '09021' would not equal '9021'; as numbers both are 9021. The cast cases
    // show what texto_como_numero accepts: '9100,0' with a decimal comma finds 9100, while '9.9e3'
    // finds nothing although PostgreSQL itself would read it as 9900. '9100 OR 1=1' finds nothing
    // and raises no error.
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.texto) + " " + c.condicao);
        TQuery q;
        // string_agg over no rows gives NULL, which COALESCE turns into '', the expected value of
        // the cases that find nothing. The BETWEEN keeps other rows of the table out of the
        // open-ended comparisons.
        q.SQL.Add(std::string("SELECT COALESCE(string_agg(sequencial_categoria_pedido::text, ',' "
                              "ORDER BY sequencial_categoria_pedido), '') FROM zavro_ven.categoria_pedido "
                              "WHERE sequencial_categoria_pedido BETWEEN 9000 AND 9999 "
                              "AND sequencial_categoria_pedido ") + c.condicao);
        q.ParamByName("T").AsString(c.texto);
        q.Open();
        EXPECT_EQ(q.Fields(0).AsString(), c.chaves);
    }
}

TEST_F(RegrasPortabilidade, ANullFieldReadsAsZeroOrEmptyThroughTheTypedAccessors) {
    TQuery q;
    // The join condition matches no category, so the row of dual comes out with descricao NULL.
    // That tests a real table column beside the three computed NULLs.
    q.SQL.Add("SELECT CAST(NULL AS numeric) AS numero, CAST(NULL AS varchar) AS texto, "
              "CAST(NULL AS timestamp(0)) AS momento, descricao FROM zavro_ven.categoria_pedido "
              "RIGHT JOIN public.dual ON sequencial_categoria_pedido = -1");
    q.Open();
    // The names are in upper case although PostgreSQL folds the unquoted aliases to lower case, so
    // the lookup must not depend on case.
    for (const char* campo : {"NUMERO", "TEXTO", "MOMENTO", "DESCRICAO"}) {
        SCOPED_TRACE(campo);
        const TField& f = q.FieldByName(campo);
        EXPECT_TRUE(f.IsNull());
        EXPECT_EQ(f.AsInteger(), 0);
        EXPECT_EQ(f.AsFloat(), 0);
        EXPECT_EQ(f.AsString(), "");
    }
}

TEST_F(RegrasPortabilidade, NamesSortAsInPortuguese) {
    const std::vector<std::string> nomes = {"FRANGO", "FÍGADO", "frango", "ÁGUA", "Abacate",
                                            "ACÉM",   "Costela", "coração", "CUPIM"};
    // Keys run from 9201 to 9209 in the order of the list, which is not the sorted order, so
    // reading by key would fail the test.
    for (std::size_t i = 0; i < nomes.size(); ++i) Categoria(9201 + static_cast<int>(i), nomes[i]);
    TQuery q;
    q.SQL.Add("SELECT descricao FROM zavro_ven.categoria_pedido "
              "WHERE sequencial_categoria_pedido BETWEEN 9201 AND 9299 ORDER BY descricao");
    q.Open();
    std::vector<std::string> ordem;
    // ACÉM comes before ÁGUA because C precedes G once the accent is set aside; a byte order would
    // put ÁGUA after every plain letter. Where only case differs, frango precedes FRANGO.
    for (q.First(); !q.Eof(); q.Next()) ordem.push_back(q.Fields(0).AsString());
    // Accents break ties only; lower and upper case side by side.
    EXPECT_EQ(ordem, (std::vector<std::string>{"Abacate", "ACÉM", "ÁGUA", "coração", "Costela", "CUPIM", "FÍGADO",
                                               "frango", "FRANGO"}));
}

}  // namespace
