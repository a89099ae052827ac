// The filter dialog against hostile values and failures: typed backslashes
// in the pattern operators, DENTRO lists bound as one array (quotes, braces
// and the word NULL kept literal, a long list in one parameter, a list over
// the limit refused), and a trial that fails for other reasons than the
// criteria (a lost connection, the test driver's own error) reported as
// itself.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "bases_fixture.hpp"
#include "core/forms/c_filtroglobal2.hpp"
#include "core/forms/filtro_criterios.hpp"
#include "platform/data/errors.hpp"
#include "platform/forms/driver.hpp"
#include "platform/forms/testing/scripted_user.hpp"

namespace {

using formularios::TCriterio;
using formularios::TF_FiltroGlobal2;
using forms::testing::ScriptedUser;
using testing::ElementsAre;
using testing::ElementsAreArray;

// Drives the filter dialog over the base fixture's table and query. The base SetUp must run first
// because the rows are inserted into its table, and the dialog is freed before the base is torn
// down.
class FiltroDbTest : public basesteste::BasesDbTest {
protected:
    void SetUp() override {
        BasesDbTest::SetUp();
        // The doubled backslashes are C++ escapes, so row 6 stores C:\temp\pedidos and row 7 ends
        // in a single backslash. Row 9 holds the four-letter text NULL, not a null.
        exec(
            "INSERT INTO public.bases_item VALUES"
            " (6, 'C:\\temp\\pedidos', 1, '2026-04-01'),"
            " (7, 'fim\\', 1, '2026-04-01'),"
            " (8, 'diz \"oi\"', 1, '2026-04-01'),"
            " (9, 'NULL', 1, '2026-04-01'),"
            " (10, '{x}', 1, '2026-04-01');");
        dialogo = forms::Create<TF_FiltroGlobal2>(&forms::Application());
    }
    void TearDown() override {
        dialogo->Free();
        BasesDbTest::TearDown();
    }

    // The dialog on the screen's query: the criteria typed in as a user does,
    // antes_do_ok run just before OK.
    void Filtra(const std::vector<TCriterio>& criterios, const std::function<void()>& antes_do_ok = {}) {
        // Only registers what the user will do; it runs when Filtro opens the dialog further down.
        // Capturing the arguments by reference works because that happens before this method
        // returns.
        user.OnModal<TF_FiltroGlobal2>([&](TF_FiltroGlobal2& f) {
            for (const TCriterio& c : criterios) {
                // Each criterion needs its own inserted record before its fields are filled.
                user.ClickButton(*f.DBNavigator1, forms::TNavigateBtn::nbInsert);
                user.Fill(*f.DBComboBox1, c.campo);
                user.Pick(*f.DBComboBox2, c.operador);
                // An empty value is left untyped, as a user would leave the field.
                if (!c.valor1.empty()) user.Fill(*f.DBEdit1, c.valor1);
            }
            if (antes_do_ok) antes_do_ok();
            user.Click(*f.B_OK);
        });
        dialogo->Filtro(tabela);
    }

    void DerrubaConexao() {
        // The process id has to be asked on session_ itself, since pg_backend_pid gives the
        // backend serving the connection that asks.
        testsupport::PgResultPtr pid(PQexec(session_.get(), "SELECT pg_backend_pid()"));
        // The second argument is a timeout in milliseconds: the call waits up to 10 seconds for
        // the backend to end, so the next use of the session does not race with its shutdown.
        exec("SELECT pg_terminate_backend(" + std::string(PQgetvalue(pid.get(), 0, 0)) + ", 10000)");
    }

    // Builds the numbers from 1 up, joined by commas: Lista(3) gives "1,2,3".
    static std::string Lista(int quantos) {
        std::string lista;
        for (int i = 1; i <= quantos; ++i) lista += (i > 1 ? "," : "") + std::to_string(i);
        return lista;
    }

    ScriptedUser user;
    TF_FiltroGlobal2* dialogo = nullptr;
};

// ---------------------------------------------------------------- literal values

struct CasoLiteral {
    const char* nome;
    const char* campo;
    const char* operador;
    const char* valor;
    // Codes of the rows expected to remain, compared in order.
    std::vector<int> codigos;
};

class FiltroLiteralDbTest : public FiltroDbTest, public testing::WithParamInterface<CasoLiteral> {};

TEST_P(FiltroLiteralDbTest, BarrasAspasChavesENullCasamLiteralmente) {
    const CasoLiteral& caso = GetParam();
    Filtra({{"E", caso.campo, caso.operador, caso.valor, ""}});
    EXPECT_TRUE(dialogo->OK);
    EXPECT_THAT(CodigosDa(tabela), ElementsAreArray(caso.codigos));
    // A malformed pattern or array would make the trial fail with a message, so no dialog means
    // the value was accepted as typed.
    EXPECT_TRUE(user.Dialogs().empty());
}

// In LIKE a backslash escapes the next character, so an unescaped \t would match a plain t, and a
// pattern ending in a lone backslash is an error. In an array an unquoted NULL is a null and
// braces nest, so row 9 and row 10 match only if the elements are quoted. GoogleTest builds the
// test names from nome, so each must be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Casos, FiltroLiteralDbTest,
    testing::Values(CasoLiteral{"ContendoCaminho", "descricao", "CONTENDO", "C:\\temp", {6}},
                    CasoLiteral{"ContendoBarraT", "descricao", "CONTENDO", "\\t", {6}},
                    CasoLiteral{"IniciadoCaminho", "descricao", "INICIADO", "C:\\", {6}},
                    CasoLiteral{"FinalizadoBarra", "descricao", "FINALIZADO", "\\", {7}},
                    CasoLiteral{"DentroAspasNullChavesEBarras", "descricao", "DENTRO",
                                "diz \"oi\", NULL, {x}, C:\\temp\\pedidos, fim\\", {6, 7, 8, 9, 10}},
                    // An empty element is NULL, as a single empty value is: it matches nothing.
                    CasoLiteral{"DentroElementoVazio", "codigo", "DENTRO", "1, ,3,", {1, 3}}),
    [](const auto& info) { return std::string(info.param.nome); });

