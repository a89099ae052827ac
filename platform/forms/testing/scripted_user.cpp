/*
 * Drives forms in tests from two sides that share a set of queues. Test code first queues answers
 * and scripts, then calls actions, which run a user step and give the application an idle turn.
 * While such a step runs, the driver side can be entered: it takes the next queued answer or runs
 * a modal form's script, whose own actions nest inside the outer one. Answers must therefore be
 * queued before the action that needs them, as an empty queue is a failure. Both sides report
 * through Fail, and the destructor turns what is left over into test failures.
 */
#include "platform/forms/testing/scripted_user.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/rtl/strutils.hpp"
#include "platform/rtl/utf8.hpp"

namespace forms::testing {

std::string DialogRecord::Describe() const {
    // Starts from a string of its own: "[" + a temporary trips GCC 12's -O3 -Wrestrict.
    std::string out = "[";
    out += MsgDlgTypeName(kind);
    return out + "] " + caption + ": \"" + text + "\" (" + ButtonsText(buttons) + ")";
}

// The driver that was replaced is kept for the destructor to put back, so instances that overlap
// must be destroyed in reverse order of creation.
ScriptedUser::ScriptedUser() { previous_ = Application().SetDriver(this); }

ScriptedUser::~ScriptedUser() {
    Application().SetDriver(previous_);
    // ADD_FAILURE marks the test as failed without leaving the function, so all the leftovers
    // below are reported and not just the first.
    for (const auto& failure : failures_) ADD_FAILURE() << "scripted user: " << failure;
    for (const auto& answer : dialog_answers_)
        ADD_FAILURE() << "scripted user: a dialog answer (" << ModalResultName(answer.answer)
                      << (answer.expected_text.empty() ? "" : ", text \"" + answer.expected_text + "\"")
                      << ") was never used";
    for (const auto& script : modal_scripts_)
        ADD_FAILURE() << "scripted user: the modal form " << script.class_name << " was scripted but never shown";
    if (!file_answers_.empty()) ADD_FAILURE() << "scripted user: " << file_answers_.size() << " file answer(s) never used";
    if (!print_answers_.empty())
        ADD_FAILURE() << "scripted user: " << print_answers_.size() << " print dialog answer(s) never used";
}

// Records before it throws, so the message survives when code further up catches the exception. It
// does not return, and callers rely on that: they use a pointer or a queue's front right after the
// check, with no else branch.
void ScriptedUser::Fail(const std::string& message) {
    failures_.push_back(message);
    throw EUserDriverError(message);
}

std::vector<std::string> ScriptedUser::TakeFailures() {
    std::vector<std::string> taken;
    taken.swap(failures_);
    return taken;
}

std::string ScriptedUser::Describe(const TControl& control) {
    std::string text = control.Name().empty() ? control.ClassName() : control.Name();
    // A control "Save" on a form of class TMain reads "TMain.Save". The comparison keeps a form
    // that is its own parent form from being prefixed with itself.
    if (TForm* form = control.ParentForm(); form && form != &control) text = form->ClassName() + "." + text;
    return text;
}

// ---------------------------------------------------------------- scripting

ScriptedUser& ScriptedUser::AnswerDialog(TModalResult answer, const std::string& expected_text) {
    dialog_answers_.push_back(DialogAnswer{answer, expected_text});
    return *this;
}

const DialogRecord& ScriptedUser::LastDialog() const {
    // Thrown directly and not through Fail, so asking too early is not recorded in failures_. The
    // reference returned below points into a vector and is valid only until the next dialog is
    // recorded.
    if (dialogs_.empty()) throw EUserDriverError("no dialog has been shown");
    return dialogs_.back();
}

ScriptedUser& ScriptedUser::AnswerFile(std::optional<std::string> path) {
    // An empty optional is an answer too: ChooseFile returns it as it is, which differs from
    // having no answer queued.
    file_answers_.push_back(std::move(path));
    return *this;
}

ScriptedUser& ScriptedUser::AnswerPrintDialog(bool ok) {
    print_answers_.push_back(ok);
    return *this;
}

ScriptedUser& ScriptedUser::OnModal(const std::string& class_name, Script script, int times) {
    // Queues one entry for each showing, so a count of zero or less queues nothing.
    for (int i = 0; i < times; ++i) modal_scripts_.push_back(ModalScript{class_name, script});
    return *this;
}

ScriptedUser::Script ScriptedUser::CloseWith(TModalResult result) {
    // The result is captured by value because the script runs long after this call has returned.
    return [result](TForm& form) {
        form.SetModalResult(result);
        Application().Idle();
    };
}

// ---------------------------------------------------------------- driver side

void ScriptedUser::RunModal(TForm& form) {
    // Noted before anything can fail or close the form, so ModalForms also lists forms that had no
    // script.
    modal_forms_.push_back(form.ClassName());
    Application().Idle();
    // Work posted earlier may have ended the loop during that idle turn. The form then needs no
    // script, and none is used up.
    if (form.ModalLoopDone()) return;
    // Takes the first entry for this class and not the front of the queue. With scripts queued for
    // A and then B, showing B first uses the second entry and leaves A's waiting.
    auto it = std::find_if(modal_scripts_.begin(), modal_scripts_.end(),
                           [&](const ModalScript& s) { return SameClassName(s.class_name, form.ClassName()); });
    if (it == modal_scripts_.end())
        Fail("unscripted modal form " + form.ClassName() + " \"" + form.Caption() + "\"");
    // The script is copied and its entry erased before it runs: it may show another modal form,
    // which re-enters this method and changes the deque, leaving the iterator invalid.
    Script script = it->script;
    modal_scripts_.erase(it);
    script(form);
    // Gives a result set by the script's last step the chance to close the form before the check.
    Application().Idle();
    if (!form.ModalLoopDone())
        Fail("the modal form " + form.ClassName() + " \"" + form.Caption() +
             "\" is still open and its script has nothing more to do (modal result " +
             ModalResultName(form.ModalResult()) + ")");
}

TModalResult ScriptedUser::ShowDialog(const DialogRequest& request) {
    DialogRecord record{request.source, request.kind, request.caption, request.text, request.buttons, mrNone,
                        request.details};
    if (dialog_answers_.empty()) {
        // Kept with the answer mrNone, so Dialogs() also shows the dialog that nobody expected.
        dialogs_.push_back(record);
        Fail("unexpected dialog " + record.Describe());
    }
    DialogAnswer answer = dialog_answers_.front();
    // The answer is used up before the checks below, so one that does not fit is reported once, as
    // a mismatch, and not again as unused.
    dialog_answers_.pop_front();
    record.answer = answer.answer;
    dialogs_.push_back(record);
    // An empty expected text turns this check off. Otherwise it is a case-sensitive substring
    // search of the text alone; caption and details are not searched.
    if (!answer.expected_text.empty() && request.text.find(answer.expected_text) == std::string::npos)
        Fail("dialog " + record.Describe() + " does not contain the expected text \"" + answer.expected_text + "\"");
    bool offered = false;
    // Accepts the answer only if a button in the request yields it: mrYes fails on a dialog with
    // OK and Cancel. Help is left out because it maps to mrNone, which would otherwise pass as an
    // answer.
    for (TMsgDlgBtn b : {mbYes, mbNo, mbOK, mbCancel, mbAbort, mbRetry, mbIgnore, mbAll, mbNoToAll, mbYesToAll})
        if (request.buttons.contains(b) && ModalResultOf(b) == answer.answer) offered = true;
    if (!offered)
        Fail("dialog " + record.Describe() + " offers no button for the answer " + ModalResultName(answer.answer));
    return answer.answer;
}

std::optional<std::string> ScriptedUser::ChooseFile(const FileDialogRequest& request) {
    if (file_answers_.empty()) {
        file_dialogs_.push_back(FileDialogRecord{request, std::nullopt});
        Fail("unexpected file dialog \"" + request.title + "\"");
    }
    auto answer = file_answers_.front();
    file_answers_.pop_front();
    file_dialogs_.push_back(FileDialogRecord{request, answer});
    return answer;
}

bool ScriptedUser::ExecutePrintDialog(PrintDialogRequest& request) {
    // Print dialogs leave no record, so the kind serves only to word the failure, and the request
    // goes back unchanged.
    if (print_answers_.empty())
        Fail(request.kind == PrintDialogKind::Print ? "unexpected print dialog" : "unexpected printer set-up dialog");
    bool ok = print_answers_.front();
    print_answers_.pop_front();
    return ok;
}

// ---------------------------------------------------------------- actions

void ScriptedUser::Routed(TObject* sender, const std::function<void()>& step) {
    Application().Dispatch(sender, step);
    Application().Idle();
}

void ScriptedUser::Do(TObject* sender, const std::function<void()>& step) { Routed(sender, step); }

TForm& ScriptedUser::Reach(TControl& control, const char* action) {
    TForm* form = control.ParentForm();
    if (!form) Fail(std::string("cannot ") + action + " " + Describe(control) + ": it is on no form");
    if (!form->Visible()) Fail(std::string("cannot ") + action + " " + Describe(control) + ": its form is not shown");
    if (!control.Showing())
        Fail(std::string("cannot ") + action + " " + Describe(control) + ": it is hidden or disabled");
    const auto& modal = Application().ModalStack();
    if (!modal.empty() && modal.back() != form) {
        // Forms shown after the innermost modal one are above it.
        const auto& visible = Screen().VisibleForms();
        // Compares positions in the visible list, where later means higher. With Main, Dialog,
        // Palette and Dialog modal, Main (0 < 1) is covered while Palette (2) can be reached. A
        // modal form that is not in the list gives end() and so covers each form that is.
        auto modal_pos = std::find(visible.begin(), visible.end(), modal.back());
        auto form_pos = std::find(visible.begin(), visible.end(), form);
        if (form_pos < modal_pos)
            Fail(std::string("cannot ") + action + " " + Describe(control) + ": the modal form " +
                 modal.back()->ClassName() + " covers it");
    }
    // Comes after all the checks, so a refused action leaves the active form as it was.
    if (!form->Active()) form->Activate();
    return *form;
}

bool ScriptedUser::Focus(TControl& control) {
    TForm& form = Reach(control, "focus");
    if (!control.CanFocus()) Fail("cannot focus " + Describe(control) + ": it does not take the focus");
    // Stays false if the focus change throws inside Dispatch. The active control is compared again
    // after the idle turn because handlers or posted work may have moved the focus on.
    bool arrived = false;
    Application().Dispatch(&control, [&] { arrived = form.FocusControl(&control); });
    Application().Idle();
    return arrived && form.ActiveControl() == &control;
}

void ScriptedUser::Click(TControl& control) {
    TForm& form = Reach(control, "click");
    // A form itself and controls without a window skip the focus step and are clicked directly.
    if (&control != &form && control.IsWindowed()) {
        bool arrived = false;
        Application().Dispatch(&control, [&] { arrived = form.FocusControl(&control); });
        if (!arrived || form.ActiveControl() != &control) {
            // Work posted by the handlers still gets its turn, although no click follows.
            Application().Idle();
            return;  // the focused control kept the focus: the click is lost
        }
    }
    Routed(&control, [&] { control.UserClick(); });
}

void ScriptedUser::DoubleClick(TControl& control) {
    Click(control);
    // The first click may have hidden or disabled the control; the second half is then dropped
    // without a failure.
    if (control.Showing()) Routed(&control, [&] { control.DblClick(); });
}

void ScriptedUser::Type(TControl& control, const std::string& text) {
    // A control that already has the focus is not focused again. Unlike in Click, a refused focus
    // is a failure here, and the message names the control that kept it.
    if (!control.Focused() && !Focus(control)) {
        TControl* kept = control.ParentForm() ? control.ParentForm()->ActiveControl() : nullptr;
        Fail("cannot type into " + Describe(control) + ": the focus stayed on " +
             (kept ? Describe(*kept) : std::string("the form")));
    }
    Routed(&control, [&] { control.UserType(text); });
}

void ScriptedUser::Leave() {
    TForm* form = Screen().ActiveForm();
    if (!form) Fail("cannot leave: no form is active");
    form->UserKey(VK_TAB, {}, 0);
    Application().Idle();
}

void ScriptedUser::Fill(TControl& control, const std::string& text) {
    Type(control, text);
    // A change handler may have moved the focus already; a Tab would then leave some other
    // control.
    if (control.Focused()) Leave();
}

void ScriptedUser::PressKey(Word key, TShiftState shift) {
    TForm* form = Screen().ActiveForm();
    if (!form) Fail("cannot press " + ShortCutToText(ShortCut(key, shift)) + ": no form is active");
    // Stricter than Reach: while a modal form is up, the active form must be that very one, even
    // if another was shown above it.
    if (!Application().ModalStack().empty() && Application().ModalStack().back() != form)
        Fail("cannot press a key on " + form->ClassName() + ": the modal form " +
             Application().ModalStack().back()->ClassName() + " covers it");
    form->UserKey(key, shift, 0);
    Application().Idle();
}

void ScriptedUser::PressKey(TControl& control, Word key, TShiftState shift) {
    // Without this failure the key would go to whichever control kept the focus.
    if (!control.Focused() && !Focus(control))
        Fail("cannot press a key in " + Describe(control) + ": the focus did not arrive");
    PressKey(key, shift);
}

void ScriptedUser::TypeChars(const std::string& text) {
    TForm* form = Screen().ActiveForm();
    if (!form) Fail("cannot type: no form is active");
    // Decoding first makes a character of several bytes one key press, and posted work runs
    // between characters.
    for (char32_t ch : rtl::utf8::decode(text)) {
        form->UserPressChar(ch);
        Application().Idle();
    }
}

void ScriptedUser::Tick(TCheckBox& box, bool checked) {
    // Checked even when no click is needed, so a hidden or disabled box fails whatever its state.
    Reach(box, "tick");
    if (box.Checked() != checked) Click(box);
}

void ScriptedUser::Pick(TComboBox& combo, const std::string& item) {
    int index = combo.IndexOf(item);
    if (index < 0) Fail("cannot pick \"" + item + "\" in " + Describe(combo) + ": no such item");
    Pick(combo, index);
}

void ScriptedUser::Pick(TComboBox& combo, int index) {
    // A refused focus ends the pick quietly, as in Click, and the test sees an unchanged
    // selection. The other Pick methods and ClickCell do the same.
    if (!combo.Focused() && !Focus(combo)) return;
    Routed(&combo, [&] { combo.UserPick(index); });
}

void ScriptedUser::Pick(TRadioGroup& group, int index) {
    if (!group.Focused() && !Focus(group)) return;
    Routed(&group, [&] { group.UserPick(index); });
}

void ScriptedUser::Pick(TDateTimePicker& picker, rtl::TDateTime value) {
    if (!picker.Focused() && !Focus(picker)) return;
    Routed(&picker, [&] { picker.UserPick(value); });
}

void ScriptedUser::SelectPage(TPageControl& pages, TTabSheet& page) {
    // Needed on its own because Focus, which also checks this, is skipped when the page control
    // has the focus or cannot take it.
    Reach(pages, "select a page of");
    // Clicking a tab focuses the page control first: the focused field's
    // exit runs, and one that refuses keeps the focus and loses the click.
    if (pages.CanFocus() && !pages.Focused() && !Focus(pages)) return;
    Routed(&pages, [&] { pages.UserSelectPage(&page); });
}

void ScriptedUser::Pick(TDBLookupComboBox& combo, const std::string& text) {
    if (!combo.Focused() && !Focus(combo)) return;
    Routed(&combo, [&] { combo.UserPickText(text); });
}

void ScriptedUser::ClickCell(TDBGrid& grid, int recno, int column, TShiftState shift) {
    if (!grid.Focused() && !Focus(grid)) return;
    Routed(&grid, [&] { grid.UserClickCell(recno, column, shift); });
}

void ScriptedUser::ClickTitle(TDBGrid& grid, int column) {
    Reach(grid, "click a title of");
    Routed(&grid, [&] { grid.UserTitleClick(column); });
}

void ScriptedUser::TypeCell(TDBGrid& grid, int recno, int column, const std::string& text) {
    ClickCell(grid, recno, column);
    // ClickCell returns quietly when the focus is refused, so this check keeps the text from being
    // typed after a lost click.
    if (!grid.Focused()) Fail("cannot type into " + Describe(grid) + ": the focus did not arrive");
    Routed(&grid, [&] { grid.UserTypeCell(text); });
}

void ScriptedUser::ClickButton(TDBNavigator& navigator, TNavigateBtn button) {
    Reach(navigator, "click");
    Routed(&navigator, [&] { navigator.UserClickButton(button); });
}

void ScriptedUser::SelectRow(TDBCtrlGrid& grid, int recno) {
    Reach(grid, "choose a row of");
    Routed(&grid, [&] { grid.UserSelectRow(recno); });
}

void ScriptedUser::ClickMenu(TMenuItem& item) {
    // There is no Reach for a menu item; its own two flags are what is checked.
    if (!item.Enabled || !item.Visible) Fail("cannot click the menu item " + item.Name() + ": disabled or hidden");
    Routed(&item, [&] { item.Click(); });
}

void ScriptedUser::FireTimer(TTimer& timer) {
    if (!timer.Enabled) Fail("cannot fire the timer " + timer.Name() + ": it is disabled");
    // Ticks at once whatever the interval, so the test decides when time passes.
    Routed(&timer, [&] { timer.Tick(); });
}

void ScriptedUser::CloseForm(TForm& form) {
    if (!form.Visible()) Fail("cannot close " + form.ClassName() + ": it is not shown");
    Routed(&form, [&] { form.Close(); });
}

}  // namespace forms::testing
