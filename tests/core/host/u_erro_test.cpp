// The error dialog as the application's exception handler, on a session of
// an ERP login role: what the user reads, what the copy holds, an abort that
// shows nothing, a translation after a failed statement inside a
// transaction, and the online accounting's inconsistencies (listed only when
// there are any, printed, and reset whatever happens).
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <thread>

#include "core/host/u_erro.hpp"
#include "core/host/u_processar_contabilizacao_inconsistencia.hpp"
#include "platform/data/database.hpp"
#include "platform/data/errors.hpp"
#include "platform/data/query.hpp"
#include "platform/forms/application.hpp"
#include "platform/forms/testing/scripted_user.hpp"
#include "platform/rtl/exceptions.hpp"
#include "support/pg_test_env.hpp"
#include "tests/core/conexao_papel.hpp"

namespace biblioteca {
namespace {

using forms::testing::ScriptedUser;
using testing::HasSubstr;

// Runs the error dialog as the application's exception handler on a live session. The fixture
// opens the session, creates F_Erro and routes OnException to its Translate method. Tests register
// what the user will do in the dialog, raise an error inside a simulated event, and check what was
// shown, copied or left in the database. A second group queries the server's translation function
// directly. The last group adds accounting problems, whose marker in the error text makes
// Translate open a list in place of the dialog.
constexpr const char* kUsuario = "ERRO_USUARIO";

class ErroTest : public ::testing::Test {
protected:
    void SetUp() override {
        sessao_ = testcore::ConectaPapel(kUsuario);
        banco_ = std::make_unique<data::TDatabase>("Data_Base");
        banco_->SetHandle(sessao_.get());
        forms::Application().CreateForm(F_Erro);
        // Looks up the global F_Erro at the moment of the error, so the handler must not outlive
        // the form.
        forms::Application().OnException = [](forms::TObject* sender, const std::exception& e) {
            F_Erro->Translate(sender, e);
        };
    }
    // The handler is removed before the form it uses is freed. The database object goes before the
    // connection, which is closed with the fixture's members.
    void TearDown() override {
        forms::Application().OnException = nullptr;
        F_Erro->Free();
        F_Erro = nullptr;
        banco_.reset();
    }

    // A statement on the session's own connection.
    void Executa(const std::string& sql) {
        data::TQuery q;
        q.SQL.Add(sql);
        q.ExecSQL();
    }
    // Returns the first column of the first row as text.
    std::string Valor(const std::string& sql) {
        data::TQuery q;
        q.SQL.Add(sql);
        q.Open();
        return q.Fields(0).AsString();
    }
    // An event handler whose statement the server refuses.
    void EventoQueFalha(const std::string& sql) {
        // The exception leaves the lambda inside the scripted event and so reaches OnException, as
        // it would from a real click.
        user.Do(nullptr, [&] { Executa(sql); });
    }

