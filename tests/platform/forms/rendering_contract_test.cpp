// What a window driver relies on: every change a screen makes is reported
// through the observer, a refused user action follows the driver's policy,
// and typing fills edit masks and date edits as a person types them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/forms/dbctrls.hpp"
#include "platform/forms/edit_mask.hpp"
#include "platform/forms/testing/scripted_user.hpp"
#include "platform/rtl/datetime.hpp"
#include "platform/rtl/exceptions.hpp"
#include "tests/platform/forms/sample_forms.hpp"

namespace formstest {
namespace {

using forms::testing::ScriptedUser;

// A scripted user that also writes down every report it hears.
class RecordingUser : public ScriptedUser {
public:
    // Reports in the order they were heard, as plain text: "Painel.Left" for a property, "add
    // Edit1 to Painel" for a child, "shown Tela" for a form.
    std::vector<std::string> reports;
    void PropertyChanged(TComponent& c, const char* property) override {
        reports.push_back(c.Name() + "." + property);
    }
    void ChildAdded(TControl& parent, TControl& child) override {
        reports.push_back("add " + child.Name() + " to " + parent.Name());
    }
    void ChildRemoved(TControl& parent, TControl& child) override {
        reports.push_back("remove " + child.Name() + " from " + parent.Name());
    }
    void ComponentFreed(TComponent& c) override { reports.push_back("freed " + c.Name()); }
    void FormVisibilityChanged(TForm& form, bool visible) override {
        reports.push_back(std::string(visible ? "shown " : "hidden ") + form.Name());
    }
    void TimerChanged(TTimer& timer, bool running) override {
        // A timer without a name leaves the text ending in a space, as in "running ", which a
        // later test looks for.
        reports.push_back(std::string(running ? "running " : "stopped ") + timer.Name());
    }
    // Compares whole reports but accepts others around them, so a change may cause further reports
    // without failing the test.
    bool Heard(const std::string& report) const {
        return std::find(reports.begin(), reports.end(), report) != reports.end();
    }
};

TEST(RenderingContract, EveryKindOfChangeIsReported) {
    RecordingUser user;
    auto* form = Create<TF_Sample>(&Application());
    form->SetName("Tela");
    auto* panel = Make<TPanel>(form, "Painel", form);
    auto* timer = new TTimer(form);
    timer->SetName("Relogio");
    auto* item = new TMenuItem(form);
    item->SetName("Grava1");

    // The cases run in order on the same objects and build on each other: Edit1 enters the panel
    // before it is taken out, the form is shown before the focus moves, the timer is stopped
    // before it is started, and the panel is freed last.
    struct Case {
        const char* what;
        std::function<void()> change;
        std::string report;
    } cases[] = {
        {"a field written as before", [&] { panel->Left = 12; }, "Painel.Left"},
        {"a colour", [&] { panel->Color = clRed; }, "Painel.Color"},
        {"a part of the font", [&] { panel->Font.Style += fsBold; }, "Painel.Font"},
        {"a hint", [&] { form->B_OK->Hint = "Confirma"; }, "B_OK.Hint"},
        {"a caption", [&] { form->B_OK->SetCaption("&Gravar"); }, "B_OK.Text"},
        {"the enabled state", [&] { form->B_OK->SetEnabled(false); }, "B_OK.Enabled"},
        {"the size", [&] { panel->SetBounds(0, 0, 200, 40); }, "Painel.Bounds"},
        {"a menu item", [&] { item->Checked = true; }, "Grava1.Checked"},
        {"a new child", [&] { form->Edit1->SetParent(panel); }, "add Edit1 to Painel"},
        {"a child taken away", [&] { form->Edit1->SetParent(form); }, "remove Edit1 from Painel"},
        {"a form shown", [&] { form->Show(); }, "shown Tela"},
        {"the focus", [&] { user.Focus(*form->Memo1); }, "Tela.ActiveControl"},
        {"a timer stopped", [&] { timer->Enabled = false; }, "stopped Relogio"},
        {"a timer started", [&] { timer->Enabled = true; }, "running Relogio"},
        {"a form hidden", [&] { form->Hide(); }, "hidden Tela"},
        {"a component freed", [&] { panel->Free(); }, "freed Painel"},
    };
    for (const Case& c : cases) {
        // Without this, a report left from an earlier case could satisfy a later one.
        user.reports.clear();
        c.change();
        EXPECT_TRUE(user.Heard(c.report)) << c.what << ": no report " << c.report << " in " << ::testing::PrintToString(user.reports);
    }
    user.reports.clear();
    // The last case freed the panel, so the pointer is dropped. B_OK still has the hint "Confirma"
    // from its own case, which makes the next assignment a repeat.
    panel = nullptr;
    form->B_OK->Hint = "Confirma";  // the same value: nothing to draw again
    EXPECT_FALSE(user.Heard("B_OK.Hint"));
    form->Free();
}

TEST(RenderingContract, PropertiesReadAndCopyLikeTheFieldsTheyReplace) {
    ScriptedUser user;
    TPanel a(nullptr), b(nullptr);
    a.Font.Style = {fsBold};
    a.Font.Color = clNavy;
    b.Font = a.Font;
    // Copies the property into a plain TFont, which must carry the style and the colour that came
    // from a by way of b.
    TFont copied = b.Font;
    EXPECT_TRUE(copied.Style.contains(fsBold));
    EXPECT_EQ(copied.Color, clNavy);
    a.Hint = "Pesquisa";
    b.Hint = a.Hint;
    EXPECT_EQ(b.Hint, "Pesquisa");
    // The same comparison with the plain string on the left, since screen code writes it both ways
    // round.
    EXPECT_EQ(std::string("Pesquisa"), b.Hint);
    TMenuItem item(nullptr);
    item.Enabled = false;
    bool habilitado = item.Enabled;
    EXPECT_FALSE(habilitado);
    EXPECT_EQ(a.Align, alNone);
}

TEST(RenderingContract, ATimerReportsWhenItStartsAndStops) {
    RecordingUser user;
    TForm* form = Create<TForm>(&Application());
    auto* timer = new TTimer(form);
    EXPECT_TRUE(user.Heard("running ")) << "a new timer runs at once";
    user.reports.clear();
    // Enabled is left alone: an interval of zero is enough to stop the timer.
    timer->Interval = 0u;
    EXPECT_TRUE(user.Heard("stopped ")) << "no interval, no ticks";
    form->Free();
}

// ---------------------------------------------------------------- refusals

// The window driver's policy: a person simply cannot do it; a beep, and the
// action ends silently.
class WindowLikeUser : public ScriptedUser {
public:
    // Marked noreturn, so it has to leave by an exception. That is also what keeps the refused
    // action from going on to change the control.
    [[noreturn]] void RefuseUserAction(const TControl&, const std::string&) override {
        Beep();
        rtl::Abort();
    }
};

TEST(RefusedUserAction, ScriptThrowsWhileAWindowDriverBeepsAndChangesNothing) {
    auto* form = Create<TF_Sample>(&Application());
    // ReadOnly holds back the user's typing, not the program: SetText on the next line still works
    // and gives the text that must survive.
    form->Edit1->ReadOnly = true;
    form->Edit1->SetText("fixo");
    {
        // Each driver lives in its own block, so the two policies are tried one after the other on
        // the same form, which stays shown in between.
        ScriptedUser script;
        form->Show();
        EXPECT_THROW(script.Type(*form->Edit1, "outro"), forms::EUserDriverError);
        // The refusal was expected, so it is taken off the script's list of failures.
        script.TakeFailures();
    }
    {
        WindowLikeUser window;
        window.Type(*form->Edit1, "outro");  // routed: the abort is silent
        EXPECT_EQ(form->Edit1->Text(), "fixo");
        EXPECT_EQ(window.Beeps(), 1);
        EXPECT_TRUE(window.Dialogs().empty());
    }
    form->Free();
}

// ---------------------------------------------------------------- re-entrancy

// A window driver's dialog runs an event loop of its own, whose idle turns
// reach the modal loop that asked the question.
class IdlingUser : public ScriptedUser {
public:
    TModalResult ShowDialog(const DialogRequest& request) override {
        // Gives the waiting modal loop a turn while the question is still unanswered. A loop that
        // tried to close again here would call OnCloseQuery a second time and raise the count to
        // 2.
        Application().Idle();
        return ScriptedUser::ShowDialog(request);
    }
};

TEST(ModalReentrancy, TheCloseQuestionIsAskedOnceWhileItsDialogRuns) {
    IdlingUser user;
    auto* form = Create<TF_Sample>(&Application());
    int perguntas = 0;
    form->OnCloseQuery = [&](TObject*, bool& can_close) {
        ++perguntas;
        can_close = MessageDlg("Fechar a amostra?", mtConfirmation, mbYesNo) == mrYes;
    };
    // The answer is prepared before ShowModal, as the question comes up from within it.
    user.AnswerDialog(mrYes, "Fechar a amostra?");
    user.OnModal("TF_Sample", ScriptedUser::CloseWith(mrOk));
    EXPECT_EQ(form->ShowModal(), mrOk);
    EXPECT_EQ(perguntas, 1);
    form->Free();
}

// ---------------------------------------------------------------- masks

TEST(EditMaskTyping, CharactersFillTheMaskAsAPersonTypesThem) {
    // What one mask makes of the typed characters. With "123x45" the x is refused with a beep and
    // 45 goes on in the next group, giving "123.45_.___-__". The middle part of the mask decides
    // about the literals in Text: 0 leaves them out ("12345"), 1 keeps them ("12/34"). The last
    // part is the blank shown for open positions, and ">" turns letters to upper case, so "ab-12"
    // reads "AB-12**".
    struct Case {
        const char* mask;
        const char* typed;
        const char* edit_text;
        const char* text;
        int beeps;
    } cases[] = {
        {"999.999.999-99;0;_", "12345678901", "123.456.789-01", "12345678901", 0},
        {"999.999.999-99;0;_", "123x45", "123.45_.___-__", "12345", 1},
        {"99/99;1;_", "12/34", "12/34", "12/34", 0},
        {">LL-0000;1;*", "ab-12", "AB-12**", "AB-12", 0},
        {"00000-000;0;_", "ç", "_____-___", "", 1},
    };
    for (const Case& c : cases) {
        // A new user for every case, so the beeps are counted from zero.
        ScriptedUser user;
        auto* form = Create<TF_Sample>(&Application());
        auto* edit = Make<TMaskEdit>(form, "MaskEdit1", form);
        edit->EditMask = c.mask;
        form->Show();
        user.Focus(*edit);
        user.TypeChars(c.typed);
        EXPECT_EQ(edit->EditText(), c.edit_text) << c.mask << " typed " << c.typed;
        EXPECT_EQ(edit->Text(), c.text) << c.mask << " typed " << c.typed;
        EXPECT_EQ(user.Beeps(), c.beeps) << c.mask << " typed " << c.typed;
        form->Free();
    }
}

TEST(EditMaskTyping, BackspaceAndDeleteEmptyPositionsAndKeepTheLiterals) {
    ScriptedUser user;
    auto* form = Create<TF_Sample>(&Application());
    auto* edit = Make<TMaskEdit>(form, "MaskEdit1", form);
    edit->EditMask = "99/99;1;_";
    form->Show();
    user.Focus(*edit);
    user.TypeChars("1234");
    // From "12/34", the two backspaces clear the 4 and then the 3; the slash stays where it is.
    user.PressKey(VK_BACK);
    user.PressKey(VK_BACK);
    EXPECT_EQ(edit->EditText(), "12/__");
    // Puts the cursor at the start with nothing selected, so Delete acts on the first position
    // alone. It leaves a blank there, and the 2 does not move up.
    edit->SelStart = 0;
    edit->SelLength = 0;
    user.PressKey(VK_DELETE);
    EXPECT_EQ(edit->EditText(), "_2/__");
    edit->SetText("0910");
    EXPECT_EQ(edit->EditText(), "09/10") << "text set in code fills the mask too";
    form->Free();
}

TEST(EditMaskTyping, DateEditTypedDigitByDigitIsReadWhenTheFocusLeaves) {
    ScriptedUser user;
    auto* form = Create<TF_Sample>(&Application());
    auto* date = Make<TDateEdit>(form, "DataEntrega", form);
    form->Show();
    user.Focus(*date);
    // Day, month, year: the eight digits read as 5 March 2026, and the mask supplies the slashes.
    user.TypeChars("05032026");
    EXPECT_EQ(date->EditText(), "05/03/2026");
    EXPECT_EQ(date->Date(), 0) << "read on leaving";
    user.Focus(*form->Edit1);
    EXPECT_EQ(date->Date(), rtl::EncodeDate(2026, 3, 5));

    // Half a date cannot be read: the error is shown and the focus stays.
    user.Focus(*date);
    user.TypeChars("3102");
    // Queued before the focus moves, because the error dialog opens during that call and needs its
    // answer then. Focus returns false when the edit keeps the focus.
    user.AnswerDialog(mrOk);
    EXPECT_FALSE(user.Focus(*form->Edit1));
    EXPECT_TRUE(date->Focused());
    EXPECT_EQ(user.LastDialog().kind, mtError);
    form->Free();
}

// ---------------------------------------------------------------- accelerators

TEST(Accelerators, AltWithTheMarkedLetterActsOnTheCaption) {
    ScriptedUser user;
    auto* form = Create<TF_Sample>(&Application());
    auto* label = Make<TLabel>(form, "L_Nome", form);
    label->SetCaption("&Nome do cliente");
    // A label cannot take the focus itself, so Alt+N has to pass it on to this control.
    label->FocusControl = form->Edit2;
    int clicks = 0;
    form->B_OK->SetCaption("Gra&var");
    // Cleared so that the accelerator's click does nothing beyond running OnClick, which does the
    // counting.
    form->B_OK->ModalResult = mrNone;
    form->B_OK->OnClick = [&](TObject*) { ++clicks; };
    form->Show();
    user.PressKey('V', {ssAlt});
    EXPECT_EQ(clicks, 1);
    user.PressKey('N', {ssAlt});
    EXPECT_TRUE(form->Edit2->Focused());
    form->B_OK->SetEnabled(false);
    user.PressKey('V', {ssAlt});
    EXPECT_EQ(clicks, 1) << "a disabled button takes no accelerator";
    EXPECT_EQ(AcceleratorOf("Mi&núsculas"), U'n');
    // The doubled ampersand is a literal one and marks nothing, so the search goes on to "&A". The
    // letter comes back in lower case, and stripping turns "&&" into a single "&".
    EXPECT_EQ(AcceleratorOf("P&&D &Ação"), U'a');
    EXPECT_EQ(StripAccelerator("P&&D &Ação"), "P&D Ação");
    form->Free();
}

}  // namespace
}  // namespace formstest
