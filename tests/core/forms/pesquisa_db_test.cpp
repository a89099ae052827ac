// The lookup dialog over a real table with text, number and date columns, as
// a user drives it: searching with every operator and case option, sorting,
// confirming, cancelling, and the keys that do each.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "core/forms/u_pesquisa_global.hpp"
#include "core/forms/u_pesquisa_global2.hpp"
#include "core/forms/pesquisa_condicao.hpp"
#include "core/forms/u_pesquisa_global5.hpp"
#include "platform/data/database.hpp"
#include "platform/data/errors.hpp"
#include "platform/forms/application.hpp"
#include "platform/forms/testing/scripted_user.hpp"
#include "platform/rtl/datetime.hpp"
#include "support/pg_test_env.hpp"

namespace {

using formularios::pgSingle;
using formularios::pgWordSearch;
using formularios::TF_PesquisaGlobal2;
using formularios::TF_PesquisaGlobal5;
using forms::testing::ScriptedUser;

// The statement has no WHERE or ORDER BY; the dialog adds those lines itself. Positions passed to
// Open count from 1 in this list: codigo 1, nome 2, preco 3, validade 4.
constexpr const char* kSql = "SELECT codigo, nome, preco, validade FROM public.produto_pesquisa";
// Grid columns (from 0) and search columns (from 1) of kSql.
constexpr int kColunaPreco = 2;

// The order matters: the case printer further down uses the value as an index into its list of
// names.
enum class Caixa { Maiusculas, Minusculas, Identico };

class PesquisaDbTest : public ::testing::Test {
protected:
    static constexpr const char* kUser = "PESQUISA_USER";

    void SetUp() override {
        auto& env = testsupport::database();
        // Truncating and refilling gives each test the same six rows, whatever an earlier run left
        // behind. Names 1 to 3 differ in letter case to separate the case options, row 5 has an
        // apostrophe and no date, and the GRANT lets the test role read the table.
        env.exec(
            "CREATE TABLE IF NOT EXISTS public.produto_pesquisa ("
            " codigo integer PRIMARY KEY, nome text, preco numeric(10,2), validade date);"
            "TRUNCATE public.produto_pesquisa;"
            "INSERT INTO public.produto_pesquisa VALUES"
            " (1, 'Picanha', 59.90, DATE '2026-03-15'),"
            " (2, 'picanha suina', 32.00, DATE '2026-03-20'),"
            " (3, 'PICANHA ANGUS', 89.90, DATE '2026-04-01'),"
            " (4, 'Alcatra', 42.50, DATE '2026-04-10'),"
            " (5, 'Costela D''Ouro', 25.00, NULL),"
            " (6, 'Fraldinha', 39.90, DATE '2025-12-31');"
            "GRANT SELECT ON public.produto_pesquisa TO PUBLIC;");
        const std::string password = env.login_role(kUser);
        // The dialog works over a session of its own login role, while the table is prepared
        // through the environment's connection.
        session_ = env.connect_as(kUser, password);
        ASSERT_TRUE(session_);
        db_ = std::make_unique<data::TDatabase>("Data_Base");
        // The database object gets a raw pointer while session_ keeps ownership, so the session
        // has to outlive it. The database is attached before the form is created.
        db_->SetHandle(session_.get());
        form = forms::Create<TF_PesquisaGlobal5>(&forms::Application());
    }
    void TearDown() override {
        // Teardown runs from user to provider: the form first, then the database object, and the
        // session last, when the fixture itself is destroyed.
        form->Free();
        db_.reset();
    }

    void Escolhe(TF_PesquisaGlobal5& f, Caixa caixa) {
        switch (caixa) {
            case Caixa::Maiusculas: user.Click(*f.RadioMaiuscula); break;
            case Caixa::Minusculas: user.Click(*f.RadioMinuscula); break;
            case Caixa::Identico: user.Click(*f.RadioIdentico); break;
        }
    }

    // Codes of the grid's rows, in order.
    static std::vector<int> Codigos(TF_PesquisaGlobal5& f) {
        std::vector<int> codigos;
        // A closed query yields an empty list instead of being walked.
        if (!f.Query.Active()) return codigos;
        // This moves the query's own cursor and leaves it past the last row, so a script that
        // wants to confirm a certain row must select it after calling this.
        for (f.Query.First(); !f.Query.Eof(); f.Query.Next())
            codigos.push_back(static_cast<int>(f.Query.FieldByName("codigo").AsFloat()));
        return codigos;
    }

