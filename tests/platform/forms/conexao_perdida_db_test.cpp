// A lost database connection at the kit's event boundary: told once, in
// Portuguese, with the server's words only as technical information; the
// screen's activation cannot bring it back after every OK; modal and
// non-modal screens still close although their close handlers fail.
#include <gmock/gmock.h>
#include <libpq-fe.h>

#include "platform/data/errors.hpp"
#include "platform/data/query.hpp"
#include "platform/forms/testing/scripted_user.hpp"
#include "tests/platform/data/hosted_database.hpp"
#include "tests/platform/forms/sample_forms.hpp"

namespace formstest {
namespace {

using forms::testing::ScriptedUser;
using ::testing::HasSubstr;
using ::testing::Not;

void Consulta() {
    data::TQuery q;
    q.SQL.Add("SELECT 1");
    q.Open();
}

class ConexaoPerdida : public datatest::HostedDatabaseTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(HostedDatabaseTest::SetUp());
        form = Create<TF_Sample>(&Application());
    }
    void TearDown() override {
        Application().OnException = nullptr;
        if (form) form->Free();
        Application().ProcessMessages();
        HostedDatabaseTest::TearDown();
    }
    void Derruba() {
        testsupport::database().exec("SELECT pg_terminate_backend(" + std::to_string(PQbackendPID(host_.get())) +
                                     ", 10000)");
    }
    // The one dialog the user saw tells the loss in Portuguese only.
    void UmAvisoEmPortugues() {
        ASSERT_EQ(user.Dialogs().size(), 1u);
        const auto& aviso = user.Dialogs().front();
        EXPECT_EQ(aviso.text, data::kConnectionLostUserMessage);
        EXPECT_THAT(aviso.text, Not(HasSubstr("FATAL")));
        EXPECT_THAT(aviso.details, HasSubstr("terminating connection due to administrator command"));
    }

    ScriptedUser user;
    TF_Sample* form = nullptr;
};

TEST_F(ConexaoPerdida, TelaQueConsultaAoSerAtivadaAvisaUmaVezESeFecha) {
    form->OnActivate = [](TObject*) { Consulta(); };
    form->OnCloseQuery = [](TObject*, bool&) { Consulta(); };
    form->B_Grava->OnClick = [](TObject*) { Consulta(); };
    form->Show();
    Derruba();
    user.AnswerDialog(mrOk);
    // The failed click tells the loss; closing that message activates the
    // screen again, whose query fails again, silently; so does a second try.
    user.Click(*form->B_Grava);
    form->Deactivate();
    form->Activate();
    user.Click(*form->B_Grava);
    UmAvisoEmPortugues();
    form->B_Grava->OnClick = [this](TObject*) { form->Close(); };
    user.Click(*form->B_Grava);
    EXPECT_FALSE(form->Visible()) << "the screen closes although its close handler fails";
}

TEST_F(ConexaoPerdida, TelaModalFechaComoCanceladaMesmoComOFechamentoFalhando) {
    form->OnClose = [](TObject*, TCloseAction& acao) {
        acao = caFree;
        Consulta();
    };
    user.AnswerDialog(mrOk);
    user.OnModal<TF_Sample>([&](TF_Sample& f) {
        Derruba();
        user.Click(*f.B_OK);  // the close handler fails: the loss is told, the form goes
    });
    WeakRef<TF_Sample> vigia(form);
    EXPECT_EQ(form->ShowModal(), mrCancel) << "whatever OK meant was not done";
    UmAvisoEmPortugues();
    Application().ProcessMessages();
    EXPECT_EQ(vigia.get(), nullptr) << "the close action of the handler still holds";
    form = nullptr;
}

TEST_F(ConexaoPerdida, OutroErroNoFechamentoAindaSeguraATela) {
    bool recusa = true;
    form->OnCloseQuery = [&](TObject*, bool&) {
        if (recusa) throw rtl::Exception("Registro travado");
    };
    form->Show();
    form->B_Grava->OnClick = [this](TObject*) { form->Close(); };
    user.AnswerDialog(mrOk, "Registro travado");
    user.Click(*form->B_Grava);
    EXPECT_TRUE(form->Visible());
    recusa = false;
    user.Click(*form->B_Grava);
    EXPECT_FALSE(form->Visible());
}

TEST_F(ConexaoPerdida, CadaPerdaDeConexaoEAvisadaUmaVez) {
    form->B_Grava->OnClick = [](TObject*) { Consulta(); };
    form->Show();
    Derruba();
    user.AnswerDialog(mrOk);
    user.Click(*form->B_Grava);
    // The host hands over a new connection, which is lost in its turn.
    db_->SetHandle(nullptr);
    host_ = testsupport::database().connect_superuser();
    db_->SetHandle(host_.get());
    Consulta();
    Derruba();
    user.AnswerDialog(mrOk);
    user.Click(*form->B_Grava);
    user.Click(*form->B_Grava);
    EXPECT_EQ(user.Dialogs().size(), 2u);
}

}  // namespace
}  // namespace formstest
