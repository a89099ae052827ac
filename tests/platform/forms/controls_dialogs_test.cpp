// Control rules the screens rely on, and dialogs answered by the scripted
// user.
#include <gtest/gtest.h>

#include "platform/forms/testing/scripted_user.hpp"
#include "platform/rtl/exceptions.hpp"
#include "tests/platform/forms/sample_forms.hpp"

namespace formstest {
namespace {

using forms::testing::ScriptedUser;

// Each test gets a fresh TF_Sample that is already on screen. The scripted user is a member, so it
// exists before SetUp creates the form and is destroyed after TearDown has freed it.
class OnScreen : public ::testing::Test {
protected:
    void SetUp() override {
        form = Create<TF_Sample>(&Application());
        form->Show();
    }
    void TearDown() override { form->Free(); }
    template <class T>
    T* Add(const std::string& name) {
        // The first argument owns the control, the last one is the parent it sits on. Tests that
        // need a control on a tab sheet call Make directly and pass the sheet last.
        return Make<T>(form, name, form);
    }
    ScriptedUser user;
    TF_Sample* form = nullptr;
};

TEST_F(OnScreen, CheckBoxFiresOnClickOnlyWhenTheValueChanges) {
    auto* box = Add<TCheckBox>("CheckBox1");
    int clicks = 0;
    box->OnClick = [&](TObject*) { ++clicks; };
    // A new box is already unticked, so this assignment changes nothing and must stay silent.
    box->SetChecked(false);
    EXPECT_EQ(clicks, 0);
    box->SetChecked(true);
    EXPECT_EQ(clicks, 1);
    box->SetChecked(true);
    EXPECT_EQ(clicks, 1);
    // Tick takes the wanted state and is no toggle. The box was ticked by code above, so asking
    // for false is a real change and counts as the second click.
    user.Tick(*box, false);
    EXPECT_FALSE(box->Checked());
    EXPECT_EQ(clicks, 2);
    user.Tick(*box, false);  // already unticked: no click
    EXPECT_EQ(clicks, 2);
}

TEST_F(OnScreen, RadioButtonsOfOneParentExcludeEachOther) {
    auto* a = Add<TRadioButton>("check_enderecoprincipal");
    auto* b = Add<TRadioButton>("check_outro");
    a->SetChecked(true);
    // No group is set up: sharing the form as parent is enough to tie the two buttons, so ticking
    // b unticks a.
    user.Click(*b);
    EXPECT_FALSE(a->Checked());
    EXPECT_TRUE(b->Checked());
}

TEST_F(OnScreen, ComboDeletingAnItemKeepsTheSelectedItemSelected) {
    struct Case {
        int selected;
        int deleted;
        int expected_index;
        // Fields are selected, deleted, expected index, expected text. With C selected at 2,
        // deleting item 0 leaves B, C, D and C moves to index 1; deleting item 3 leaves it at 2.
        // Deleting the selected item itself ends with index -1 and an empty text.
        std::string expected_text;
    } cases[] = {{2, 0, 1, "C"}, {2, 3, 2, "C"}, {0, 2, 0, "A"}, {1, 1, -1, ""}};
    for (const auto& c : cases) {
        // The four combos live on the same form until TearDown, so both numbers go into the name
        // to keep it unique: Combo20, Combo23, Combo02, Combo11.
        auto* combo = Add<TComboBox>("Combo" + std::to_string(c.selected) + std::to_string(c.deleted));
        combo->Style = csDropDownList;
        combo->SetItems({"A", "B", "C", "D"});
        combo->SetItemIndex(c.selected);
        combo->DeleteItem(c.deleted);
        EXPECT_EQ(combo->ItemIndex(), c.expected_index) << c.selected << "/" << c.deleted;
        EXPECT_EQ(combo->Text(), c.expected_text) << c.selected << "/" << c.deleted;
    }
}

TEST_F(OnScreen, ComboPickByTheUserFiresChangeCodeDoesNot) {
    auto* combo = Add<TComboBox>("DBComboBox2");
    combo->SetItems({"IGUAL", "ENTRE", "NULO"});
    std::vector<std::string> seen;
    combo->OnChange = [&](TObject*) { seen.push_back("change " + combo->Text()); };
    // OnChange is already attached here. The list expected below has no "change IGUAL", which
    // proves that a selection made by code is silent.
    combo->SetItemIndex(0);
    user.Pick(*combo, "NULO");
    // Typing the full text of an item selects it: ENTRE ends up as index 1, with one change for
    // the whole word and not one per letter.
    user.Type(*combo, "ENTRE");
    EXPECT_EQ(seen, (std::vector<std::string>{"change NULO", "change ENTRE"}));
    EXPECT_EQ(combo->ItemIndex(), 1);
    EXPECT_THROW(user.Pick(*combo, "DENTRO"), EUserDriverError);
    // The driver records a failure as well as throwing it. Taking the list empties it, so the
    // failure provoked on purpose is not left behind.
    user.TakeFailures();
}

TEST_F(OnScreen, PageChangeEventsOnlyForTheUserAndTabVisibleIsNotVisible) {
    auto* pages = Add<TPageControl>("PageControl1");
    auto* geral = new TTabSheet(form);
    geral->SetName("Tab_Geral");
    geral->SetPageControl(pages);
    auto* exp = new TTabSheet(form);
    exp->SetName("Tab_Exp");
    exp->SetPageControl(pages);
    auto* inside = Make<TEdit>(form, "EditExp", exp);
    int changes = 0;
    pages->OnChange = [&](TObject*) { ++changes; };
    // The page set by code really changes, as the focus check on its edit shows, yet OnChange
    // stays at 0.
    pages->SetActivePage(exp);
    EXPECT_EQ(changes, 0);
    EXPECT_TRUE(inside->CanFocus());
    user.SelectPage(*pages, *geral);
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(inside->CanFocus());  // on a page not shown
    // OnChanging runs before the page moves, and clearing allow vetoes the move. The driver does
    // not treat a veto as an error: SelectPage returns and geral stays active.
    pages->OnChanging = [](TObject*, bool& allow) { allow = false; };
    user.SelectPage(*pages, *exp);
    EXPECT_EQ(pages->ActivePage(), geral);
    // TabVisible hides the tab without touching Visible. The veto above is still attached but did
    // not throw, so the exception below comes from the hidden tab.
    exp->TabVisible = false;
    EXPECT_TRUE(exp->Visible());
    EXPECT_THROW(user.SelectPage(*pages, *exp), EUserDriverError);
    user.TakeFailures();
}

// Clicking a tab focuses the page control first: the focused field's exit
// runs before the page changes, and an exit that refuses keeps the page.
TEST_F(OnScreen, ATabClickRunsTheFocusedFieldsExitFirst) {
    auto* pages = Add<TPageControl>("PageControl1");
    auto* geral = new TTabSheet(form);
    geral->SetName("Tab_Geral");
    geral->SetPageControl(pages);
    auto* outra = new TTabSheet(form);
    outra->SetName("Tab_Outra");
    outra->SetPageControl(pages);
    auto* campo = Make<TEdit>(form, "EditGeral", geral);
    pages->SetActivePage(geral);
    std::vector<std::string> seen;
    bool refuse = true;
    campo->OnExit = [&](TObject*) {
        seen.push_back("exit " + campo->Text());
        // Abort raises the silent exception, so the refusal opens no dialog and no answer has to
        // be queued for it.
        if (refuse) rtl::Abort();
    };
    pages->OnChange = [&](TObject*) { seen.push_back("change"); };
    user.Type(*campo, "x");
    user.SelectPage(*pages, *outra);
    EXPECT_EQ(pages->ActivePage(), geral) << "the refused exit keeps the page";
    EXPECT_EQ(form->ActiveControl(), campo);
    refuse = false;
    // The exit runs again on the second attempt because the first one never left the field. That
    // is why "exit x" stands twice before the single "change".
    user.SelectPage(*pages, *outra);
    EXPECT_EQ(pages->ActivePage(), outra);
    EXPECT_EQ(seen, (std::vector<std::string>{"exit x", "exit x", "change"}));
}

TEST_F(OnScreen, EditTypingHonoursCharCaseMaxLengthAndReadOnly) {
    form->Edit1->CharCase = ecUpperCase;
    form->Edit1->MaxLength = 4;
    // Five characters are typed and the limit of 4 drops the "!". The limit counts characters, not
    // bytes: AÇÃO takes six bytes in UTF-8 and still fits.
    user.Type(*form->Edit1, "ação!");
    EXPECT_EQ(form->Edit1->Text(), "AÇÃO");
    // Six lower-case characters pass untouched, so MaxLength is not applied to text set by code
    // either.
    form->Edit1->SetText("código");  // code is not converted
    EXPECT_EQ(form->Edit1->Text(), "código");
    form->Edit2->ReadOnly = true;
    // Typing into a read-only edit is reported as an error of the script. A test cannot go on
    // believing that its text arrived.
    EXPECT_THROW(user.Type(*form->Edit2, "x"), EUserDriverError);
    user.TakeFailures();
}

TEST_F(OnScreen, TimerRunsOnlyWhenTheDriverFiresIt) {
    auto* timer = new TTimer(form);
    timer->SetName("Timer1");
    timer->Interval = 45000;
    timer->Enabled = false;
    int ticks = 0;
    timer->OnTimer = [&](TObject*) { ++ticks; };
    // Nothing waits for the 45000 ms interval; a tick comes from FireTimer, which refuses a timer
    // that is not enabled.
    EXPECT_THROW(user.FireTimer(*timer), EUserDriverError);
    user.TakeFailures();
    timer->Enabled = true;
    user.FireTimer(*timer);
    EXPECT_EQ(ticks, 1);
}

TEST_F(OnScreen, RichEditKeepsTheColourOfEachLine) {
    auto* log = Add<TRichEdit>("Log");
    // SelAttributes colours lines added without a colour of their own; the second AddLine passes
    // one and overrides it. Text joins the lines with CR LF and puts none after the last.
    log->SelAttributes.Color = clRed;
    log->AddLine("erro");
    log->AddLine("ok", clGreen);
    ASSERT_EQ(log->ColoredLines().size(), 2u);
    EXPECT_EQ(log->ColoredLines()[0].color, clRed);
    EXPECT_EQ(log->ColoredLines()[1].color, clGreen);
    EXPECT_EQ(log->Text(), "erro\r\nok");
}

// ---------------------------------------------------------------- dialogs

TEST_F(OnScreen, DialogsAreAnsweredInOrderAndRecorded) {
    // Answers form a queue and each dialog takes the next one: mrYes goes to MessageDlg, mrOk to
    // ShowMessage, IDNO to MessageBox. They must be queued first, because the calls return with
    // the answer already given.
    user.AnswerDialog(mrYes).AnswerDialog(mrOk).AnswerDialog(IDNO);
    EXPECT_EQ(MessageDlg("Deseja excluir registro?", mtConfirmation, mbYesNo), mrYes);
    ShowMessage("Pronto");
    EXPECT_EQ(Application().MessageBox("Limite excedido", ".:: Advertência ::.", MB_YESNO | MB_ICONWARNING), IDNO);
    ASSERT_EQ(user.Dialogs().size(), 3u);
    const auto& d = user.Dialogs();
    EXPECT_EQ(d[0].kind, mtConfirmation);
    // MessageDlg gets no caption and derives it from the kind. MessageBox below brings its own
    // caption, and its kind is read from the MB_ICONWARNING flag.
    EXPECT_EQ(d[0].caption, "Confirmação");
    EXPECT_EQ(d[0].buttons, mbYesNo);
    EXPECT_EQ(d[1].text, "Pronto");
    EXPECT_EQ(d[1].buttons, TMsgDlgButtons{mbOK});
    EXPECT_EQ(d[2].kind, mtWarning);
    EXPECT_EQ(d[2].caption, ".:: Advertência ::.");
    EXPECT_EQ(d[2].answer, mrNo);
}

TEST_F(OnScreen, UnexpectedDialogFailsWithItsText) {
    // The message has to be inspected, so the exception is caught by hand. If nothing is thrown,
    // FAIL records the failure and returns from the test.
    try {
        MessageDlg("Este Cliente não é deste Representante!", mtWarning, TMsgDlgButtons{mbOK});
        FAIL();
    } catch (const EUserDriverError& e) {
        EXPECT_NE(std::string(e.what()).find("Este Cliente não é deste Representante!"), std::string::npos);
    }
    // This also empties the list, so the count of 2 at the end covers just the two dialogs that
    // follow.
    EXPECT_EQ(user.TakeFailures().size(), 1u);

    user.AnswerDialog(mrCancel);  // not one of its buttons
    EXPECT_THROW(MessageDlg("Só OK", mtInformation, TMsgDlgButtons{mbOK}), EUserDriverError);
    // The optional second argument is the text the dialog is expected to show. A different text is
    // a failure even though the button would have been valid.
    user.AnswerDialog(mrOk, "outro texto");
    EXPECT_THROW(ShowMessage("texto"), EUserDriverError);
    EXPECT_EQ(user.TakeFailures().size(), 2u);
}

TEST_F(OnScreen, DialogDeactivatesTheFormWhichIsActivatedAgain) {
    std::vector<std::string> seen;
    // Attached after Show, so the activation that came with showing the form is not in the list.
    form->OnActivate = [&](TObject*) { seen.push_back("activate"); };
    form->OnDeactivate = [&](TObject*) { seen.push_back("deactivate"); };
    user.AnswerDialog(mrOk);
    MessageDlg("Senha e usuário não combinam !", mtError, TMsgDlgButtons{mbOK});
    EXPECT_EQ(seen, (std::vector<std::string>{"deactivate", "activate"}));
    EXPECT_TRUE(form->Active());
}

TEST_F(OnScreen, SaveDialogAddsTheDefaultExtension) {
    auto* save = new TSaveDialog(form);
    save->Title = "Exportar";
    save->Filter = "Excel (*.xlsx)|*.xlsx";
    save->DefaultExt = "xlsx";
    // The first answer is a path, the second an empty optional that stands for a cancelled dialog
    // and makes Execute return false.
    user.AnswerFile("/tmp/pedidos").AnswerFile(std::nullopt);
    ASSERT_TRUE(save->Execute());
    // The name was given without an extension, so DefaultExt is appended together with the dot.
    EXPECT_EQ(save->FileName, "/tmp/pedidos.xlsx");
    EXPECT_FALSE(save->Execute());
    EXPECT_EQ(user.FileDialogs().at(0).request.title, "Exportar");
    EXPECT_EQ(user.FileDialogs().at(0).request.kind, FileDialogKind::Save);
}

TEST(Cursor, SaverRestoresTheCursor) {
    // The screen object is shared by the whole test program, so the starting cursor is set here
    // and not assumed.
    Screen().Cursor = crDefault;
    {
        // The saver works by scope: its constructor sets the hourglass, and leaving the block puts
        // the previous cursor back.
        TCursorSaver hourglass;
        EXPECT_EQ(Screen().Cursor, crHourGlass);
    }
    EXPECT_EQ(Screen().Cursor, crDefault);
    // Both folders end in a slash, so a file name can be appended directly.
    EXPECT_EQ(GetTempFolder().back(), '/');
    EXPECT_EQ(ExecutableFolder().back(), '/');
}

}  // namespace
}  // namespace formstest
