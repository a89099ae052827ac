#pragma once
// The scripted user of screen tests.
//
// A ScriptedUser installs itself as the application's driver for its
// lifetime. Tests act through it as a person would (type, leave, click, press
// keys, tick, pick), and tell it beforehand how to answer the dialogs and the
// modal forms that will come up. Every action goes through the event path of a
// running program: exceptions of the handlers reach HandleException, and an
// idle turn follows (posted work runs, a modal form with a result closes).
//
// Anything unscripted fails the test with a clear message: a dialog nobody
// expected (its text is named), a modal form without a script, a modal form
// still open when its script ends, an action on a hidden, disabled or
// covered control. Such a failure is thrown as forms::EUserDriverError (never
// routed to HandleException) and also recorded, so screen code that swallows
// it cannot hide it: the destructor reports it, and every scripted answer or
// modal script that was never used.
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/forms/application.hpp"
#include "platform/forms/dbctrls.hpp"
#include "platform/forms/driver.hpp"
#include "platform/forms/extctrls.hpp"
#include "platform/forms/form.hpp"
#include "platform/forms/menus.hpp"
#include "platform/forms/stdctrls.hpp"

namespace forms::testing {

struct DialogRecord {
    DialogSource source;
    TMsgDlgType kind;
    std::string caption;
    std::string text;
    TMsgDlgButtons buttons;
    TModalResult answer;
    std::string details{};  // the technical information behind the text
    std::string Describe() const;  // "[warning] Aviso: text (OK)"
};

struct FileDialogRecord {
    FileDialogRequest request;
    std::optional<std::string> answer;
};

class ScriptedUser : public UserDriver {
public:
    ScriptedUser();
    ~ScriptedUser() override;
    ScriptedUser(const ScriptedUser&) = delete;
    ScriptedUser& operator=(const ScriptedUser&) = delete;

    // ---- dialogs, answered in order ----
    // The next dialog is answered with this button. When expected_text is
    // given the dialog's text must contain it.
    ScriptedUser& AnswerDialog(TModalResult answer, const std::string& expected_text = "");
    // Every dialog shown so far, in order.
    const std::vector<DialogRecord>& Dialogs() const { return dialogs_; }
    const DialogRecord& LastDialog() const;

    // ---- file and print dialogs, answered in order ----
    ScriptedUser& AnswerFile(std::optional<std::string> path);
    ScriptedUser& AnswerPrintDialog(bool ok);
    const std::vector<FileDialogRecord>& FileDialogs() const { return file_dialogs_; }
    int Beeps() const { return beeps_; }

    // ---- modal forms ----
    using Script = std::function<void(TForm&)>;
    // The next modal showing of a form of this class runs script: a series
    // of actions that must end with the form closed. Scripts of one class are
    // used in the order given; times > 1 repeats a script.
    ScriptedUser& OnModal(const std::string& class_name, Script script, int times = 1);
    template <class T>
    ScriptedUser& OnModal(std::function<void(T&)> script, int times = 1) {
        return OnModal(
            T::StaticClassName,
            [script](TForm& form) {
                T* typed = dynamic_cast<T*>(&form);
                if (!typed) throw EUserDriverError("modal form is not a " + std::string(T::StaticClassName));
                script(*typed);
            },
            times);
    }
    // A script that only closes the form with this modal result (the answer
    // of a nested modal form).
    static Script CloseWith(TModalResult result);
    // Class names of the modal forms run so far, in order.
    const std::vector<std::string>& ModalForms() const { return modal_forms_; }

    // ---- actions ----
    // Moves the focus to control; true when it arrived (an exit that refuses
    // keeps it where it was).
    bool Focus(TControl& control);
    // Clicks: the focus moves first for a control that can hold it (the
    // click is lost when the focus cannot arrive); a speed button does not
    // take the focus. A check box toggles, a radio button checks.
    void Click(TControl& control);
    void DoubleClick(TControl& control);
    // Focuses control and replaces its text as typed (OnChange runs).
    void Type(TControl& control, const std::string& text);
    // Tab away from the focused control of the active form.
    void Leave();
    // Type, then leave: enter, change, exit.
    void Fill(TControl& control, const std::string& text);
    // A key on the active form's focused control (the whole key pipeline).
    void PressKey(Word key, TShiftState shift = {});
    // Focuses control, then presses the key.
    void PressKey(TControl& control, Word key, TShiftState shift = {});
    // Characters typed one by one through OnKeyPress into the focused control.
    void TypeChars(const std::string& text);
    // Puts a check box into this state with a click (nothing when it is).
    void Tick(TCheckBox& box, bool checked = true);
    void Pick(TComboBox& combo, const std::string& item);
    void Pick(TComboBox& combo, int index);
    void Pick(TRadioGroup& group, int index);
    void Pick(TDateTimePicker& picker, rtl::TDateTime value);
    void SelectPage(TPageControl& pages, TTabSheet& page);
    // Data-aware: pick the lookup row showing text; click a grid cell (record
    // from 1, column from 0; Ctrl adds to a multi-select); click a column
    // title; focus a cell and type into it; press a navigator button; choose
    // a control grid's record.
    void Pick(TDBLookupComboBox& combo, const std::string& text);
    void ClickCell(TDBGrid& grid, int recno, int column, TShiftState shift = {});
    void ClickTitle(TDBGrid& grid, int column);
    void TypeCell(TDBGrid& grid, int recno, int column, const std::string& text);
    void ClickButton(TDBNavigator& navigator, TNavigateBtn button);
    void SelectRow(TDBCtrlGrid& grid, int recno);
    void ClickMenu(TMenuItem& item);
    void FireTimer(TTimer& timer);
    // The close button of the window's title bar.
    void CloseForm(TForm& form);
    // Any other user-side step, run on the routed path with an idle turn.
    void Do(TObject* sender, const std::function<void()>& step);

    // ---- failures ----
    // Failures recorded so far (also thrown); taking them stops the
    // destructor from reporting them.
    std::vector<std::string> TakeFailures();

    // ---- driver ----
    void RunModal(TForm& form) override;
    TModalResult ShowDialog(const DialogRequest& request) override;
    std::optional<std::string> ChooseFile(const FileDialogRequest& request) override;
    bool ExecutePrintDialog(PrintDialogRequest& request) override;
    void Beep() override { ++beeps_; }

private:
    struct DialogAnswer {
        TModalResult answer;
        std::string expected_text;
    };
    struct ModalScript {
        std::string class_name;
        Script script;
    };

    [[noreturn]] void Fail(const std::string& message);
    // The control must be on screen, enabled, on a form the user can reach;
    // returns that form (made active).
    TForm& Reach(TControl& control, const char* action);
    void Routed(TObject* sender, const std::function<void()>& step);
    static std::string Describe(const TControl& control);

    UserDriver* previous_ = nullptr;
    std::deque<DialogAnswer> dialog_answers_;
    std::deque<std::optional<std::string>> file_answers_;
    std::deque<bool> print_answers_;
    std::deque<ModalScript> modal_scripts_;
    std::vector<DialogRecord> dialogs_;
    std::vector<FileDialogRecord> file_dialogs_;
    std::vector<std::string> modal_forms_;
    std::vector<std::string> failures_;
    int beeps_ = 0;
};

}  // namespace forms::testing