// ---------------------------------------------------------------- long lists

TEST_F(FiltroDbTest, DentroLongoEUmParametroSoEAcimaDoLimiteERecusado) {
    // The field types are read from the open query because MontaFiltro picks the array cast from
    // them: codigo is numeric, hence numeric[].
    std::vector<formularios::TCampoFiltro> campos;
    for (int i = 0; i < tabela.FieldCount(); ++i)
        campos.push_back({tabela.Fields(i).FieldName(), tabela.Fields(i).DataType()});
    const int limite = static_cast<int>(formularios::kMaximoValoresDentro);

    formularios::TFiltroMontado filtro =
        formularios::MontaFiltro(tabela.SQL.List(), {{"", "codigo", "DENTRO", Lista(limite), ""}}, campos, {});
    // The whole list travels as one array value, so its length does not add to the number of
    // parameters.
    ASSERT_EQ(filtro.parametros.size(), 1u);
    EXPECT_EQ(filtro.linhas[4], "\"codigo\" = ANY(CAST(:CRITERIO_FILTRO_1 AS numeric[]))")
        << "the statement text does not grow with the list";
    // The query is closed before its text changes, and the values are assigned after the new text
    // is in place, since the parameter belongs to that text.
    tabela.Close();
    tabela.SQL.Assign(filtro.linhas);
    formularios::AtribuiParametrosFiltro(tabela, filtro);
    tabela.Open();
    // The list covers 1 up to the limit, so all ten rows match.
    EXPECT_THAT(CodigosDa(tabela), ElementsAre(1, 2, 3, 4, 5, 6, 7, 8, 9, 10));

    // One value more must be refused while the filter is being built, before any query runs.
    EXPECT_THROW(formularios::MontaFiltro(tabela.SQL.List(), {{"", "codigo", "DENTRO", Lista(limite + 1), ""}},
                                          campos, {}),
                 formularios::EListaDentroLonga);
}

TEST_F(FiltroDbTest, ListaAcimaDoLimiteDizPorQueENaoMudaATela) {
    const std::string antes = tabela.SQL.Text();
    user.AnswerDialog(forms::mrOk);
    // One value over the limit, this time through the dialog, where the refusal must arrive as a
    // message and not as an exception.
    Filtra({{"E", "codigo", "DENTRO", Lista(10001), ""}});
    EXPECT_EQ(user.LastDialog().text,
              "A lista do operador DENTRO tem 10.001 valores; o filtro aceita até 10.000. "
              "Divida a lista em mais de um critério.");
    EXPECT_FALSE(dialogo->OK);
    // An unchanged statement shows that the refused filter never reached the screen's query.
    EXPECT_EQ(tabela.SQL.Text(), antes);
}

// ---------------------------------------------------------------- failures of the trial

struct CasoFalha {
    const char* nome;
    bool conexao;  // the connection dies; otherwise the test driver fails
};

class FiltroFalhaDbTest : public FiltroDbTest, public testing::WithParamInterface<CasoFalha> {};

TEST_P(FiltroFalhaDbTest, FalhaQueNaoEDoCriterioChegaComoEla) {
    const CasoFalha& caso = GetParam();
    // Thrown once the trial query has opened, so the criterion itself is fine and the error can
    // only be the driver's.
    if (!caso.conexao)
        dialogo->QryTeste.AfterOpen = [](data::TDataSet&) { throw forms::EUserDriverError("roteiro esgotado"); };
    const std::string antes = tabela.SQL.Text();
    // The connection is cut after the criterion is typed and just before OK, so it is the trial
    // that meets the dead session.
    const auto filtra = [&] {
        Filtra({{"E", "descricao", "IGUAL", "Picanha", ""}}, [&] {
            if (caso.conexao) DerrubaConexao();
        });
    };
    if (caso.conexao) {
        // EXPECT_THROW checks only the type. Catching by hand also lets the test ask whether the
        // error reports a lost connection.
        try {
            filtra();
            ADD_FAILURE() << "the lost connection was swallowed";
        } catch (const data::EDBEngineError& e) {
            EXPECT_TRUE(e.ConnectionLost()) << e.what();
        }
    } else {
        EXPECT_THROW(filtra(), forms::EUserDriverError);
    }
    // Both failures must reach the caller as exceptions; blaming the user's criterion in a message
    // would hide the real cause.
    EXPECT_TRUE(user.Dialogs().empty()) << "never \"Erro no Critério de Seleção!\"";
    EXPECT_FALSE(dialogo->OK);
    EXPECT_EQ(tabela.SQL.Text(), antes);
}

INSTANTIATE_TEST_SUITE_P(Casos, FiltroFalhaDbTest,
                         testing::Values(CasoFalha{"ConexaoPerdida", true}, CasoFalha{"ErroDoRoteiro", false}),
                         [](const auto& info) { return std::string(info.param.nome); });

}  // namespace