    // One lookup with one word search (Enter in the search box). A single
    // row closes the dialog by itself; otherwise the rows found are read and
    // the dialog cancelled.
    std::vector<int> Pesquisa(const std::string& coluna, const std::string& op, Caixa caixa,
                              const std::string& palavra) {
        std::vector<int> achados;
        bool fechou_sozinho = false;
        // The lambda is only stored here; it runs inside Open below, once the dialog is showing.
        // Both locals are captured by reference and read after Open returns.
        user.OnModal<TF_PesquisaGlobal5>([&](TF_PesquisaGlobal5& f) {
            user.Pick(*f.ComboBox1, coluna);
            user.Pick(*f.ComboBox2, op);
            Escolhe(f, caixa);
            user.Type(*f.Word_Search, palavra);
            user.PressKey(*f.Word_Search, forms::VK_RETURN);
            // The search confirmed its only row, so the dialog is already closing. Pressing Esc
            // now could disturb that result, and the code comes from Open instead.
            if (f.ModalResult() == forms::mrOk) {
                fechou_sozinho = true;
                return;
            }
            // The rows are read while the dialog is up, because the query is closed once the
            // lookup ends.
            achados = Codigos(f);
            user.PressKey(forms::VK_ESCAPE);
        });
        // The numbers are the result column, the column first selected for searching and the
        // operator first selected. The last argument names the sort column; it is empty here. The
        // picks in the script override the column and operator.
        rtl::Variant resultado = form->Open(kSql, 1, 2, 1, pgWordSearch, "");
        if (fechou_sozinho) {
            EXPECT_FALSE(resultado.is_null());
            // A self-confirmed row is returned as a list of one, so the tables can state expected
            // codes the same way for one match or several.
            return {static_cast<int>(resultado.as_int())};
        }
        EXPECT_TRUE(resultado.is_null());
        // No order was requested, so the codes are sorted before being compared with the table.
        std::sort(achados.begin(), achados.end());
        return achados;
    }

