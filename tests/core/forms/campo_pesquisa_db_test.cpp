// A lookup field on an item screen, as the order screens use them: the code
// found, not found, left empty, and chosen (or not) in the lookup dialog,
// with the server's own statement log showing every value bound, never
// pasted into the text.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/forms/campo_pesquisa.hpp"
#include "platform/data/database.hpp"
#include "platform/data/query.hpp"
#include "platform/forms/application.hpp"
#include "platform/forms/blocks/scopes.hpp"
#include "platform/forms/dbctrls.hpp"
#include "platform/forms/testing/scripted_user.hpp"
#include "support/pg_test_env.hpp"

namespace {

using formularios::TF_PesquisaGlobal5;
using forms::testing::ScriptedUser;
using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

// The named parameter reaches the server as $1, which is the form the log checks look for.
constexpr const char* kDescreve = "SELECT descricao FROM public.campo_produto WHERE codigo = :CODIGO";
constexpr const char* kPesquisa =
    "SELECT codigo, descricao FROM public.campo_produto WHERE grupo = :GRUPO ORDER BY codigo";

// The item screen: product code, search button, description label; the
// item's record holds the code and its description.
class TF_ItemPedido : public forms::TForm {
    FORMS_CLASS(TF_ItemPedido, forms::TForm)
public:
    // Takes the fixture's dialog pointer by reference. The fixture creates the dialog before this
    // form and frees it after, so the lookup field never outlives the dialog it opens.
    TF_ItemPedido(forms::TComponent* owner, TF_PesquisaGlobal5*& dialogo) : forms::TForm(owner) {
        // One row of nulls, without a table, gives the screen a record to edit. The casts set the
        // column types: a bare NULL would come back as text, not as a number. The product table is
        // not named, so opening the query adds nothing to what Comandos returns.
        Q_Item.SQL.SetText("SELECT NULL::numeric AS codigo_produto, NULL::text AS descricao_produto");
        Q_Item.SetCachedUpdates(true);
        DS_Item.SetDataSet(&Q_Item);
        E_Produto = new forms::TDBEdit(this);
        E_Produto->SetName("E_Produto");
        E_Produto->SetParent(this);
        E_Produto->SetDataSource(&DS_Item);
        E_Produto->SetDataField("CODIGO_PRODUTO");
        B_Produto = new forms::TSpeedButton(this);
        B_Produto->SetName("B_Produto");
        B_Produto->SetParent(this);
        L_Produto = new forms::TLabel(this);
        L_Produto->SetName("L_Produto");
        L_Produto->SetParent(this);
        // Gives the focus somewhere to go when the code box is left; whether it arrives here is
        // how the tests tell an accepted code from a refused one.
        E_Quantidade = new forms::TEdit(this);
        E_Quantidade->SetName("E_Quantidade");
        E_Quantidade->SetParent(this);
        // The callbacks run at lookup time, not at Attach. The search reads grupo afresh, so a
        // test can change the group between two searches and see the new value bound. Capturing
        // this ties the lookup to the form, of which it is a member.
        Produto.Attach({.name = "Produto",
                        .code = E_Produto,
                        .button = B_Produto,
                        .dialog = formularios::PesquisaGlobal5(dialogo),
                        .search = [this] { return forms::LookupSearch{{kPesquisa, {{"GRUPO", grupo}}}, 1, 2, 3}; },
                        .describe =
                            [](const std::string& codigo) {
                                // The code travels beside the SQL as a value and is never joined
                                // to its text, whatever the user typed.
                                return forms::BoundSql{kDescreve, {{"CODIGO", codigo}}};
                            },
                        .description = L_Produto,
                        .description_field = "DESCRICAO_PRODUTO",
                        .not_found = [](const std::string&) { return forms::rules::Warning("Produto não cadastrado!"); },
                        .found = [this](const std::string& codigo) {
                            // Calling an empty std::function throws, so a test that sets no
                            // aoAchar gets plain acceptance instead.
                            return aoAchar ? aoAchar(codigo) : forms::rules::GoOn();
                        }});
    }

