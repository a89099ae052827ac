#pragma once
// The user, as the kit sees it. Everything a person does or answers reaches
// the kit through this interface: running a modal form until it closes,
// answering a message dialog, picking a file, confirming a print. The kit
// ships a scripted driver for tests (forms/testing); the window driver
// (platform/forms_qt) draws the screens and hears every change through the
// observer reports (observer.hpp), so no screen knows which user it has.
#include <optional>
#include <stdexcept>
#include <string>

#include "platform/forms/observer.hpp"
#include "platform/forms/types.hpp"

namespace forms {

class TControl;
class TForm;

// A failure of the driver itself (a test script that ran out, a dialog nobody
// expected). It is never routed to HandleException: it always reaches the
// test, whatever the screen code catches on the way.
class EUserDriverError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

enum class DialogSource { MessageDlg, ShowMessage, MessageBox, Exception };

struct DialogRequest {
    DialogSource source = DialogSource::MessageDlg;
    TMsgDlgType kind = mtCustom;
    std::string caption;
    std::string text;
    TMsgDlgButtons buttons{mbOK};
    // Technical information behind the text (the server's or the driver's
    // own words): shown only on request, never as the message.
    std::string details;
};

enum class FileDialogKind { Open, Save };

struct FileDialogRequest {
    FileDialogKind kind = FileDialogKind::Open;
    std::string title;
    std::string filter;       // "Excel (*.xls)|*.xls|Todos (*.*)|*.*"
    std::string default_ext;  // without the dot
    std::string initial_dir;
    std::string file_name;    // proposed name
};

enum class PrintDialogKind { PrinterSetup, Print };

struct PrintDialogRequest {
    PrintDialogKind kind = PrintDialogKind::Print;
    int copies = 1;
    int from_page = 0;
    int to_page = 0;
};

class UserDriver : public KitObserver {
public:
    ~UserDriver() override = default;
    // Runs the modal loop of a form that ShowModal has just shown and
    // activated: dispatch the user's actions until form.ModalLoopDone().
    // Between actions the driver calls TApplication::Idle(), which processes
    // posted work and ends the loop when a close is accepted.
    virtual void RunModal(TForm& form) = 0;
    // A message dialog; returns the chosen button as a modal result.
    virtual TModalResult ShowDialog(const DialogRequest& request) = 0;
    // An open or save dialog; nullopt when the user cancels.
    virtual std::optional<std::string> ChooseFile(const FileDialogRequest& request) = 0;
    // Printer set-up or print dialog; false when cancelled.
    virtual bool ExecutePrintDialog(PrintDialogRequest& request) = 0;
    virtual void Beep() {}
    // A form became visible without a modal loop (Show).
    virtual void FormShown(TForm& /*form*/) {}
    // Screen code in the middle of long work lets its windows catch up
    // (TApplication::ProcessMessages): a window driver mirrors and repaints
    // them now. It takes no input of the person and fires no timer: no
    // click, key or timer handler runs inside that work.
    virtual void RepaintWindows() {}
    // The user tried something the control does not allow (typing into a
    // read-only field, picking a missing item). A script made a mistake:
    // the default throws EUserDriverError. A window driver beeps and throws
    // a silent abort instead, since a person simply could not do it.
    [[noreturn]] virtual void RefuseUserAction(const TControl& control, const std::string& why);
};

// The driver in use when none is installed: every request fails clearly.
class NoUserDriver : public UserDriver {
public:
    void RunModal(TForm& form) override;
    TModalResult ShowDialog(const DialogRequest& request) override;
    std::optional<std::string> ChooseFile(const FileDialogRequest& request) override;
    bool ExecutePrintDialog(PrintDialogRequest& request) override;
};

}  // namespace forms