    ScriptedUser user;
    testsupport::PgConnPtr session_;
    std::unique_ptr<data::TDatabase> db_;
    TF_PesquisaGlobal5* form = nullptr;
};

// ---------------------------------------------------------------- operators and case options

struct BuscaCase {
    const char* coluna;
    const char* op;
    Caixa caixa;
    const char* palavra;
    std::vector<int> codigos;  // one code: the dialog confirmed it by itself
};

std::ostream& operator<<(std::ostream& os, const BuscaCase& c) {
    const char* caixas[] = {"Maiusculas", "Minusculas", "Identico"};
    return os << c.coluna << " " << c.op << " '" << c.palavra << "' " << caixas[static_cast<int>(c.caixa)];
}

class PesquisaPorPalavra : public PesquisaDbTest, public ::testing::WithParamInterface<BuscaCase> {};

TEST_P(PesquisaPorPalavra, FindsTheRowsTheOperatorAndCaseOptionMatch) {
    // The helper hides whether the dialog closed by itself, but checks it on the way: one match
    // must give a value from Open, and a cancelled lookup must give null.
    const BuscaCase& c = GetParam();
    EXPECT_EQ(Pesquisa(c.coluna, c.op, c.caixa, c.palavra), c.codigos);
}

// Maiusculas and Minusculas both ignore case, whichever way the word is typed: "picanha" and
// "PICANHA" each find 1, 2 and 3. Identico compares as written, so "Pic", "pic" and "PIC" find one
// row each. Ordering follows the same folding: only ALCATRA sorts below "b". An apostrophe is an
// ordinary character of the word, so "D'Ouro" finds row 5 and the word with SQL in it simply
// matches nothing.
INSTANTIATE_TEST_SUITE_P(
    Texto, PesquisaPorPalavra,
    ::testing::Values(BuscaCase{"nome", "Iniciado", Caixa::Maiusculas, "picanha", {1, 2, 3}},
                      BuscaCase{"nome", "Iniciado", Caixa::Minusculas, "PICANHA", {1, 2, 3}},
                      BuscaCase{"nome", "Iniciado", Caixa::Identico, "Pic", {1}},
                      BuscaCase{"nome", "Iniciado", Caixa::Identico, "pic", {2}},
                      BuscaCase{"nome", "Iniciado", Caixa::Identico, "PIC", {3}},
                      BuscaCase{"nome", "Finalizado", Caixa::Maiusculas, "nha", {1, 6}},
                      BuscaCase{"nome", "Finalizado", Caixa::Identico, "ANGUS", {3}},
                      BuscaCase{"nome", "Contendo", Caixa::Maiusculas, "ngu", {3}},
                      BuscaCase{"nome", "Contendo", Caixa::Identico, "anha", {1, 2}},
                      BuscaCase{"nome", "Contendo", Caixa::Minusculas, "XYZ", {}},
                      BuscaCase{"nome", "=", Caixa::Maiusculas, "alcatra", {4}},
                      BuscaCase{"nome", "=", Caixa::Identico, "alcatra", {}},
                      BuscaCase{"nome", "<>", Caixa::Minusculas, "ALCATRA", {1, 2, 3, 5, 6}},
                      BuscaCase{"nome", "<", Caixa::Maiusculas, "b", {4}},
                      BuscaCase{"nome", "<=", Caixa::Maiusculas, "ALCATRA", {4}},
                      BuscaCase{"nome", ">", Caixa::Maiusculas, "FRALDINHA", {1, 2, 3}},
                      BuscaCase{"nome", ">=", Caixa::Maiusculas, "FRALDINHA", {1, 2, 3, 6}},
                      BuscaCase{"nome", "Contendo", Caixa::Identico, "D'Ouro", {5}},
                      BuscaCase{"nome", "=", Caixa::Maiusculas, "costela d'ouro", {5}},
                      BuscaCase{"nome", "Contendo", Caixa::Maiusculas, "'; DROP TABLE x; --", {}}));

// Words use the comma as decimal mark and the point for thousands, so "42,5" equals 42.50 and
// "1.000,00" is one thousand. The three text operators match the number written without trailing
// zeros: 42.50 is seen as "42,5", which is why "2,5" finds it as an ending, and ",9" is found in
// 59,9, 89,9 and 39,9.
INSTANTIATE_TEST_SUITE_P(
    Numero, PesquisaPorPalavra,
    ::testing::Values(BuscaCase{"preco", ">", Caixa::Maiusculas, "40", {1, 3, 4}},
                      BuscaCase{"preco", "<", Caixa::Maiusculas, "100", {1, 2, 3, 4, 5, 6}},
                      BuscaCase{"preco", "=", Caixa::Identico, "42,5", {4}},
                      BuscaCase{"preco", ">=", Caixa::Minusculas, "1.000,00", {}},
                      BuscaCase{"preco", "<=", Caixa::Identico, "32", {2, 5}},
                      BuscaCase{"preco", "<>", Caixa::Identico, "25", {1, 2, 3, 4, 6}},
                      BuscaCase{"preco", "Iniciado", Caixa::Maiusculas, "59", {1}},
                      BuscaCase{"preco", "Contendo", Caixa::Identico, ",9", {1, 3, 6}},
                      BuscaCase{"preco", "Finalizado", Caixa::Maiusculas, "2,5", {4}}));

// Dates are typed day first and may lack leading zeros, as "1/1/2026" does. The text operators
// match the date written as DD/MM/YYYY, so "20/03" is a beginning and "/2026" an ending. Row 5 has
// no date and is absent from each result.
INSTANTIATE_TEST_SUITE_P(
    Data, PesquisaPorPalavra,
    ::testing::Values(BuscaCase{"validade", "=", Caixa::Maiusculas, "15/03/2026", {1}},
                      BuscaCase{"validade", ">=", Caixa::Identico, "01/04/2026", {3, 4}},
                      BuscaCase{"validade", "<", Caixa::Minusculas, "1/1/2026", {6}},
                      BuscaCase{"validade", "Iniciado", Caixa::Maiusculas, "20/03", {2}},
                      BuscaCase{"validade", "Finalizado", Caixa::Identico, "/2026", {1, 2, 3, 4}},
                      BuscaCase{"validade", "Contendo", Caixa::Minusculas, "/04/", {3, 4}}));

// ---------------------------------------------------------------- confirming and cancelling

TEST_F(PesquisaDbTest, CancelReturnsNullNeverTheCurrentRow) {
    user.OnModal<TF_PesquisaGlobal5>([&](TF_PesquisaGlobal5& f) {
        // Sorted by codigo, grid row 3 is product 3; rows count from 1 and columns from 0.
        // Selecting it first proves that cancelling drops even a row the user clicked.
        user.ClickCell(*f.DBGrid1, 3, 1);
        user.Click(*f.B_Cancela);
    });
    EXPECT_TRUE(form->Open(kSql, 1, 2, 1, pgWordSearch, "codigo").is_null());
    // Closing the window must count as a cancel too. The second lookup reuses the same form, so
    // Open has to work repeatedly.
    user.OnModal<TF_PesquisaGlobal5>([&](TF_PesquisaGlobal5& f) { user.CloseForm(f); });
    EXPECT_TRUE(form->Open(kSql, 1, 2, 1, pgWordSearch, "codigo").is_null());
    EXPECT_FALSE(form->Query.Active()) << "closed between lookups";
}

TEST_F(PesquisaDbTest, OkReturnsTheResultColumnOfTheCurrentRowWithItsOwnType) {
    user.OnModal<TF_PesquisaGlobal5>([&](TF_PesquisaGlobal5& f) {
        user.ClickCell(*f.DBGrid1, 4, 0);
        user.Click(*f.B_OK);
    });
    // Result column 2 is nome, although the click was on the codigo cell: the row decides the
    // answer, not the cell.
    rtl::Variant nome = form->Open(kSql, 2, 2, 1, pgWordSearch, "codigo");
    EXPECT_EQ(nome, rtl::Variant(std::string("Alcatra")));

    user.OnModal<TF_PesquisaGlobal5>([&](TF_PesquisaGlobal5& f) {
        user.ClickCell(*f.DBGrid1, 1, 0);
        // A double click on the grid confirms just as OK does. Column 4 comes back as a date
        // value, not as its text.
        user.DoubleClick(*f.DBGrid1);
    });
    rtl::Variant validade = form->Open(kSql, 4, 2, 1, pgSingle, "codigo");
    ASSERT_EQ(validade.type(), rtl::VarType::DateTime);
    EXPECT_EQ(validade.as_datetime(), rtl::EncodeDate(2026, 3, 15));
}

TEST_F(PesquisaDbTest, SearchWithoutMatchLeavesTheDialogOpenWithAnEmptyGrid) {
    rtl::Variant resultado;
    user.OnModal<TF_PesquisaGlobal5>([&](TF_PesquisaGlobal5& f) {
        // No row matches "lombo", which neither closes the dialog nor raises an error. The next
        // word matches only Fraldinha, and that single row confirms itself with code 6.
        user.Type(*f.Word_Search, "lombo");
        user.Click(*f.B_Localiza);
        EXPECT_TRUE(f.Visible());
        EXPECT_EQ(f.ModalResult(), forms::mrNone);
        EXPECT_TRUE(f.Query.IsEmpty());
        user.Type(*f.Word_Search, "fral");
        user.Click(*f.B_Localiza);  // one row: confirmed
    });
    resultado = form->Open(kSql, 1, 2, 1, pgWordSearch, "");
    EXPECT_EQ(resultado.as_int(), 6);
}

TEST_F(PesquisaDbTest, CallerSqlErrorPropagatesBeforeTheDialogShows) {
    // No script is registered because the dialog must not appear: the query is opened before the
    // form is shown, and its error reaches the caller of Open.
    EXPECT_THROW(form->Open("SELECT sem_coluna FROM public.produto_pesquisa", 1, 1, 1, pgWordSearch, ""),
                 data::EDBEngineError);
    EXPECT_TRUE(user.ModalForms().empty());
    EXPECT_FALSE(form->Visible());
}

TEST_F(PesquisaDbTest, WordTheColumnCannotTakeGoesToTheErrorDialogAndTheDialogStays) {
    // An exception raised while handling a key goes to the application's error dialog, which needs
    // an answer ready. The word "numeric" occurs in the refusal text checked by the invalid-word
    // table near the end.
    user.AnswerDialog(forms::mrOk, "numeric");
    user.OnModal<TF_PesquisaGlobal5>([&](TF_PesquisaGlobal5& f) {
        user.Pick(*f.ComboBox1, "preco");
        user.Pick(*f.ComboBox2, "=");
        user.Type(*f.Word_Search, "caro");
        user.PressKey(*f.Word_Search, forms::VK_RETURN);
        EXPECT_TRUE(f.Visible());
        EXPECT_EQ(forms::Screen().Cursor, forms::crDefault) << "hourglass restored after the failure";
        // The dialog must remain usable after the error. Only Costela has the price 25, so this
        // second search closes it and gives code 5.
        user.Type(*f.Word_Search, "25");
        user.PressKey(*f.Word_Search, forms::VK_RETURN);
    });
    EXPECT_EQ(form->Open(kSql, 1, 2, 1, pgWordSearch, "").as_int(), 5);
    ASSERT_EQ(user.Dialogs().size(), 1u);
}

// ---------------------------------------------------------------- sorting

TEST_F(PesquisaDbTest, OrderFieldSortsAtOpenAndTitleClickSortsKeepingTheSearch) {
    user.OnModal<TF_PesquisaGlobal5>([&](TF_PesquisaGlobal5& f) {
        // The prices run 25.00, 32.00, 39.90, 42.50, 59.90 and 89.90, which gives this order. Open
        // is called below with " PRECO ", so the sort name is accepted with blanks around it and
        // in another letter case.
        EXPECT_EQ(Codigos(f), (std::vector<int>{5, 2, 6, 4, 1, 3}));  // by price, named as in Oracle
        user.Pick(*f.ComboBox2, "Iniciado");
        user.Type(*f.Word_Search, "PICANHA");
        user.Click(*f.B_Localiza);
        // Clicking a title changes only the order: the three rows of the search must remain, now
        // by codigo.
        user.ClickTitle(*f.DBGrid1, 0);
        EXPECT_EQ(Codigos(f), (std::vector<int>{1, 2, 3}));
        // Three sorts in a row, ending on price: 32.00, 59.90, 89.90 give 2, 1, 3. Clicking price
        // again after another column still sorts upwards.
        user.ClickTitle(*f.DBGrid1, kColunaPreco);
        user.ClickTitle(*f.DBGrid1, 3);
        user.ClickTitle(*f.DBGrid1, kColunaPreco);
        EXPECT_EQ(Codigos(f), (std::vector<int>{2, 1, 3}));
        // Each search or sort must replace its own line of the statement. If lines were appended
        // instead, the count would grow with each click and the SQL would no longer be valid.
        int wheres = 0, orders = 0;
        for (std::size_t i = 0; i < f.Query.SQL.Count(); ++i) {
            wheres += f.Query.SQL[i].starts_with("WHERE ");
            orders += f.Query.SQL[i].starts_with("ORDER BY ");
        }
        EXPECT_EQ(wheres, 1) << f.Query.SQL.Text();
        EXPECT_EQ(orders, 1) << f.Query.SQL.Text();
        user.Click(*f.B_Cancela);
    });
    EXPECT_TRUE(form->Open(kSql, 1, 2, 1, pgWordSearch, " PRECO ").is_null());
}

// ---------------------------------------------------------------- keys

TEST_F(PesquisaDbTest, EnterInTheSearchBoxSearchesEnterElsewhereConfirms) {
    user.OnModal<TF_PesquisaGlobal5>([&](TF_PesquisaGlobal5& f) {
        EXPECT_TRUE(f.Word_Search->Focused());
        user.Type(*f.Word_Search, "picanha");
        // In the search box Enter searches and must not confirm. Moving the focus to the grid
        // afterwards is what makes the next Enter act as OK.
        user.PressKey(forms::VK_RETURN);  // search: three rows, the grid takes the focus
        EXPECT_EQ(f.ModalResult(), forms::mrNone);
        EXPECT_EQ(f.Query.RecordCount(), 3);
        EXPECT_TRUE(f.DBGrid1->Focused());
        // The rows are sorted by codigo, so one step down from the first reaches code 2, the value
        // expected from Open.
        user.PressKey(forms::VK_DOWN);
        user.PressKey(forms::VK_RETURN);  // confirms the row under the cursor
    });
    EXPECT_EQ(form->Open(kSql, 1, 2, 1, pgWordSearch, "codigo").as_int(), 2);

    user.OnModal<TF_PesquisaGlobal5>([&](TF_PesquisaGlobal5& f) {
        // No search has run and no row was chosen, so OK takes the first row, code 1.
        user.PressKey(*f.ComboBox1, forms::VK_RETURN);  // outside the search box: OK
    });
    EXPECT_EQ(form->Open(kSql, 1, 2, 1, pgWordSearch, "codigo").as_int(), 1);

    user.OnModal<TF_PesquisaGlobal5>([&](TF_PesquisaGlobal5&) { user.PressKey(forms::VK_ESCAPE); });
    EXPECT_TRUE(form->Open(kSql, 1, 2, 1, pgWordSearch, "codigo").is_null());
}

TEST_F(PesquisaDbTest, F3FromTheGridSearchesAndEmptyWordSearchesNothing) {
    user.OnModal<TF_PesquisaGlobal5>([&](TF_PesquisaGlobal5& f) {
        // A word of blanks counts as empty: the button is disabled and Enter neither searches nor
        // confirms, leaving the six rows in place.
        user.Type(*f.Word_Search, "   ");
        EXPECT_FALSE(f.B_Localiza->Enabled());
        user.PressKey(forms::VK_RETURN);  // nothing to search: stays as it was
        EXPECT_EQ(f.Query.RecordCount(), 6);
        EXPECT_EQ(f.ModalResult(), forms::mrNone);
        user.Type(*f.Word_Search, "suina");
        EXPECT_TRUE(f.B_Localiza->Enabled());
        user.Pick(*f.ComboBox2, "Finalizado");
        // F3 must search from wherever the focus is. Only "picanha suina" ends in "suina", so the
        // dialog closes by itself and returns the name.
        user.Focus(*f.DBGrid1);
        user.PressKey(forms::VK_F3);
    });
    EXPECT_EQ(form->Open(kSql, 2, 2, 1, pgWordSearch, ""), rtl::Variant(std::string("picanha suina")));
}

TEST_F(PesquisaDbTest, SingleStyleHidesTheSearchAndFocusesTheGrid) {
    user.OnModal<TF_PesquisaGlobal5>([&](TF_PesquisaGlobal5& f) {
        EXPECT_FALSE(f.Panel1->Visible());
        EXPECT_FALSE(f.B_Localiza->Visible());
        EXPECT_TRUE(f.DBGrid1->Focused());
        // With the search panel hidden, F3 must do nothing; the six rows stay and the dialog
        // remains open for the grid keys.
        user.PressKey(forms::VK_F3);  // no search in this style
        EXPECT_EQ(f.Query.RecordCount(), 6);
        user.PressKey(forms::VK_DOWN);
        user.PressKey(forms::VK_RETURN);
    });
    EXPECT_EQ(form->Open(kSql, 1, 1, 1, pgSingle, "codigo").as_int(), 2);
}

// ---------------------------------------------------------------- state between lookups

TEST_F(PesquisaDbTest, WordAndCaseCarryOverColumnAndOperatorAreReselected) {
    user.OnModal<TF_PesquisaGlobal5>([&](TF_PesquisaGlobal5& f) {
        EXPECT_EQ(f.ComboBox1->Text(), "nome");
        EXPECT_EQ(f.ComboBox2->Text(), "Iniciado");
        // The first lookup changes all four settings, so the second can show which survive: the
        // word and the case option do, while column and operator come from the arguments of Open.
        user.Pick(*f.ComboBox1, "codigo");
        user.Pick(*f.ComboBox2, "<>");
        user.Click(*f.RadioMinuscula);
        user.Type(*f.Word_Search, "PICANHA");
        user.Click(*f.B_Cancela);
    });
    form->Open(kSql, 1, 2, 1, pgWordSearch, "");
    user.OnModal<TF_PesquisaGlobal5>([&](TF_PesquisaGlobal5& f) {
        EXPECT_EQ(f.ComboBox1->Text(), "preco");
        EXPECT_EQ(f.ComboBox2->Text(), "Contendo");
        EXPECT_TRUE(f.RadioMinuscula->Checked());
        EXPECT_EQ(f.Word_Search->Text(), "PICANHA");
        EXPECT_TRUE(f.B_Localiza->Enabled());
        EXPECT_EQ(f.Word_Search->SelLength, 7) << "the kept word is selected";
        user.Click(*f.B_Cancela);
    });
    // Column 3 and operator 3 select preco and Contendo, whatever was picked in the lookup before.
    form->Open(kSql, 1, 3, 3, pgWordSearch, "");
}

TEST_F(PesquisaDbTest, RowidIsHiddenAndNotOfferedButCountsInPositions) {
    // The alias is quoted because PostgreSQL would otherwise fold it to lower case.
    const std::string sql = "SELECT 'AAAR' || codigo AS \"ROWID\", codigo, nome FROM public.produto_pesquisa";
    user.OnModal<TF_PesquisaGlobal5>([&](TF_PesquisaGlobal5& f) {
        EXPECT_EQ(f.ComboBox1->Items(), (std::vector<std::string>{"codigo", "nome"}));
        EXPECT_EQ(f.ComboBox1->Text(), "nome");
        ASSERT_EQ(f.DBGrid1->ColumnCount(), 2);
        EXPECT_EQ(f.DBGrid1->Columns()[0].FieldName, "codigo");
        user.Type(*f.Word_Search, "alc");
        user.PressKey(forms::VK_RETURN);
    });
    // Positions still count the hidden column: 1 is ROWID and 3 is nome, though the combo box
    // lists only two entries. Counting from the visible columns would return the wrong field.
    rtl::Variant rowid = form->Open(sql, 1, 3, 1, pgWordSearch, "");
    EXPECT_EQ(rowid, rtl::Variant(std::string("AAAR4")));
}

// ---------------------------------------------------------------- relatives

TEST_F(PesquisaDbTest, SecondDialogKeepsASingleMatchOpenAndListsContendoFirst) {
    auto* f2 = forms::Create<TF_PesquisaGlobal2>(&forms::Application());
    user.OnModal<TF_PesquisaGlobal2>([&](TF_PesquisaGlobal2& f) {
        // Open receives operator 1 here as well, but in this dialog the first entry is Contendo,
        // so the same number means a different operator than in the other dialog.
        EXPECT_EQ(f.ComboBox2->Text(), "Contendo");
        EXPECT_EQ(f.ComboBox2->Items().at(1), "Iniciado");
        EXPECT_FALSE(f.B_Localiza->Visible());
        user.Type(*f.Word_Search, "ouro");
        user.Click(*f.B_Pesquisa);
        // One match does not confirm itself here; the result comes only after the click on OK. The
        // search button is B_Pesquisa, with B_Localiza hidden.
        EXPECT_EQ(f.ModalResult(), forms::mrNone);
        EXPECT_EQ(f.Query.RecordCount(), 1);
        user.Click(*f.B_OK);
    });
    EXPECT_EQ(f2->Open(kSql, 2, 2, 1, pgWordSearch), rtl::Variant(std::string("Costela D'Ouro")));
    f2->Free();
}

TEST_F(PesquisaDbTest, OldestDialogBindsTheUpperCasedPatternAndKeepsTheChosenRow) {
    auto* f1 = forms::Create<formularios::TF_PesquisaGlobal>(&forms::Application());
    // The caller writes the statement for this dialog, which only fills the WordSearch parameter.
    // The SQL upper-cases nome, so the pattern has to be upper-cased as well or " pic " would
    // match nothing.
    f1->Query.SQL.Add("SELECT codigo, nome, preco FROM public.produto_pesquisa");
    f1->Query.SQL.Add("WHERE upper(nome) LIKE :WordSearch");
    f1->Query.SQL.Add("ORDER BY codigo");
    f1->ResultField = 2;
    user.OnModal<formularios::TF_PesquisaGlobal>([&](formularios::TF_PesquisaGlobal& f) {
        // Before a word is typed the pattern lets all six rows through.
        EXPECT_EQ(f.Query.RecordCount(), 6);
        user.Pick(*f.ComboBox1, "Iniciado por");
        user.Type(*f.Word_Search, " pic ");
        user.Click(*f.B_Pesquisa);
        EXPECT_EQ(f.Query.RecordCount(), 3);
        user.ClickTitle(*f.DBGrid1, 2);  // by price, the condition kept
        EXPECT_EQ(f.Query.RecordCount(), 3);
        // By price the three matches are 32.00, 59.90 and 89.90, so the third row is PICANHA
        // ANGUS. Valores then holds one value for each of the three selected columns, starting
        // with code 3.
        user.ClickCell(*f.DBGrid1, 3, 0);
        user.Click(*f.B_OK);
    });
    EXPECT_EQ(f1->Open(), rtl::Variant(std::string("PICANHA ANGUS")));
    ASSERT_EQ(f1->Valores.size(), 3u);
    EXPECT_EQ(f1->Valores[0].as_int(), 3);

    // A cancelled second lookup must also empty Valores, so that the row chosen before is not
    // mistaken for a new answer.
    user.OnModal<formularios::TF_PesquisaGlobal>([&](formularios::TF_PesquisaGlobal& f) { user.Click(*f.B_Cancela); });
    EXPECT_TRUE(f1->Open().is_null());
    EXPECT_TRUE(f1->Valores.empty());
    f1->Free();
}

// ---------------------------------------------------------------- dates without a time zone

// A row stored at midnight of the day the clocks of America/Sao_Paulo skip
// from 00:00 to 01:00: a typed date is compared as the date it is.
struct DataCase {
    const char* nome;
    const char* op;
    std::vector<int> codigos;
};
void PrintTo(const DataCase& c, std::ostream* os) { *os << c.op; }

class PesquisaHorarioDeVeraoDbTest : public PesquisaDbTest, public ::testing::WithParamInterface<DataCase> {
protected:
    void SetUp() override {
        // The base SetUp comes first because it opens the session whose time zone is set below.
        PesquisaDbTest::SetUp();
        testsupport::database().exec(
            "CREATE TABLE IF NOT EXISTS public.evento_pesquisa (codigo integer PRIMARY KEY, momento timestamp(0));"
            "TRUNCATE public.evento_pesquisa;"
            "INSERT INTO public.evento_pesquisa VALUES (1, '2018-11-03 23:00:00'), (2, '2018-11-04 00:00:00'),"
            " (3, '2018-11-04 10:00:00'), (4, '2018-11-05 00:00:00');"
            "GRANT SELECT ON public.evento_pesquisa TO PUBLIC;");
        // The zone is set on the very connection the dialog uses, since the setting belongs to a
        // session. PgResultPtr owns the result that PQexec returns.
        testsupport::PgResultPtr r(PQexec(session_.get(), "SET TIME ZONE 'America/Sao_Paulo'"));
        ASSERT_EQ(PQresultStatus(r.get()), PGRES_COMMAND_OK);
    }
};

TEST_P(PesquisaHorarioDeVeraoDbTest, ADataDigitadaEComparadaComoData) {
    const char* op = GetParam().op;
    const std::vector<int>& esperados = GetParam().codigos;
    std::vector<int> achados;
    user.OnModal<TF_PesquisaGlobal5>([&](TF_PesquisaGlobal5& f) {
        user.Pick(*f.ComboBox1, "momento");
        user.Pick(*f.ComboBox2, op);
        user.Type(*f.Word_Search, "04/11/2018");
        user.Click(*f.B_Localiza);
        // If exactly one row matched, the dialog has already confirmed it and the code comes from
        // Open; otherwise the rows are read here and the dialog is cancelled.
        if (f.ModalResult() == forms::mrNone) {
            achados = Codigos(f);
            user.Click(*f.B_Cancela);
        }
    });
    // Operator 4 is only the initial selection; the script picks the one under test.
    rtl::Variant unico = form->Open("SELECT codigo, momento FROM public.evento_pesquisa", 1, 2, 4, pgWordSearch, "");
    if (!unico.is_null()) achados = {static_cast<int>(unico.as_int())};
    std::sort(achados.begin(), achados.end());
    EXPECT_EQ(achados, esperados);
}

// The typed date stands for its midnight: "=" finds row 2 but not row 3, ten hours later on the
// same day. If that midnight were moved to 01:00 by the skipped hour, row 2 would fail "=" and
// ">=" and turn up under "<".
INSTANTIATE_TEST_SUITE_P(Operadores, PesquisaHorarioDeVeraoDbTest,
                         ::testing::Values(DataCase{"Igual", "=", {2}}, DataCase{"MaiorIgual", ">=", {2, 3, 4}},
                                           DataCase{"Menor", "<", {1}}),
                         [](const auto& info) { return std::string(info.param.nome); });

// ---------------------------------------------------------------- words a comparison cannot take

struct PalavraInvalidaCase {
    const char* coluna;
    const char* op;
    const char* palavra;
    const char* mensagem;
};
std::ostream& operator<<(std::ostream& os, const PalavraInvalidaCase& c) {
    return os << c.coluna << " " << c.op << " '" << c.palavra << "'";
}

class PesquisaPalavraInvalida : public PesquisaDbTest, public ::testing::WithParamInterface<PalavraInvalidaCase> {};

TEST_P(PesquisaPalavraInvalida, ARecusaEmPortuguesDizOQueEstavaErradoEAGradeFica) {
    const PalavraInvalidaCase& c = GetParam();
    user.OnModal<TF_PesquisaGlobal5>([&](TF_PesquisaGlobal5& f) {
        user.Pick(*f.ComboBox1, c.coluna);
        user.Pick(*f.ComboBox2, c.op);
        user.Type(*f.Word_Search, c.palavra);
        try {
            // The handler is called directly, not through a click, so that the exception reaches
            // this catch instead of the application's error dialog and its type and full text can
            // be checked.
            f.B_LocalizaClick(nullptr);
            ADD_FAILURE() << "the word was taken";
        } catch (const formularios::EPalavraInvalida& e) {
            EXPECT_EQ(e.Message(), c.mensagem);
        }
        // The word is refused before the current rows are replaced, so all six are still there.
        EXPECT_EQ(f.Query.RecordCount(), 6) << "the grid keeps its rows";
        user.Click(*f.B_Cancela);
    });
    EXPECT_TRUE(form->Open(kSql, 1, 2, 1, pgWordSearch, "").is_null());
}

// The refusal depends on the value and not just its characters: "1.2.3" has only digits and points
// but is no number, and "31/02/2026" has the right shape but February has no day 31. "10:30" is a
// time without a date. Each message names the column, the word and the kind of value expected.
INSTANTIATE_TEST_SUITE_P(
    Table, PesquisaPalavraInvalida,
    ::testing::Values(
        PalavraInvalidaCase{"preco", "=", "abc",
                            "Valor inválido para a coluna \"preco\": \"abc\" não é um número (numeric)."},
        PalavraInvalidaCase{"preco", ">", "1.2.3",
                            "Valor inválido para a coluna \"preco\": \"1.2.3\" não é um número (numeric)."},
        PalavraInvalidaCase{"validade", ">=", "31/02/2026",
                            "Valor inválido para a coluna \"validade\": \"31/02/2026\" não é uma data (DD/MM/AAAA)."},
        PalavraInvalidaCase{"validade", "=", "10:30",
                            "Valor inválido para a coluna \"validade\": \"10:30\" não é uma data (DD/MM/AAAA)."}));

}  // namespace