    // Members are destroyed in reverse order, so the lookup goes before the data source, and the
    // data source before the query it points to. Keep the query first.
    data::TQuery Q_Item;
    data::TDataSource DS_Item;
    forms::TDBEdit* E_Produto;
    forms::TSpeedButton* B_Produto;
    forms::TLabel* L_Produto;
    forms::TEdit* E_Quantidade;
    forms::LookupField Produto;
    int grupo = 1;
    std::function<forms::rules::Outcome(const std::string&)> aoAchar;
};

// Every test gets its own session, dialog and form, with the item's record already in edit and an
// empty statement log.
class CampoPesquisaDbTest : public ::testing::Test {
protected:
    // The order matters: table and rows first, then the session with its logging, then the
    // database object that adopts the session, and the forms last, because their queries run on
    // it.
    void SetUp() override {
        // The table outlives a run, so it is created if needed and then refilled. Group 1 holds
        // codes 1, 2 and 4, group 2 holds code 3; the searches count on this split.
        testsupport::database().exec(
            "CREATE TABLE IF NOT EXISTS public.campo_produto (codigo integer PRIMARY KEY, descricao text, grupo "
            "integer);"
            "TRUNCATE public.campo_produto;"
            "INSERT INTO public.campo_produto VALUES (1, 'Alcatra', 1), (2, 'Picanha', 1), (3, 'Fraldinha', 2),"
            " (4, 'Maminha', 1);");
        // A superuser session may ask for its own statements to be logged
        // back to it, bound values included (the cluster keeps those out of
        // its log).
        session_ = testsupport::database().connect_superuser();
        ASSERT_TRUE(session_);
        // libpq hands the last argument back to the callback with each message, which is how a
        // static function reaches this test's log_.
        PQsetNoticeProcessor(session_.get(), &CampoPesquisaDbTest::Registra, &log_);
        // Logs each statement, its bound values uncut, and sends log messages to the client.
        // Without the last setting the server would keep them to itself, since the usual threshold
        // for clients is notice, and log_ would stay empty.
        for (const char* sql :
             {"SET log_statement = 'all'", "SET log_parameter_max_length = -1", "SET client_min_messages = log"})
            testsupport::PgResultPtr(PQexec(session_.get(), sql));
        db_ = std::make_unique<data::TDatabase>("Data_Base");
        db_->SetHandle(session_.get());
        dialogo = forms::Create<TF_PesquisaGlobal5>(&forms::Application());
        tela = forms::CreateOwned<TF_ItemPedido>(&forms::Application(), dialogo);
        tela->Q_Item.Open();
        tela->Q_Item.Edit();
        tela->Show();
        // Drops what the setup itself caused, so the first Comandos call of a test covers just the
        // test's own steps.
        log_.clear();
    }
    // The form goes first because its lookup field uses the dialog, and the database object after
    // both. The session closes last, when the fixture's members are destroyed.
    void TearDown() override {
        tela.reset();
        dialogo->Free();
        db_.reset();
    }

    // Static because libpq calls it as a plain function; log is the vector given when the
    // processor was set. The text is copied, as libpq owns the message.
    static void Registra(void* log, const char* message) {
        static_cast<std::vector<std::string>*>(log)->push_back(message);
    }
    // The logged statements of the product table since the last call.
    std::vector<std::string> Comandos() {
        std::vector<std::string> comandos;
        // Filters by table name, so statements that do not touch the product table are left out.
        // Emptying the log afterwards is part of the job: tests also call this and ignore the
        // result, merely to start afresh.
        for (const std::string& linha : log_)
            if (linha.find("campo_produto") != std::string::npos) comandos.push_back(linha);
        log_.clear();
        return comandos;
    }
    // Reads the record, not the label, so the tests can check that both were updated.
    std::string Descricao() { return tela->Q_Item.FieldByName("DESCRICAO_PRODUTO").AsString(); }

