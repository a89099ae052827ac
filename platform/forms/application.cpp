/*
 * Stands between user code and the user driver: handlers and posted work run through Dispatch,
 * whose failures go to HandleException and, unless silenced or taken by OnException, end in an
 * error dialog. Running modal forms are kept on a stack that Idle uses, and shown forms in a list
 * that decides which one is active. Until a driver is set, a built-in one answers modal runs and
 * dialogs with EUserDriverError, which HandleException rethrows to the caller.
 */
#include "platform/forms/application.hpp"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "platform/data/errors.hpp"
#include "platform/forms/dialogs.hpp"
#include "platform/forms/form.hpp"
#include "platform/rtl/exceptions.hpp"

namespace forms {

TApplication::TApplication() : TComponent(nullptr), driver_(&no_driver_) {}

TApplication::~TApplication() = default;

UserDriver* TApplication::SetDriver(UserDriver* driver) {
    // The built-in driver is reported as null, so handing the result back to SetDriver restores
    // either state.
    UserDriver* previous = driver_ == &no_driver_ ? nullptr : driver_;
    driver_ = driver ? driver : &no_driver_;
    return previous;
}

void TApplication::HandleException(TObject* sender, std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const EUserDriverError&) {
        // Showing it would need the very driver that failed.
        throw;
    } catch (const rtl::EAbort&) {
        return;
    } catch (const std::exception& e) {
        // Asked before OnException, so a repeat of a told loss reaches neither the handler nor the
        // dialog.
        if (!FirstTellingOf(e)) return;
        if (!OnException) {
            ShowException(e);
            return;
        }
        try {
            OnException(sender, e);
        } catch (const EUserDriverError&) {
            throw;
        } catch (const rtl::EAbort&) {
        } catch (const std::exception& inner) {
            // The handler itself failed: show that failure plainly rather
            // than letting it escape the event boundary (a loss it ran into
            // is told by this, once).
            if (FirstTellingOf(inner)) ShowException(inner);
        }
    } catch (...) {
        ShowException(std::runtime_error("Unknown exception"));
    }
}

// Asking also records the loss, so a second call for the same nonzero loss answers false. Errors
// without a lost connection, or with loss id 0, are told every time.
bool TApplication::FirstTellingOf(const std::exception& e) {
    const data::EDBEngineError* lost = data::LostConnectionError(e);
    return lost == nullptr || lost->LossId() == 0 || told_losses_.insert(lost->LossId()).second;
}

void TApplication::ShowException(const std::exception& e) {
    std::string text = e.what();
    // Adds a full stop unless the last character sorts at or below '.': "Falha" gets one, "Falha!"
    // does not. The cast keeps UTF-8 bytes above 127 from counting as negative.
    if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') text += '.';
    DialogRequest request;
    request.source = DialogSource::Exception;
    request.kind = mtError;
    request.caption = Title;
    request.text = text;
    // The server's and the driver's own words are for whoever looks into it.
    if (data::LostConnectionError(e)) {
        request.text = data::kConnectionLostUserMessage;
        request.details = e.what();
    } else if (data::PermissionDenied(e)) {
        request.text = data::kPermissionDeniedUserMessage;
        request.details = e.what();
    }
    request.buttons = TMsgDlgButtons{mbOK};
    RunUserDialog(request);
}

bool TApplication::Dispatch(TObject* sender, const std::function<void()>& fn) {
    try {
        fn();
        return true;
    } catch (...) {
        HandleException(sender, std::current_exception());
        return false;
    }
}

void TApplication::Post(std::function<void()> work) { posted_.push_back(std::move(work)); }

void TApplication::RunPosted() {
    // Each batch is swapped out first, so work may post more without disturbing the loop over it;
    // the new work runs in the next round. Work that posts itself again every time keeps this from
    // returning.
    while (!posted_.empty()) {
        std::vector<std::function<void()>> batch;
        batch.swap(posted_);
        for (auto& work : batch) Dispatch(this, work);
    }
}

void TApplication::ProcessMessages() {
    RunPosted();
    driver_->RepaintWindows();
}

// The driver's own loop is turning: its windows repaint anyway.
void TApplication::Idle() {
    RunPosted();
    // Comes after the posted work, so a modal result set by it is seen in this same turn.
    if (!modal_stack_.empty()) modal_stack_.back()->ModalLoopDone();
}