    ScriptedUser user;
    testsupport::PgConnPtr sessao_;
    std::unique_ptr<data::TDatabase> banco_;
};

TEST_F(ErroTest, ARoutedErrorShowsTheTranslationAndCopiesBothTexts) {
    std::string exibida, copia, tecnica;
    // The script runs while the dialog is open, so the texts are copied into locals there and
    // compared after it has closed.
    user.OnModal<TF_Erro>([&](TF_Erro& f) {
        exibida = f.Memo1->Text();
        tecnica = f.MensagemTecnica();
        user.ClickMenu(*f.Copiarinformaestcnicas1);
        copia = forms::Clipboard().AsText;
        // Enter in the message box closes the dialog with mrOk, which the last check confirms.
        user.PressKey(*f.Memo1, forms::VK_RETURN);
    });
    EventoQueFalha("SELECT 1 / 0 FROM dual");
    EXPECT_EQ(exibida, "Divisão por zero no cálculo. Verifique os valores informados.");
    EXPECT_EQ(tecnica, "division by zero");
    // The copy has two titled sections separated by a blank line, with CRLF line ends, and the
    // technical part keeps the server's original English.
    EXPECT_EQ(copia,
              "****** Mensagem Exibida ******\r\n"
              "Divisão por zero no cálculo. Verifique os valores informados.\r\n"
              "\r\n"
              "****** Mensagem Técnica ******\r\n"
              "division by zero\r\n");
    EXPECT_EQ(F_Erro->ModalResult(), forms::mrOk);
}

// With no translation for the text, both sections of the copy carry the same words. This one
// closes through the button instead of the keyboard.
TEST_F(ErroTest, AnUntranslatedTextShowsAsItIsAndItsCopyStillHasBothSections) {
    std::string copia;
    user.OnModal<TF_Erro>([&](TF_Erro& f) {
        EXPECT_EQ(f.Memo1->Text(), "Pedido sem itens!");
        user.ClickMenu(*f.Copiarinformaestcnicas1);
        copia = forms::Clipboard().AsText;
        user.Click(*f.SpeedButton1);
    });
    user.Do(nullptr, [] { throw rtl::Exception("Pedido sem itens!"); });
    EXPECT_EQ(copia,
              "****** Mensagem Exibida ******\r\nPedido sem itens!\r\n\r\n"
              "****** Mensagem Técnica ******\r\nPedido sem itens!\r\n");
}

// Abort raises the silent exception, which passes through the same handler but must open neither
// the dialog nor a message box.
TEST_F(ErroTest, AnAbortShowsNothing) {
    user.Do(nullptr, [] { rtl::Abort(); });
    EXPECT_TRUE(user.ModalForms().empty());
    EXPECT_TRUE(user.Dialogs().empty());
}

// PostgreSQL refuses further statements in a transaction after one fails, yet the translation is
// itself a query on that connection. The failed insert must therefore be undone by itself, leaving
// the transaction usable and the first insert intact.
TEST_F(ErroTest, TheTranslationAnswersAfterAFailedStatementInsideATransaction) {
    testsupport::database().exec("CREATE TABLE IF NOT EXISTS public.erro_chave (id numeric PRIMARY KEY)");
    // The table is created through the test environment's connection, so the application role
    // needs rights on it before the session can insert.
    testsupport::database().exec("GRANT ALL ON public.erro_chave TO zavro_user");
    banco_->StartTransaction();
    Executa("INSERT INTO public.erro_chave VALUES (1)");
    user.OnModal<TF_Erro>([&](TF_Erro& f) {
        EXPECT_EQ(f.Memo1->Text(), "Já existe um registro com estes dados. Verifique os valores informados.");
        EXPECT_THAT(f.MensagemTecnica(), HasSubstr("erro_chave_pkey"));
        user.Click(*f.SpeedButton1);
    });
    EventoQueFalha("INSERT INTO public.erro_chave VALUES (1)");
    ASSERT_EQ(user.ModalForms().size(), 1u);
    banco_->Commit();
    // The first row survives the commit and the refused duplicate leaves no trace, so the count is
    // 1.
    EXPECT_EQ(testsupport::database().column("SELECT count(*) FROM public.erro_chave").at(0), "1");
}

// An ordinary text needs the server for its translation, and here the server side of the session
// has been ended. The database error comes out of Translate, while MensagemTecnica already holds
// falhou because it is set before the query.
TEST_F(ErroTest, AFailingTranslationPropagatesWithoutShowingTheDialog) {
    std::string pid = Valor("SELECT pg_backend_pid()::text FROM dual");
    testsupport::database().exec("SELECT pg_terminate_backend(" + pid + ")");
    EXPECT_THROW(F_Erro->Translate(nullptr, rtl::Exception("falhou")), data::EDBEngineError);
    EXPECT_TRUE(user.ModalForms().empty());
    EXPECT_EQ(F_Erro->MensagemTecnica(), "falhou");
}

// Here the lost connection is itself the error being reported, so its message cannot come from a
// query. The expected wording is longer than the one the server function gives for the same loss
// in the cases further down.
TEST_F(ErroTest, ALostConnectionIsToldInPortugueseAndItsTechnicalTextStaysInTheCopy) {
    std::string pid = Valor("SELECT pg_backend_pid()::text FROM dual");
    // Waits up to 10000 ms for the backend to end, so that the next statement is certain to find
    // the connection gone.
    testsupport::database().exec("SELECT pg_terminate_backend(" + pid + ", 10000)");
    std::string exibida, tecnica;
    user.OnModal<TF_Erro>([&](TF_Erro& f) {
        exibida = f.Memo1->Text();
        tecnica = f.MensagemTecnica();
        user.Click(*f.SpeedButton1);
    });
    EventoQueFalha("SELECT 1 FROM dual");
    ASSERT_EQ(user.ModalForms().size(), 1u);
    EXPECT_EQ(exibida,
              "A conexão com o banco de dados foi perdida: o que estava sendo feito não foi gravado. Feche a tela e "
              "entre no sistema novamente.");
    EXPECT_THAT(tecnica, HasSubstr("Conexão com o banco de dados perdida"));
    EXPECT_TRUE(user.Dialogs().empty()) << "no second, raw message";
}

// ---------------------------------------------------------------- the server's translation

struct TraducaoCase {
    const char* what;
    const char* bruta;  // nullptr: NULL
    // nullptr means the function must return NULL, not an empty text.
    const char* traduzida;
};
void PrintTo(const TraducaoCase& c, std::ostream* os) { *os << c.what; }

class MensagemErroTest : public ErroTest, public ::testing::WithParamInterface<TraducaoCase> {};

// Calls the server function without the dialog, so a wrong text here points to the database side.
// The cast gives the parameter a type even when it is bound as NULL.
TEST_P(MensagemErroTest, MapsTheServersTextsAndPassesOurOwnThrough) {
    const TraducaoCase& c = GetParam();
    data::TQuery q;
    q.SQL.Add("SELECT zavro.pkg_erro__mensagem_erro(CAST(:M AS text)) AS T FROM dual");
    if (c.bruta)
        q.ParamByName("M").AsString(c.bruta);
    else
        q.ParamByName("M").Clear();
    q.Open();
    if (c.traduzida)
        EXPECT_EQ(q.Fields(0).AsString(), c.traduzida);
    else
        EXPECT_TRUE(q.Fields(0).IsNull());
}

// Both foreign key cases name the same constraint and differ in their opening words: insert or
// update means a missing parent, update or delete means remaining children. The not-null case
// takes the column from the message and capitalizes it, codigo_cliente becoming CODIGO_CLIENTE.
// Unknown texts come back unchanged.
INSTANTIATE_TEST_SUITE_P(
    Casos, MensagemErroTest,
    ::testing::Values(
        TraducaoCase{"Null", nullptr, nullptr},
        TraducaoCase{"OwnValidationPassesThrough", "O pedido não possui itens!", "O pedido não possui itens!"},
        TraducaoCase{"OraclePrefixDropped", "ORA-20001: Cliente bloqueado!", "Cliente bloqueado!"},
        TraducaoCase{"ConnectionLost", "Conexão com o banco de dados perdida: server closed the connection unexpectedly",
                     "A conexão com o banco de dados foi perdida. Feche a tela e entre no sistema novamente."},
        TraducaoCase{"ForeignKeyOnInsert",
                     "insert or update on table \"item_pedido\" violates foreign key constraint \"item_pedido_pedido_fk\"",
                     "O registro faz referência a um cadastro que não existe. Verifique os códigos informados."},
        TraducaoCase{"ForeignKeyOnDelete",
                     "update or delete on table \"pedido\" violates foreign key constraint \"item_pedido_pedido_fk\" on "
                     "table \"item_pedido\"",
                     "O registro não pode ser excluído ou alterado porque outros registros dependem dele."},
        TraducaoCase{"NotNullNamesTheField",
                     "null value in column \"codigo_cliente\" of relation \"pedido\" violates not-null constraint",
                     "O campo CODIGO_CLIENTE deve ser informado."},
        TraducaoCase{"TooLong", "value too long for type character varying(10)",
                     "Um dos textos informados é maior que o tamanho permitido."},
        TraducaoCase{"Deadlock", "deadlock detected",
                     "O registro está sendo alterado por outro usuário. Tente novamente em instantes."},
        TraducaoCase{"UnknownPassesThrough", "something else entirely", "something else entirely"}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(ErroTest, ANullTranslationShowsAnEmptyMessage) {
    user.OnModal<TF_Erro>([&](TF_Erro& f) {
        EXPECT_EQ(f.Memo1->Text(), "");
        user.Click(*f.SpeedButton1);
    });
    user.Do(nullptr, [] { throw rtl::Exception(""); });
    EXPECT_EQ(user.ModalForms().size(), 1u);
}

// ---------------------------------------------------------------- online accounting

class InconsistenciaTest : public ErroTest {
protected:
    // The base setup comes first because Executa and Valor need its session.
    void SetUp() override {
        ErroTest::SetUp();
        testsupport::database().exec(
            "INSERT INTO zavro_fis.empresa (codigo_empresa, razao_social) VALUES (7, 'Frigorífico Serra Azul') "
            "ON CONFLICT DO NOTHING");
        // The session's company has to be the 7 that Registra writes.
        Executa("SELECT zavro.pkg_zavro__set_empresa(7) FROM dual");
        // Cut to whole seconds and kept as text, so it can be bound and cast back to the same
        // timestamp for each problem.
        momento_ = Valor("SELECT to_char(LOCALTIMESTAMP(0), 'YYYY-MM-DD HH24:MI:SS') FROM dual");
    }
    // Every problem of a test at the one instant taken in SetUp: registered
    // each at its own clock reading, two of them could fall on either side
    // of a second and change the list's order by date.
    void Registra(const std::string& especie, const std::string& documento, const std::string& erro) {
        // DOC appears twice in the statement and is bound once, giving both the document and its
        // prefixed form: 1002 also yields NF-1002.
        data::TQuery q;
        q.SQL.Add("CALL zavro_fis.pkg_inconsistencia_contabil__registra(7, CAST(:MOMENTO AS timestamp), 'NF-' || "
                  "CAST(:DOC AS text), CAST(:ESPECIE AS text), CAST(:DOC AS text), CAST(:ERRO AS text))");
        q.ParamByName("MOMENTO").AsString(momento_);
        q.ParamByName("DOC").AsString(documento);
        q.ParamByName("ESPECIE").AsString(especie);
        q.ParamByName("ERRO").AsString(erro);
        q.ExecSQL();
    }
    // Rows left in either table, whatever session wrote them.
    std::string RestamNasTabelas() {
        // Adds the counts of the two tables, so 0 means that both are empty.
        return testsupport::database()
                   .column("SELECT (SELECT count(*) FROM zavro_fis.inconsistencia_contabilizacao) + "
                           "(SELECT count(*) FROM zavro_fis.inconsistencia_contabil_pendente)")
                   .at(0);
    }
    // The marker CTB_ONLINE inside the message is what sends Translate down the accounting path.
    void FalhaContabil() {
        user.Do(nullptr, [&] {
            Executa("DO $$ BEGIN RAISE EXCEPTION 'Lançamento recusado (CTB_ONLINE)'; END $$");
        });
    }

    std::string momento_;
};

TEST_F(InconsistenciaTest, TheRecordedInconsistenciesAreListedPrintedAndResetWithoutAnErrorDialog) {
    // Registered in the opposite order to the one expected. Both share one instant, so the kind
    // decides, and NFE must come before NFS.
    Registra("NFS", "1002", "Conta contábil não informada para o produto 55");
    // 300 characters, of which the list is expected to show 250.
    Registra("NFE", "1001", std::string(300, 'x'));
    // The process id keeps test processes running at the same time out of each other's folder.
    std::filesystem::path pasta = std::filesystem::temp_directory_path() / ("errdlg-lp-" + std::to_string(::getpid()));
    std::filesystem::create_directories(pasta);
    {
        std::ofstream lp(pasta / "lp");
        lp << "#!/bin/sh\nfor last; do :; done\n/bin/cp \"$last\" \"" << (pasta / "job.pdf").string() << "\"\n";
    }
    ::chmod((pasta / "lp").c_str(), 0755);
    const std::string path_antigo = std::getenv("PATH") ? std::getenv("PATH") : "";
    ::setenv("PATH", pasta.c_str(), 1);

    user.OnModal<TF_ProcessarContabilizacaoInconsistencia>([&](TF_ProcessarContabilizacaoInconsistencia& f) {
        EXPECT_EQ(f.Caption(), "Inconsistências Contábeis");
        grid::TableView& vista = *f.cxGrid1DBTableView1;
        ASSERT_EQ(vista.record_count(), 2);
        EXPECT_EQ(rtl::VarToStr(vista.value(0, "ESPECIE")), "NFE") << "ordered by date, then kind";
        EXPECT_EQ(rtl::VarToStr(vista.value(0, "DESCRICAO")).size(), 250u);
        EXPECT_EQ(vista.footer_text(0), "Total:2");
        // The registered company name is carried in capitals, accents included.
        EXPECT_EQ(f.sEmpresaContabil, "FRIGORÍFICO SERRA AZUL");
        // Printing happens with the list still open, and Esc then ends the modal run.
        user.Click(*f.B_Imprime);
        user.PressKey(forms::VK_ESCAPE);
    });
    FalhaContabil();
    ::setenv("PATH", path_antigo.c_str(), 1);

    // The list is the sole form shown, so the error that triggered it opened no TF_Erro.
    EXPECT_EQ(user.ModalForms(), std::vector<std::string>{"TF_ProcessarContabilizacaoInconsistencia"});
    EXPECT_EQ(F_ProcessarContabilizacaoInconsistencia, nullptr);
    EXPECT_EQ(RestamNasTabelas(), "0");

    std::array<char, 4096> buffer{};
    std::string texto;
    // Turns the captured job into plain text, so the checks below read what was really printed,
    // not the form's fields.
    FILE* pdf = ::popen(("pdftotext -layout '" + (pasta / "job.pdf").string() + "' -").c_str(), "r");
    ASSERT_NE(pdf, nullptr);
    while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pdf)) texto.append(buffer.data(), n);
    ::pclose(pdf);
    std::string hoje = Valor("SELECT to_char(LOCALTIMESTAMP, 'DD/MM/YYYY') FROM dual");
    EXPECT_THAT(texto, HasSubstr("Relação Inconsistências Contabilização"));
    EXPECT_THAT(texto, HasSubstr("FRIGORÍFICO SERRA AZUL"));
    // The period runs from the first to the last problem, and with a single shared instant both
    // ends are today.
    EXPECT_THAT(texto, HasSubstr(hoje + " a " + hoje));
    EXPECT_THAT(texto, HasSubstr("Conta contábil não informada para o produto 55"));
    EXPECT_THAT(texto, HasSubstr("Zavro - Sistemas Corporativos - RB"));
    std::filesystem::remove_all(pasta);
}

// The accounting error stays silent even when there is nothing to list.
TEST_F(InconsistenciaTest, WithNothingRecordedTheUserSeesNothing) {
    FalhaContabil();
    EXPECT_TRUE(user.ModalForms().empty());
    EXPECT_TRUE(user.Dialogs().empty());
    EXPECT_EQ(RestamNasTabelas(), "0");
}

// The marker is matched with its case, so ctb_online is an ordinary error. It opens TF_Erro, and
// the registered problem stays in the tables.
TEST_F(InconsistenciaTest, TheMarkerInLowerCaseTakesTheOrdinaryPath) {
    Registra("NFS", "1", "sem conta");
    user.OnModal("TF_Erro", ScriptedUser::CloseWith(forms::mrOk));
    user.Do(nullptr, [] { throw rtl::Exception("falha ctb_online"); });
    EXPECT_EQ(user.ModalForms(), std::vector<std::string>{"TF_Erro"});
    EXPECT_EQ(RestamNasTabelas(), "1") << "nothing recorded, nothing reset";
}

TEST_F(InconsistenciaTest, AFailureAfterTheListWasCreatedStillResetsEverything) {
    Registra("NFS", "1", "sem conta");
    // The list cannot be read; recording and resetting still can.
    testsupport::database().exec("REVOKE SELECT ON zavro_fis.inconsistencia_contabilizacao FROM zavro_user");
    std::string erro;
    try {
        // Translate is called directly so that the database error comes back to the test instead
        // of ending in the application's handler.
        F_Erro->Translate(nullptr, rtl::Exception("CTB_ONLINE"));
    } catch (const data::EDBEngineError& e) {
        erro = e.what();
    }
    EXPECT_THAT(erro, HasSubstr("permission denied"));
    EXPECT_TRUE(user.ModalForms().empty());
    // The half-built list must be freed and its global cleared although reading its rows failed.
    EXPECT_EQ(F_ProcessarContabilizacaoInconsistencia, nullptr);
    // The reset has to run on the error path too; otherwise this problem would turn up in the next
    // accounting failure's list.
    EXPECT_EQ(RestamNasTabelas(), "0");
}

}  // namespace
}  // namespace biblioteca