    testsupport::PgConnPtr session_;
    std::unique_ptr<data::TDatabase> db_;
    std::vector<std::string> log_;
    TF_PesquisaGlobal5* dialogo = nullptr;
    forms::Owned<TF_ItemPedido> tela;
};

// ElementsAre with a single matcher also states that one lookup took exactly one statement. The
// last condition rules out a value pasted into the SQL text.
TEST_F(CampoPesquisaDbTest, ACodeFoundFillsTheDescriptionFromABoundStatement) {
    ScriptedUser user;
    user.Fill(*tela->E_Produto, "2");
    EXPECT_EQ(tela->L_Produto->Caption(), "Picanha");
    EXPECT_EQ(Descricao(), "Picanha");
    EXPECT_TRUE(tela->E_Quantidade->Focused()) << "the exit let the focus go";
    EXPECT_THAT(Comandos(), ElementsAre(AllOf(HasSubstr("WHERE codigo = $1"), HasSubstr("$1 = '2'"),
                                              Not(HasSubstr("codigo = 2")))));
}

// Code 2 is looked up first so that there is a description to clear; the log is then emptied to
// leave just the statement for 99. The answer is registered before Fill, since the warning appears
// while the box is being left.
TEST_F(CampoPesquisaDbTest, ACodeNotFoundRefusesTheExitAndClearsTheDescription) {
    ScriptedUser user;
    user.Fill(*tela->E_Produto, "2");
    Comandos();
    user.AnswerDialog(forms::mrOk, "Produto não cadastrado!");
    user.Fill(*tela->E_Produto, "99");
    ASSERT_EQ(user.Dialogs().size(), 1u) << "the message only: the abort is silent";
    EXPECT_EQ(user.LastDialog().kind, forms::mtWarning);
    EXPECT_TRUE(tela->E_Produto->Focused()) << "the focus stays on the code";
    EXPECT_EQ(tela->L_Produto->Caption(), "");
    EXPECT_EQ(Descricao(), "");
    EXPECT_THAT(Comandos(), ElementsAre(AllOf(HasSubstr("WHERE codigo = $1"), HasSubstr("$1 = '99'"))));
}

// The hook notes the label's text at the moment it is called, so "4=Maminha" proves the
// description was filled before the screen could refuse. Code 99 leaves no entry: it stops at the
// not-found message and does not reach the hook.
TEST_F(CampoPesquisaDbTest, AKnownCodeRunsTheScreensStepAfterItsDescriptionWhichMayRefuse) {
    ScriptedUser user;
    std::vector<std::string> vistos;
    tela->aoAchar = [&](const std::string& codigo) {
        vistos.push_back(codigo + "=" + tela->L_Produto->Caption());
        if (codigo == "4") return forms::rules::Error("Produto bloqueado!");
        return forms::rules::GoOn();
    };
    user.Fill(*tela->E_Produto, "2");
    EXPECT_TRUE(tela->E_Quantidade->Focused());
    user.AnswerDialog(forms::mrOk, "Produto bloqueado!");
    user.Fill(*tela->E_Produto, "4");
    EXPECT_EQ(user.LastDialog().kind, forms::mtError);
    EXPECT_TRUE(tela->E_Produto->Focused()) << "a refusal keeps the focus on the code";
    user.AnswerDialog(forms::mrOk, "Produto não cadastrado!");
    user.Fill(*tela->E_Produto, "99");
    EXPECT_EQ(vistos, (std::vector<std::string>{"2=Picanha", "4=Maminha"})) << "never for a code not found";
}

// An empty code counts as no product, not as a wrong one: both descriptions are cleared, the focus
// may leave, and there is neither a message nor a query. The first lookup provides the description
// to be cleared.
TEST_F(CampoPesquisaDbTest, AnEmptyCodeClearsTheDescriptionWithoutAStatement) {
    ScriptedUser user;
    user.Fill(*tela->E_Produto, "1");
    EXPECT_EQ(Descricao(), "Alcatra");
    Comandos();
    user.Fill(*tela->E_Produto, "");
    EXPECT_EQ(tela->L_Produto->Caption(), "");
    EXPECT_EQ(Descricao(), "");
    EXPECT_TRUE(tela->E_Quantidade->Focused());
    EXPECT_THAT(Comandos(), IsEmpty());
    EXPECT_TRUE(user.Dialogs().empty());
}

// Covers both ways into the dialog, F3 and the button. The handler is registered before the key
// because the modal dialog runs inside that call. The group's rows are 1, 2 and 4, and the clicked
// cell belongs to the second, code 2.
TEST_F(CampoPesquisaDbTest, TheSearchDialogChosenWritesTheCodeAndChecksItCancelledChangesNothing) {
    ScriptedUser user;
    user.OnModal<TF_PesquisaGlobal5>([&](TF_PesquisaGlobal5& f) {
        EXPECT_EQ(f.Query.RecordCount(), 3) << "the group's products";
        user.ClickCell(*f.DBGrid1, 2, 0);
        user.Click(*f.B_OK);
    });
    user.PressKey(*tela->E_Produto, forms::VK_F3);
    EXPECT_EQ(tela->Q_Item.FieldByName("CODIGO_PRODUTO").AsInteger(), 2);
    EXPECT_EQ(tela->L_Produto->Caption(), "Picanha");
    // Two statements in this order: the search, then the same description lookup that a typed code
    // gets. A chosen code is thus checked like any other.
    EXPECT_THAT(Comandos(), ElementsAre(AllOf(HasSubstr("WHERE grupo = $1"), HasSubstr("$1 = '1'")),
                                        AllOf(HasSubstr("WHERE codigo = $1"), HasSubstr("$1 = '2'"))));

    // Changed after Attach, and still the value bound by the next search. Cancelling leaves code
    // and description alone, so that search is the one statement logged.
    tela->grupo = 2;
    user.OnModal<TF_PesquisaGlobal5>([&](TF_PesquisaGlobal5& f) { user.Click(*f.B_Cancela); });
    user.Click(*tela->B_Produto);
    EXPECT_EQ(tela->Q_Item.FieldByName("CODIGO_PRODUTO").AsInteger(), 2);
    EXPECT_EQ(tela->L_Produto->Caption(), "Picanha");
    EXPECT_THAT(Comandos(), ElementsAre(AllOf(HasSubstr("WHERE grupo = $1"), HasSubstr("$1 = '2'"))));
    EXPECT_TRUE(tela->E_Produto->Focused()) << "the search focused the code";
}

}  // namespace
