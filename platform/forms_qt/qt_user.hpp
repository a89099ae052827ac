#pragma once
// forms_qt::QtUser: the person in front of the screen, through Qt 6 Widgets.
//
// Installed as the application's driver for its lifetime (as the scripted
// user is), it shows every visible form of the kit in a window and mirrors
// every change the kit reports; keys, clicks, focus changes and typing go
// back through the kit's user entry points, so every handler and validation
// runs as under the scripted user. A modal form runs a nested Qt event loop
// that ends when the kit's modal loop may end; message, file and print
// dialogs are Qt dialogs with the kit's captions and buttons. A refused user
// action beeps and ends silently.
//
// A QApplication must exist before the driver is made (the host program
// owns it). The driver deletes every widget it made when it goes, so it must
// go before the code of a library that holds it is unloaded.
#include <QFont>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <map>
#include <memory>
#include <vector>

#include "platform/forms/component.hpp"
#include "platform/forms/driver.hpp"

class QEventLoop;
class QWidget;

namespace forms {
class TForm;
class TControl;
class TTimer;
}  // namespace forms

namespace forms_qt {

class FormWindow;

class QtUser : public forms::UserDriver {
public:
    QtUser();
    ~QtUser() override;
    QtUser(const QtUser&) = delete;
    QtUser& operator=(const QtUser&) = delete;

    // ---- the driver ----
    void RunModal(forms::TForm& form) override;
    forms::TModalResult ShowDialog(const forms::DialogRequest& request) override;
    std::optional<std::string> ChooseFile(const forms::FileDialogRequest& request) override;
    bool ExecutePrintDialog(forms::PrintDialogRequest& request) override;
    void Beep() override;
    void FormShown(forms::TForm& form) override;
    void RepaintWindows() override;
    [[noreturn]] void RefuseUserAction(const forms::TControl& control, const std::string& why) override;

    // ---- the observer ----
    void PropertyChanged(forms::TComponent& component, const char* property) override;
    void ChildAdded(forms::TControl& parent, forms::TControl& child) override;
    void ChildRemoved(forms::TControl& parent, forms::TControl& child) override;
    void ComponentFreed(forms::TComponent& component) override;
    void FormVisibilityChanged(forms::TForm& form, bool visible) override;
    void TimerChanged(forms::TTimer& timer, bool running) override;
    void BoundDataChanged(forms::TControl& control) override;

    // ---- for the host and tests ----
    // Mirrors every pending change now (it also happens by itself as soon as
    // the event loop runs).
    void Sync();
    // The window of a form and the widget of a control, nullptr when not
    // shown.
    QWidget* WindowOf(const forms::TForm& form) const;
    QWidget* WidgetOf(const forms::TControl& control) const;
    // Beeps heard (refused actions, characters a mask did not take).
    int Beeps() const { return beeps_; }

    // ---- for the views ----
    // Runs a user step as the kit's loop would: routed to HandleException,
    // then an idle turn, then the windows mirror the result and a modal
    // loop whose form may close ends.
    void Act(forms::TObject* sender, const std::function<void()>& step);
    // A widget that must die once Qt is done delivering its events.
    void Dispose(QObject* object);
    // An exception raised by screen code while Qt painted: it reaches
    // HandleException (the error dialog) once the paint is over.
    void ReportLater(std::exception_ptr error);
    FormWindow* WindowFor(const forms::TForm* form) const;

private:
    struct ModalLoop {
        forms::WeakRef<forms::TForm> form;
        QEventLoop* loop;
    };
    void ScheduleSync();
    void EndFinishedLoop();
    void TimerFired(forms::TTimer* timer);
    QWidget* DialogParent() const;

    forms::UserDriver* previous_ = nullptr;
    QFont previous_font_;
    // A library frees its application object as it unloads, before its
    // statics (this driver among them) go.
    forms::WeakRef<forms::TComponent> application_;
    QObject context_;  // owns the driver's timers and deferred calls
    std::map<const forms::TComponent*, std::unique_ptr<FormWindow>> windows_;
    std::map<const forms::TComponent*, QPointer<QTimer>> timers_;
    std::vector<ModalLoop> loops_;
    std::vector<QPointer<QObject>> disposed_;
    bool sync_scheduled_ = false;
    bool syncing_ = false;
    bool resync_ = false;
    int beeps_ = 0;
};

}  // namespace forms_qt
