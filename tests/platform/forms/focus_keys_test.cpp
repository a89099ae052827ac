// Focus moves and the key pipeline.
#include <gtest/gtest.h>

#include "platform/forms/testing/scripted_user.hpp"
#include "tests/platform/forms/sample_forms.hpp"

namespace formstest {
namespace {

using forms::testing::ScriptedUser;

// Base for the focus and key tests. The form logs enter and exit of its edits and memo in events,
// and tests compare that list as a whole, so order and absence both count.
class Shown : public ::testing::Test {
protected:
    void SetUp() override {
        form = Create<TF_Sample>(&Application());
        form->Show();
        // Drops whatever showing the form logged, so a test's list starts with its own first
        // action.
        form->events.clear();
    }
    void TearDown() override {
        form->Free();
        // The application object outlives the test, so a handler left on it would carry over into
        // the next one.
        Application().OnException = nullptr;
    }
    ScriptedUser user;
    TF_Sample* form = nullptr;
};

TEST_F(Shown, FirstControlHasTheFocusAndMovesFireExitThenEnter) {
    EXPECT_TRUE(form->Edit1->Focused());
    EXPECT_TRUE(user.Focus(*form->Memo1));
    // B_OK does take the focus, but the form logs no enter for it; the list therefore ends with
    // "exit Memo1".
    user.Leave();  // Memo1 -> B_OK (tab order)
    EXPECT_TRUE(form->B_OK->Focused());
    EXPECT_EQ(form->events, (std::vector<std::string>{"exit Edit1", "enter Memo1", "exit Memo1"}));
}

TEST_F(Shown, ExitThatAbortsKeepsTheFocusSilently) {
    // Replaces the form's own logging handler. Abort stops the focus move without a dialog,
    // whereas an ordinary exception is shown to the user.
    form->Edit1->OnExit = [this](TObject*) {
        if (form->Edit1->Text().empty()) {
            form->Edit1->SetFocus();
            rtl::Abort();
        }
    };
    EXPECT_FALSE(user.Focus(*form->Edit2));
    EXPECT_TRUE(form->Edit1->Focused());
    EXPECT_TRUE(user.Dialogs().empty());
    // A click moves the focus first. The exit refuses, so the button's click does not run and
    // ModalResult stays mrNone; the driver raises no error for it.
    user.Click(*form->B_OK);  // the click is lost with the focus
    EXPECT_EQ(form->ModalResult(), mrNone);
    // Type cannot do its work without the focus, so here the same refusal is an error, while Focus
    // just returned false.
    EXPECT_THROW(user.Type(*form->Edit2, "x"), EUserDriverError);
    EXPECT_EQ(user.TakeFailures().size(), 1u);
    // Once Edit1 has text, its exit no longer aborts and the focus can move.
    user.Type(*form->Edit1, "ok");
    EXPECT_TRUE(user.Focus(*form->Edit2));
}

// An exit that sends the focus to another control leaves its own control
// once: the focus lands there without a second exit.
TEST_F(Shown, AnExitThatMovesTheFocusOnRunsOnce) {
    int saidas = 0;
    form->Edit1->OnExit = [&](TObject*) {
        ++saidas;
        form->Memo1->SetFocus();
    };
    // Edit2 was asked for but Memo1 gets the focus. The log holds no enter for Edit2, and no exit
    // for Edit1 because the handler above replaced the logging one.
    user.Focus(*form->Edit2);
    EXPECT_EQ(saidas, 1);
    EXPECT_TRUE(form->Memo1->Focused());
    EXPECT_EQ(form->events, (std::vector<std::string>{"enter Memo1"}));
}

TEST_F(Shown, ExitWithAnErrorShowsItAndKeepsTheFocus) {
    form->Edit1->OnExit = [](TObject*) { throw rtl::Exception("Cliente inválido"); };
    // Queued before the move because the dialog opens inside Focus; the text makes sure it is the
    // handler's message that is shown.
    user.AnswerDialog(mrOk, "Cliente inválido");
    EXPECT_FALSE(user.Focus(*form->Edit2));
    EXPECT_TRUE(form->Edit1->Focused());
}

TEST_F(Shown, SpeedButtonDoesNotTakeTheFocusSoNoExitRuns) {
    int clicks = 0;
    form->B_Grava->OnClick = [&](TObject*) { ++clicks; };
    // The focus stays in Edit1 and its exit is skipped. A save button of this kind must therefore
    // run the exit itself, as the data control tests do.
    user.Click(*form->B_Grava);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(form->Edit1->Focused());
    EXPECT_TRUE(form->events.empty());
}

TEST_F(Shown, ClearingTheActiveControlRunsTheExit) {
    form->SetActiveControl(nullptr);
    EXPECT_EQ(form->ActiveControl(), nullptr);
    EXPECT_EQ(form->events, std::vector<std::string>{"exit Edit1"});
}

TEST_F(Shown, SetFocusRaisesOnHiddenOrDisabledControlsAndTabSkipsThem) {
    form->Edit2->SetVisible(false);
    EXPECT_THROW(form->Edit2->SetFocus(), rtl::Exception);
    form->Memo1->SetEnabled(false);
    EXPECT_FALSE(form->Memo1->CanFocus());
    EXPECT_THROW(form->Memo1->SetFocus(), rtl::Exception);
    // The tab order is Edit1, Edit2, Memo1, B_OK. The second argument is the direction: forward
    // from Edit1 skips the hidden and the disabled control, and backward from Edit1 wraps round to
    // B_OK.
    EXPECT_EQ(form->FindNextControl(form->Edit1, true, true), form->B_OK);
    EXPECT_EQ(form->FindNextControl(form->B_OK, true, true), form->Edit1);  // wraps
    EXPECT_EQ(form->FindNextControl(form->Edit1, false, true), form->B_OK);
}

TEST_F(Shown, ProgrammaticClickRunsOnADisabledButtonTheUserCannotClickIt) {
    int clicks = 0;
    form->B_OK->OnClick = [&](TObject*) { ++clicks; };
    form->B_OK->SetEnabled(false);
    // Click called from code ignores Enabled: it runs the handler and sets ModalResult. The same
    // click made through the user throws and leaves the count at 1.
    form->B_OK->Click();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(form->ModalResult(), mrOk);
    EXPECT_THROW(user.Click(*form->B_OK), EUserDriverError);
    EXPECT_EQ(user.TakeFailures().size(), 1u);
    EXPECT_EQ(clicks, 1);

    // Click needs no visible form either. This form is not the fixture's, so the test frees it
    // itself.
    auto* never_shown = Create<TF_Child>(&Application());
    never_shown->B_OK->Click();
    EXPECT_EQ(never_shown->ModalResult(), mrOk);
    never_shown->Free();
}

// Enter in a control whose popup menu has an Enter item runs that item;
// elsewhere Enter reaches the form's key preview.
class Keys : public Shown {
protected:
    void SetUp() override {
        // Must come first: the popup is owned by the form that the base creates.
        Shown::SetUp();
        popup = new TPopupMenu(form);
        popup->SetName("PopupMenu1");
        fechar = popup->AddItem("Fechar1", "Fechar", TextToShortCut("Enter"),
                                [this](TObject*) { form->Log("Fechar1"); });
        form->Memo1->SetPopupMenu(popup);
        form->KeyPreview = true;
        form->OnKeyPress = [this](TObject*, char32_t& key) {
            if (key == U'\r') {
                // A zero key is swallowed, so the focused control does not receive the Enter as
                // well.
                key = 0;
                form->Log("form enter");
                form->SelectNext(form->ActiveControl());
            }
        };
    }
    TPopupMenu* popup = nullptr;
    TMenuItem* fechar = nullptr;
};

TEST_F(Keys, EnterGoesToThePopupItemOfTheFocusedControlOnly) {
    user.PressKey(VK_RETURN);  // in Edit1: no popup, the form moves on
    EXPECT_TRUE(form->Edit2->Focused());
    // This overload moves the focus to the memo first, hence the exit and enter entries. No second
    // "form enter" follows, because the popup item took the key before the form's preview.
    user.PressKey(*form->Memo1, VK_RETURN);
    EXPECT_EQ(form->events, (std::vector<std::string>{"form enter", "exit Edit1", "enter Edit2", "exit Edit2",
                                                      "enter Memo1", "Fechar1"}));
    EXPECT_EQ(form->Memo1->Text(), "");  // the key never reached the memo

    fechar->Enabled = false;  // a disabled item leaves the key alone
    form->events.clear();
    // The form's handler gets the key now and moves on to B_OK, which logs no enter.
    user.PressKey(VK_RETURN);
    EXPECT_EQ(form->events, (std::vector<std::string>{"form enter", "exit Memo1"}));
}

TEST_F(Keys, KeyPreviewSeesKeysFirstAndZeroSwallows) {
    std::vector<std::string> seen;
    form->OnKeyDown = [&](TObject*, Word& key, TShiftState) {
        seen.push_back("form " + std::to_string(key));
        // F3 is 114 and F4 is 115. Zeroing F3 keeps its key-down from the edit, but the key-up
        // still arrives, so "up 114" follows "form 114" directly.
        if (key == VK_F3) key = 0;
    };
    form->Edit1->OnKeyDown = [&](TObject*, Word& key, TShiftState) { seen.push_back("edit " + std::to_string(key)); };
    form->Edit1->OnKeyUp = [&](TObject*, Word& key, TShiftState) { seen.push_back("up " + std::to_string(key)); };
    user.PressKey(VK_F3);
    user.PressKey(VK_F4);
    EXPECT_EQ(seen, (std::vector<std::string>{"form 114", "up 114", "form 115", "edit 115", "up 115"}));

    // Without preview the form's handler is not called and cannot swallow F3, so the edit sees it.
    form->KeyPreview = false;
    seen.clear();
    user.PressKey(VK_F3);
    EXPECT_EQ(seen, (std::vector<std::string>{"edit 114", "up 114"}));
}

TEST_F(Keys, CharactersTypedThroughKeyPressHonourCharCase) {
    form->Edit1->CharCase = ecUpperCase;
    form->Edit1->OnKeyPress = [](TObject*, char32_t& key) {
        // The handler compares with a lower-case x and still catches it, so it sees the character
        // as typed, before CharCase converts it.
        if (key == U'x') key = 0;
    };
    user.TypeChars("açxb");
    EXPECT_EQ(form->Edit1->Text(), "AÇB");
}

TEST_F(Keys, MainMenuShortcutAndDefaultAndCancelButtons) {
    auto* menu = new TMainMenu(form);
    menu->AddItem("Grava1", "&Grava", TextToShortCut("Ctrl+S"), [this](TObject*) { form->Log("Grava1"); });
    form->SetMenu(menu);
    // Edit1 has the focus and no popup; the shortcut is found in the menu attached to the form.
    user.PressKey('S', {ssCtrl});
    EXPECT_EQ(form->events.back(), "Grava1");

    // The fixture's handler would swallow the Enter before it could reach the default button.
    form->OnKeyPress = nullptr;
    form->B_OK->Default = true;
    user.PressKey(VK_RETURN);
    EXPECT_EQ(form->ModalResult(), mrOk);
}

TEST(ShortCutText, ReadsTheNamesTheScreensUse) {
    struct Case {
        const char* text;
        TShortCut expected;
    } cases[] = {
        {"Enter", VK_RETURN},
        {"Esc", VK_ESCAPE},
        {"Insert", VK_INSERT},
        {"Ctrl+Del", static_cast<TShortCut>(scCtrl | VK_DELETE)},
        {"Alt+Enter", static_cast<TShortCut>(scAlt | VK_RETURN)},
        {"Ctrl+S", static_cast<TShortCut>(scCtrl | 'S')},
        {"Alt+F4", static_cast<TShortCut>(scAlt | VK_F4)},
        {"F3", VK_F3},
        {"Ctrl+Nada", 0},
    };
    // Modifiers are combined with the key by OR. An unknown key name makes the whole shortcut 0,
    // even after a valid "Ctrl+".
    for (const auto& c : cases) EXPECT_EQ(TextToShortCut(c.text), c.expected) << c.text;
    // The way back gives the short name, Del, so a text written like this survives the round trip.
    EXPECT_EQ(ShortCutToText(TextToShortCut("Ctrl+Del")), "Ctrl+Del");
}

}  // namespace
}  // namespace formstest
