// Application object: form creation order, exception routing, deferred
// release.
#include <gtest/gtest.h>

#include "platform/data/errors.hpp"
#include "platform/forms/testing/scripted_user.hpp"
#include "tests/platform/forms/sample_forms.hpp"

namespace formstest {
namespace {

using forms::testing::ScriptedUser;

// Declared ahead because the constructor's OnCreate handler compares the global F_Probe with this,
// so the variable must exist before the class body.
class TF_Probe;
TF_Probe* F_Probe = nullptr;

class TF_Probe : public TForm {
    FORMS_CLASS(TF_Probe, TForm)
public:
    // Static, so a test can make the constructor fail before there is an object. It outlives the
    // test and has to be set back.
    static inline bool fail_in_constructor = false;
    static inline bool variable_seen_in_create = false;
    explicit TF_Probe(TComponent* owner) : TForm(owner) {
        if (fail_in_constructor) throw rtl::Exception("no memory for the form");
        // Assigned in the constructor, so it can only run after construction; it records whether
        // the variable already pointed to this form by then.
        OnCreate = [this](TObject*) { variable_seen_in_create = (F_Probe == this); };
    }
};

TEST(CreateForm, VariableIsSetBeforeOnCreateAndClearedWhenTheConstructorFails) {
    Application().CreateForm(F_Probe);
    EXPECT_TRUE(TF_Probe::variable_seen_in_create);
    ASSERT_NE(F_Probe, nullptr);
    // The new form is the last component of its owner, as components are kept in creation order.
    EXPECT_EQ(Application().Components().back(), F_Probe);
    EXPECT_EQ(F_Probe->Owner(), &Application());
    F_Probe->Free();

    TF_Probe::fail_in_constructor = true;
    EXPECT_THROW(Application().CreateForm(F_Probe), rtl::Exception);
    // After a failed constructor the variable must be null, so callers that test it do not use a
    // form that was never built.
    EXPECT_EQ(F_Probe, nullptr);
    TF_Probe::fail_in_constructor = false;
}

TEST(CreateForm, OwnerFreesWhatItOwnsAndFindsComponentsByName) {
    auto* form = Create<TF_Sample>(&Application());
    // Component names are matched without regard to case, as are the class names given to
    // InheritsFrom below.
    EXPECT_EQ(form->FindComponent("edit2"), form->Edit2);
    EXPECT_EQ(form->FindComponent("Nada"), nullptr);
    EXPECT_EQ(form->Components().front(), form->Edit1);  // creation order
    EXPECT_TRUE(form->Edit1->InheritsFrom("TCustomEdit"));
    EXPECT_TRUE(form->InheritsFrom("tform"));
    EXPECT_FALSE(form->Edit1->InheritsFrom("TButton"));
    EXPECT_EQ(form->B_OK->ClassName(), "TButton");
    // Names are unique within an owner: Edit2 cannot take the name its sibling Edit1 holds.
    EXPECT_THROW(form->Edit2->SetName("Edit1"), rtl::Exception);
    // The weak reference empties when its target is destroyed, which shows that freeing the form
    // also freed the edit it owns.
    WeakRef<TEdit> edit(form->Edit1);
    form->Free();
    EXPECT_FALSE(edit);
}

// An exception from a handler that the loop runs is routed; the same
// exception from a direct call reaches the caller.
class Routing : public ::testing::Test {
protected:
    void SetUp() override {
        form = Create<TF_Sample>(&Application());
        form->Show();
    }
    void TearDown() override {
        // The application object outlives the test, while the handlers set here capture the test's
        // local variables by reference; left in place, one would later write to variables that are
        // gone.
        Application().OnException = nullptr;
        if (form) form->Free();
    }
    ScriptedUser user;
    TF_Sample* form = nullptr;
};

TEST_F(Routing, HandlerExceptionGoesToOnException) {
    std::vector<std::string> seen;
    Application().OnException = [&](TObject* sender, const std::exception& e) {
        // The sender is the control whose handler threw, not the form, so the recorded name is
        // B_Grava.
        seen.push_back(dynamic_cast<TComponent*>(sender)->Name() + ": " + e.what());
    };
    form->B_Grava->OnClick = [](TObject*) { throw rtl::Exception("falhou"); };
    user.Click(*form->B_Grava);
    EXPECT_EQ(seen, std::vector<std::string>{"B_Grava: falhou"});
}

TEST_F(Routing, WithoutOnExceptionTheDefaultErrorDialogShowsTheMessage) {
    form->B_Grava->OnClick = [](TObject*) { throw rtl::Exception("Registro travado"); };
    // The answer is queued before the click, because the dialog opens and closes inside Click.
    user.AnswerDialog(mrOk);
    user.Click(*form->B_Grava);
    ASSERT_EQ(user.Dialogs().size(), 1u);
    EXPECT_EQ(user.LastDialog().kind, mtError);
    // The default dialog ends the message with a full stop that the exception text does not have.
    EXPECT_EQ(user.LastDialog().text, "Registro travado.");
    EXPECT_EQ(user.LastDialog().caption, Application().Title);
}

TEST_F(Routing, SilentAbortIsNeverShown) {
    bool handler_called = false;
    Application().OnException = [&](TObject*, const std::exception&) { handler_called = true; };
    // Abort stops the handler by throwing, yet neither OnException nor the default dialog may see
    // it.
    form->B_Grava->OnClick = [](TObject*) { rtl::Abort(); };
    user.Click(*form->B_Grava);
    EXPECT_FALSE(handler_called);
    EXPECT_TRUE(user.Dialogs().empty());
}

TEST_F(Routing, DirectCallPropagatesAndInsideAHandlerIsRouted) {
    std::vector<std::string> seen;
    Application().OnException = [&](TObject*, const std::exception& e) { seen.push_back(e.what()); };
    // Owned by form, so the TearDown that frees form frees this one too.
    auto* child = Create<TF_Child>(form);
    child->OnShow = [](TObject*) { throw rtl::Exception("show falhou"); };

    // An export calling ShowModal sees the exception itself.
    EXPECT_THROW(child->ShowModal(), rtl::Exception);
    // The failed ShowModal must leave the form hidden, ready for the second call below.
    EXPECT_FALSE(child->Visible());
    EXPECT_TRUE(seen.empty());

    // The same call made by a click handler ends in HandleException.
    form->B_Grava->OnClick = [child](TObject*) { child->ShowModal(); };
    user.Click(*form->B_Grava);
    EXPECT_EQ(seen, std::vector<std::string>{"show falhou"});
}

// One server error and the text the user should see for it; the error is kept as a value so that
// the handler can throw a copy.
struct ErroDoBanco {
    const char* nome;
    data::EDBEngineError erro;
    const char* exibido;  // nullptr: the error's own text
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name in failure
// messages instead of the struct's raw bytes.
void PrintTo(const ErroDoBanco& c, std::ostream* os) { *os << c.nome; }

// Routing is already a test fixture, so the parameter comes through WithParamInterface;
// TestWithParam would bring in a second Test base.
class DefaultDialog : public Routing, public ::testing::WithParamInterface<ErroDoBanco> {};

TEST_P(DefaultDialog, TheServersOwnWordsAreTechnicalInformationOnly) {
    const ErroDoBanco& caso = GetParam();
    form->B_Grava->OnClick = [&](TObject*) { throw caso.erro; };
    user.AnswerDialog(mrOk);
    user.Click(*form->B_Grava);
    ASSERT_EQ(user.Dialogs().size(), 1u);
    // With a user message, the server's text moves to the details. Without one, the error's own
    // text is the message, with the full stop added, and the details stay empty.
    if (caso.exibido) {
        EXPECT_EQ(user.LastDialog().text, caso.exibido);
        EXPECT_EQ(user.LastDialog().details, caso.erro.what());
    } else {
        EXPECT_EQ(user.LastDialog().text, std::string(caso.erro.what()) + ".");
        EXPECT_EQ(user.LastDialog().details, "");
    }
}

// The states 08006 and 42501 have a fixed message for the user. Z0001 carries a text meant for the
// user, 'Cliente bloqueado', and is shown as it is. The lambda names each test after its case, so
// nome must hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Kit, DefaultDialog,
    ::testing::Values(
        ErroDoBanco{"ConexaoPerdida",
                    data::EDBEngineError("Conexão com o banco de dados perdida: FATAL:  terminating connection due to "
                                         "administrator command\nserver closed the connection unexpectedly",
                                         "08006", {}, {}, true),
                    data::kConnectionLostUserMessage},
        ErroDoBanco{"SequenciaRecusada",
                    data::EDBEngineError("permission denied for sequence sq_integracao_log", "42501"),
                    data::kPermissionDeniedUserMessage},
        ErroDoBanco{"ValidacaoDoServidor", data::EDBEngineError("Cliente bloqueado", "Z0001"), nullptr}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST_F(Routing, FailingOnExceptionFallsBackToTheDefaultDialog) {
    // The dialog must show this second exception, not the 'original' one that OnException was
    // called for, and it must appear only once.
    Application().OnException = [](TObject*, const std::exception&) { throw rtl::Exception("sem conexão"); };
    form->B_Grava->OnClick = [](TObject*) { throw rtl::Exception("original"); };
    user.AnswerDialog(mrOk, "sem conexão");
    user.Click(*form->B_Grava);
    EXPECT_EQ(user.Dialogs().size(), 1u);
}

TEST_F(Routing, ReleaseFreesAfterTheHandlerReturnsFreeAtOnce) {
    auto* other = Create<TF_Child>(&Application());
    WeakRef<TF_Child> watch(other);
    bool alive_after_release = false;
    form->B_Grava->OnClick = [&](TObject*) {
        // Release only marks the form for freeing, so a handler can go on using it until it
        // returns; by the time Click is over the form is gone. Free, further down, destroys at
        // once.
        other->Release();
        alive_after_release = static_cast<bool>(watch);
    };
    user.Click(*form->B_Grava);
    EXPECT_TRUE(alive_after_release);
    EXPECT_FALSE(watch);

    auto* third = Create<TF_Child>(&Application());
    WeakRef<TF_Child> watch3(third);
    third->Free();
    EXPECT_FALSE(watch3);
}

// An exception in OnCreate is routed like one from any handler, so Create still returns the form,
// which counts as created and must be freed by the test.
TEST_F(Routing, OnCreateFailureIsShownAndTheFormLives) {
    std::vector<std::string> seen;
    Application().OnException = [&](TObject*, const std::exception& e) { seen.push_back(e.what()); };
    struct TF_BadCreate : TForm {
        explicit TF_BadCreate(TComponent* owner) : TForm(owner) {
            OnCreate = [](TObject*) { throw rtl::Exception("create falhou"); };
        }
    };
    auto* bad = Create<TF_BadCreate>(&Application());
    EXPECT_EQ(seen, std::vector<std::string>{"create falhou"});
    EXPECT_TRUE(bad->Created());
    bad->Free();
}

TEST(FormCreation, AFormNotCreatedThroughCreateCannotBeShown) {
    // A plain new runs the constructor but not the rest of the creation, so Show refuses the form
    // with a logic_error. It can still be freed.
    auto* raw = new TF_Child(&Application());
    EXPECT_THROW(raw->Show(), std::logic_error);
    raw->Free();
}

}  // namespace
}  // namespace formstest

namespace formstest {
namespace {

class TF_Base : public TForm {
    FORMS_CLASS(TF_Base, TForm)
public:
    // Bound in the constructor, so a descendant's constructor, which runs later, can replace the
    // handler with its own.
    explicit TF_Base(TComponent* owner) : TForm(owner) { OnShow = Bind(this, &TF_Base::FormShow); }
    void FormShow(TObject*) { trail += "base;"; }
    std::string trail;
};

class TF_Derived : public TF_Base {
    FORMS_CLASS(TF_Derived, TF_Base)
public:
    // Replaces the base's binding, as OnShow holds one handler. FormShow is not virtual, so the
    // base part runs only because the derived method calls it.
    explicit TF_Derived(TComponent* owner) : TF_Base(owner) { OnShow = Bind(this, &TF_Derived::FormShow); }
    void FormShow(TObject* sender) {
        TF_Base::FormShow(sender);  // inherited
        trail += "derived;";
    }
};

TEST(Handlers, DescendantReplacesAndCallsTheBaseAndHandlersDetachAndRestore) {
    auto* form = Create<TF_Derived>(&Application());
    EXPECT_TRUE(form->InheritsFrom("TF_Base"));
    // A copy of the handler keeps its binding to the form, so putting it back after the detached
    // Show restores both parts. The trail then holds one 'base;derived;', as the first Show added
    // nothing.
    TNotifyEvent saved = form->OnShow;
    ASSERT_NE(saved, nullptr);
    form->OnShow = nullptr;  // detached: showing runs nothing
    form->Show();
    form->Hide();
    EXPECT_EQ(form->trail, "");
    form->OnShow = saved;
    form->Show();
    EXPECT_EQ(form->trail, "base;derived;");
    form->Free();
}

}  // namespace
}  // namespace formstest