int TApplication::MessageBox(const std::string& text, const std::string& caption, int flags) {
    DialogRequest request;
    request.source = DialogSource::MessageBox;
    request.caption = caption;
    request.text = text;
    // Icon and buttons lie in separate groups of bits; an unlisted icon gives a custom dialog, an
    // unlisted button set a lone OK.
    switch (flags & 0xF0) {
        case MB_ICONSTOP: request.kind = mtError; break;
        case MB_ICONQUESTION: request.kind = mtConfirmation; break;
        case MB_ICONWARNING: request.kind = mtWarning; break;
        case MB_ICONINFORMATION: request.kind = mtInformation; break;
        default: request.kind = mtCustom; break;
    }
    switch (flags & 0x0F) {
        case MB_OKCANCEL: request.buttons = mbOKCancel; break;
        case MB_ABORTRETRYIGNORE: request.buttons = mbAbortRetryIgnore; break;
        case MB_YESNOCANCEL: request.buttons = mbYesNoCancel; break;
        case MB_YESNO: request.buttons = mbYesNo; break;
        case MB_RETRYCANCEL: request.buttons = TMsgDlgButtons{mbRetry, mbCancel}; break;
        default: request.buttons = TMsgDlgButtons{mbOK}; break;
    }
    return RunUserDialog(request);
}

void TApplication::PopModal(TForm* form) {
    // Looks the form up rather than popping the end, so loops may finish out of order and an
    // absent form is ignored.
    auto it = std::find(modal_stack_.begin(), modal_stack_.end(), form);
    if (it != modal_stack_.end()) modal_stack_.erase(it);
}

// Each library holds its own: the kit is linked statically with hidden
// symbols, so these are never shared between two libraries of one process.
TApplication& Application() {
    static TApplication* application = new TApplication();  // lives until unload
    return *application;
}

TScreen& Screen() {
    static TScreen screen;
    return screen;
}

TClipboard& Clipboard() {
    static TClipboard clipboard;
    return clipboard;
}

void Beep() { Application().Driver().Beep(); }

TForm* TScreen::ActiveForm() const {
    // Newest first; when no visible form says it is active, the last shown one stands in.
    for (auto it = visible_.rbegin(); it != visible_.rend(); ++it)
        if ((*it)->Active()) return *it;
    return visible_.empty() ? nullptr : visible_.back();
}

TControl* TScreen::ActiveControl() const {
    TForm* form = ActiveForm();
    return form ? form->ActiveControl() : nullptr;
}

void TScreen::FormShown(TForm* form) {
    // Removing first moves a form shown again to the end and keeps it from being listed twice.
    visible_.erase(std::remove(visible_.begin(), visible_.end(), form), visible_.end());
    visible_.push_back(form);
}

void TScreen::FormHidden(TForm* form) {
    visible_.erase(std::remove(visible_.begin(), visible_.end(), form), visible_.end());
}

std::string GetTempFolder() {
    std::string dir;
    // A non-empty TMPDIR is taken as it is, without checking that the folder exists.
    if (const char* env = std::getenv("TMPDIR"); env && *env) dir = env;
    else dir = std::filesystem::temp_directory_path().string();
    if (dir.empty() || dir.back() != '/') dir += '/';
    return dir;
}

std::string ExecutableFolder() {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    // When the link cannot be read, the current folder stands in.
    std::string dir = ec ? std::filesystem::current_path().string() : exe.parent_path().string();
    if (dir.empty() || dir.back() != '/') dir += '/';
    return dir;
}

void NoUserDriver::RunModal(TForm& form) {
    throw EUserDriverError("no user driver: cannot run the modal form " + form.ClassName() + " \"" + form.Caption() +
                           "\"");
}

TModalResult NoUserDriver::ShowDialog(const DialogRequest& request) {
    throw EUserDriverError("no user driver: cannot show the dialog \"" + request.text + "\"");
}

std::optional<std::string> NoUserDriver::ChooseFile(const FileDialogRequest& request) {
    throw EUserDriverError("no user driver: cannot show the file dialog \"" + request.title + "\"");
}

bool NoUserDriver::ExecutePrintDialog(PrintDialogRequest&) {
    throw EUserDriverError("no user driver: cannot show a print dialog");
}

}  // namespace forms
