// Modal forms: the loop, refused closes, posted closes, nested modal forms
// scripted from a test, and the failures of an incomplete script.
#include <gtest/gtest.h>

#include "platform/forms/testing/scripted_user.hpp"
#include "tests/platform/forms/sample_forms.hpp"

namespace formstest {
namespace {

using forms::testing::ScriptedUser;

// Runs forms through ShowModal with a scripted user in place of a person. A test first registers
// with OnModal what the user does on a form of a given class, then calls ShowModal, which blocks
// until the script has closed the form and returns its result. Scripts and handlers therefore have
// to be in place before that call. The fixture creates one sample form and frees it after the
// test, unless the test has set the pointer to null.
class Modal : public ::testing::Test {
protected:
    void SetUp() override { form = Create<TF_Sample>(&Application()); }
    // The exception handler goes first, because a test may have installed one that refers to its
    // own locals, which no longer exist here. Messages are processed last, so that releases still
    // pending are carried out before the next test.
    void TearDown() override {
        Application().OnException = nullptr;
        if (form) form->Free();
        Application().ProcessMessages();
    }
    ScriptedUser user;
    TF_Sample* form = nullptr;
};

TEST_F(Modal, ButtonWithModalResultEndsTheLoopAfterTheCloseHandlers) {
    user.OnModal<TF_Sample>([&](TF_Sample& f) {
        user.Fill(*f.Edit1, "abc");
        user.Click(*f.B_OK);
    });
    EXPECT_EQ(form->ShowModal(), mrOk);
    EXPECT_FALSE(form->Visible());
    EXPECT_EQ(form->Edit1->Text(), "abc");
    // Filling Edit1 moves the focus on to Edit2, and the click on B_OK leaves that one. Both exit
    // handlers have thus run before the form is asked whether it may close.
    EXPECT_EQ(form->events, (std::vector<std::string>{"create", "show", "activate", "enter Edit1", "exit Edit1",
                                                      "enter Edit2", "exit Edit2", "closequery", "close"}));
}

// One way for a form to refuse closing. The installed handler keeps a reference to the flag, so
// the flag must outlive the ShowModal call, and clearing it lets the next close through.
struct Refusal {
    const char* name;
    std::function<void(TF_Sample&, bool& refuse)> install;
    bool routed_error;  // an exception that HandleException shows
};

class ModalCloseRefused : public Modal, public ::testing::WithParamInterface<Refusal> {};

TEST_P(ModalCloseRefused, FormStaysOpenUntilTheHandlerAllows) {
    bool refuse = true;
    GetParam().install(*form, refuse);
    std::vector<std::string> errors;
    Application().OnException = [&](TObject*, const std::exception& e) { errors.push_back(e.what()); };
    user.OnModal<TF_Sample>([&](TF_Sample& f) {
        user.Click(*f.B_Grava);  // speed button: Close only sets the result
        EXPECT_TRUE(f.Visible());
        // A refused close has to put the result back to mrNone; otherwise the loop would take the
        // leftover value as a reason to end.
        EXPECT_EQ(f.ModalResult(), mrNone);
        refuse = false;
        user.Click(*f.B_OK);
    });
    // Set before ShowModal, so it is in place when the script clicks B_Grava. That first close is
    // refused, and the result is mrOk from the later click on B_OK.
    form->B_Grava->OnClick = [this](TObject*) { form->Close(); };
    EXPECT_EQ(form->ShowModal(), mrOk);
    // Abort also leaves its handler by an exception, but a silent one, so just the ordinary
    // exception is reported here.
    EXPECT_EQ(errors.size(), GetParam().routed_error ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Kit, ModalCloseRefused,
    ::testing::Values(
        Refusal{"CloseQueryFalse",
                [](TF_Sample& f, bool& refuse) {
                    f.OnCloseQuery = [&refuse](TObject*, bool& can) { can = !refuse; };
                },
                false},
        Refusal{"ActionNone",
                [](TF_Sample& f, bool& refuse) {
                    f.OnClose = [&refuse](TObject*, TCloseAction& a) {
                        if (refuse) a = caNone;
                    };
                },
                false},
        Refusal{"AbortInOnClose",
                [](TF_Sample& f, bool& refuse) {
                    f.OnClose = [&refuse](TObject*, TCloseAction&) {
                        // Leaves the handler before the close is finished, which counts as a
                        // refusal without any message.
                        if (refuse) rtl::Abort();
                    };
                },
                false},
        Refusal{"ExceptionInOnCloseQuery",
                [](TF_Sample& f, bool& refuse) {
                    f.OnCloseQuery = [&refuse](TObject*, bool&) {
                        if (refuse) throw rtl::Exception("Informe um Motivo!");
                    };
                },
                true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Modal, ModalResultSetWhileShowingIsIgnoredButAPostedCloseCloses) {
    // If this early result were kept, the loop would end at once and the script below would not
    // get to see the visible form.
    form->OnShow = [this](TObject*) { form->SetModalResult(mrOk); };
    user.OnModal<TF_Sample>([&](TF_Sample& f) {
        EXPECT_TRUE(f.Visible());
        user.Click(*f.B_OK);
    });
    EXPECT_EQ(form->ShowModal(), mrOk);

    // A posted close waits until the loop runs, so it is not lost like the result above. It ends
    // the form with mrCancel.
    form->OnShow = [this](TObject*) { form->PostClose(); };
    EXPECT_EQ(form->ShowModal(), mrCancel);  // no script needed
}

TEST_F(Modal, NestedModalFormIsScriptedFromTheTest) {
    std::string typed;
    TModalResult child_result = mrNone;
    // Runs inside the outer form's modal loop, so the child's loop is nested in it. The text is
    // read before Release, while the child is certain to exist.
    form->B_Grava->OnClick = [&](TObject*) {
        auto* child = Create<TF_Child>(form);
        child_result = child->ShowModal();
        typed = child->Valor->Text();
        child->Release();
    };
    // Scripts are matched by form class, not by order of registration: the child's comes first
    // here although its form opens second.
    user.OnModal<TF_Child>([&](TF_Child& c) {
        user.Type(*c.Valor, "42");
        user.Click(*c.B_OK);
    });
    user.OnModal<TF_Sample>([&](TF_Sample& f) {
        user.Click(*f.B_Grava);
        user.Click(*f.B_OK);
    });
    EXPECT_EQ(form->ShowModal(), mrOk);
    EXPECT_EQ(child_result, mrOk);
    EXPECT_EQ(typed, "42");
    EXPECT_EQ(user.ModalForms(), (std::vector<std::string>{"TF_Sample", "TF_Child"}));
}

TEST_F(Modal, UnscriptedModalFormFailsNamingTheForm) {
    try {
        form->ShowModal();
        FAIL() << "expected a driver failure";
    } catch (const EUserDriverError& e) {
        EXPECT_NE(std::string(e.what()).find("TF_Sample \"Amostra\""), std::string::npos) << e.what();
    }
    EXPECT_FALSE(form->Visible());
    // The failure is both thrown to the caller of ShowModal and kept in the user's list, which
    // TakeFailures hands over.
    EXPECT_EQ(user.TakeFailures().size(), 1u);
}

TEST_F(Modal, ScriptThatLeavesTheFormOpenFails) {
    user.OnModal<TF_Sample>([&](TF_Sample& f) { user.Type(*f.Edit1, "x"); });
    try {
        form->ShowModal();
        FAIL() << "expected a driver failure";
    } catch (const EUserDriverError& e) {
        EXPECT_NE(std::string(e.what()).find("still open"), std::string::npos) << e.what();
    }
    EXPECT_EQ(user.TakeFailures().size(), 1u);
}

TEST_F(Modal, DriverFailureInsideAHandlerIsNotSwallowed) {
    // Screen code that swallows everything cannot hide an unscripted dialog.
    form->B_Grava->OnClick = [](TObject*) {
        try {
            ShowMessage("ninguém responde");
        } catch (...) {
        }
    };
    form->Show();
    user.Click(*form->B_Grava);
    // The handler ate the exception, so this list is the trace that is left of the unanswered
    // message.
    auto failures = user.TakeFailures();
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_NE(failures[0].find("ninguém responde"), std::string::npos);
}

TEST_F(Modal, FreeActionReleasesTheFormAfterShowModalReturns) {
    form->OnClose = [](TObject*, TCloseAction& a) { a = caFree; };
    WeakRef<TF_Sample> watch(form);
    user.OnModal<TF_Sample>([&](TF_Sample& f) { user.Click(*f.B_OK); });
    EXPECT_EQ(form->ShowModal(), mrOk);
    EXPECT_TRUE(watch);  // still readable by the caller
    Application().ProcessMessages();
    EXPECT_FALSE(watch);
    // The form has been freed by the message loop; TearDown must not free it again.
    form = nullptr;
}

TEST_F(Modal, NonModalCloseHidesAndClosingFormReactivatesTheOneBelow) {
    form->Show();
    auto* child = Create<TF_Child>(form);
    int activations = 0;
    // Installed after the first Show, so that activation is not counted. The single one expected
    // comes from closing the child.
    form->OnActivate = [&](TObject*) { ++activations; };
    child->Show();
    EXPECT_EQ(Screen().ActiveForm(), child);
    user.CloseForm(*child);
    EXPECT_FALSE(child->Visible());
    EXPECT_EQ(Screen().ActiveForm(), form);
    EXPECT_EQ(activations, 1);
}

}  // namespace
}  // namespace formstest
