#pragma once
// The application object of one library, and its screen.
//
// Each shared library links the kit statically with hidden symbols, so
// Application() and Screen() are that library's own objects: two libraries
// loaded in one process never share them.
#include <exception>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/forms/component.hpp"
#include "platform/forms/driver.hpp"
#include "platform/forms/types.hpp"

namespace forms {

class TForm;
class TControl;

using TExceptionEvent = std::function<void(TObject* sender, const std::exception& e)>;

class TApplication : public TComponent {
    FORMS_CLASS(TApplication, TComponent)
public:
    TApplication();
    ~TApplication() override;

    std::string Title = "Dovrantis";

    // Creates a form owned by the application. The variable points at the
    // new form before its constructor runs (so its OnCreate can reach it) and
    // is cleared again when the constructor throws.
    template <class T>
    void CreateForm(T*& reference);

    // Exception handling of the event boundary: a silent abort (rtl::EAbort)
    // is swallowed; anything else goes to OnException, or, when none is set,
    // to a default error dialog. A driver failure passes through untouched.
    // A lost database connection is told once: the later failures of the
    // same loss (every statement fails now) pass silently. The default
    // dialog tells a lost connection and a refused right in Portuguese and
    // keeps the error's own text as technical information.
    TExceptionEvent OnException;
    void HandleException(TObject* sender, std::exception_ptr error);
    // From inside a catch block.
    void HandleException(TObject* sender) { HandleException(sender, std::current_exception()); }
    void ShowException(const std::exception& e);

    // Runs fn as the event loop runs a handler: any exception is routed to
    // HandleException. Returns false when fn threw.
    bool Dispatch(TObject* sender, const std::function<void()>& fn);

    // Deferred work: releases, posted closes. ProcessMessages runs it all
    // (work posted meanwhile included), then lets the windows repaint.
    void Post(std::function<void()> work);
    void ProcessMessages();
    // One idle turn of the running loop: the posted work, then ends the
    // innermost modal loop when its form has a modal result and may close.
    void Idle();

    // The window handle (created on demand; a flag here).
    void HandleNeeded() { handle_ = true; }
    bool HandleAllocated() const { return handle_; }

    int MessageBox(const std::string& text, const std::string& caption, int flags = MB_OK);

    // The user. SetDriver(nullptr) installs the failing NoUserDriver.
    UserDriver& Driver() const { return *driver_; }
    UserDriver* SetDriver(UserDriver* driver);  // returns the previous one

    // Modal loops running now, innermost last.
    const std::vector<TForm*>& ModalStack() const { return modal_stack_; }

private:
    friend class TForm;
    void PushModal(TForm* form) { modal_stack_.push_back(form); }
    void PopModal(TForm* form);
    void RunPosted();
    // False for a lost connection whose loss was told already.
    bool FirstTellingOf(const std::exception& e);

    bool handle_ = false;
    std::set<unsigned long> told_losses_;
    UserDriver* driver_;
    NoUserDriver no_driver_;
    std::vector<std::function<void()>> posted_;
    std::vector<TForm*> modal_stack_;
};

// This library's application object.
TApplication& Application();

// Forms on screen, cursor.
class TScreen {
public:
    TCursor Cursor = crDefault;
    // The form that has the user's attention (last shown and still visible).
    TForm* ActiveForm() const;
    TControl* ActiveControl() const;
    const std::vector<TForm*>& VisibleForms() const { return visible_; }

private:
    friend class TForm;
    void FormShown(TForm* form);
    void FormHidden(TForm* form);
    std::vector<TForm*> visible_;  // in showing order
};

TScreen& Screen();

// Hourglass for a scope: sets the screen cursor and restores the old one.
class TCursorSaver {
public:
    explicit TCursorSaver(TCursor cursor = crHourGlass) : saved_(Screen().Cursor) { Screen().Cursor = cursor; }
    ~TCursorSaver() { Screen().Cursor = saved_; }
    TCursorSaver(const TCursorSaver&) = delete;
    TCursorSaver& operator=(const TCursorSaver&) = delete;

private:
    TCursor saved_;
};

// Text clipboard of this library (a real driver may mirror the desktop's).
struct TClipboard {
    std::string AsText;
    void Clear() { AsText.clear(); }
};
TClipboard& Clipboard();

void Beep();
// Folder for temporary files, with a trailing '/'.
std::string GetTempFolder();
// Folder of the running executable (the host), with a trailing '/'.
std::string ExecutableFolder();

template <class T>
void TApplication::CreateForm(T*& reference) {
    // Two steps as the platform's own: the variable holds the address first.
    void* memory = ::operator new(sizeof(T));
    reference = static_cast<T*>(memory);
    T* form = nullptr;
    try {
        form = new (memory) T(this);
    } catch (...) {
        reference = nullptr;
        ::operator delete(memory);
        throw;
    }
    form->AfterConstruction();
}

}  // namespace forms
