#include "platform/forms_qt/qt_user.hpp"

#include <QApplication>
#include <QEventLoop>
#include <QWidget>
#include <stdexcept>

#include "platform/forms/application.hpp"
#include "platform/forms/extctrls.hpp"
#include "platform/forms/form.hpp"
#include "platform/forms_qt/form_window.hpp"
#include "platform/forms_qt/qt_text.hpp"
#include "platform/rtl/exceptions.hpp"

namespace forms_qt {

QtUser::QtUser() {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        throw std::logic_error("the window driver needs a QApplication made by the program first");
    application_ = forms::WeakRef<forms::TComponent>(&forms::Application());
    previous_ = forms::Application().SetDriver(this);
    // Dialogs, menus and every widget without a font of its own speak in the
    // screens' face, not the desktop's.
    previous_font_ = QApplication::font();
    QApplication::setFont(DefaultFont());
    // Forms already on screen (and their timers) show from now on.
    ScheduleSync();
}

QtUser::~QtUser() {
    if (application_) forms::Application().SetDriver(previous_);
    for (auto& loop : loops_) loop.loop->exit(0);
    windows_.clear();
    for (auto& [timer, qtimer] : timers_) delete qtimer.data();
    timers_.clear();
    // Nothing of ours may outlive us: the code of a library that made these
    // widgets may be unloaded next.
    for (auto& object : disposed_) delete object.data();
    disposed_.clear();
    QApplication::setFont(previous_font_);
}

// ---------------------------------------------------------------- acting

void QtUser::Act(forms::TObject* sender, const std::function<void()>& step) {
    forms::Application().Dispatch(sender, step);
    forms::Application().Idle();
    Sync();
}

void QtUser::ReportLater(std::exception_ptr error) {
    QTimer::singleShot(0, &context_, [this, error] { Act(nullptr, [error] { std::rethrow_exception(error); }); });
}

void QtUser::EndFinishedLoop() {
    if (loops_.empty()) return;
    QEventLoop* loop = loops_.back().loop;
    forms::TForm* form = loops_.back().form.get();
    if (!form || form->ModalLoopDone()) loop->exit(0);
}

void QtUser::Dispose(QObject* object) {
    if (!object) return;
    if (object->isWidgetType()) static_cast<QWidget*>(object)->hide();
    object->deleteLater();
    // Forget what Qt has deleted meanwhile, keep the rest for our destructor.
    std::erase_if(disposed_, [](const QPointer<QObject>& p) { return p.isNull(); });
    disposed_.emplace_back(object);
}

void QtUser::ScheduleSync() {
    if (sync_scheduled_) return;
    sync_scheduled_ = true;
    QTimer::singleShot(0, &context_, [this] {
        sync_scheduled_ = false;
        Sync();
    });
}

void QtUser::Sync() {
    if (syncing_) {
        resync_ = true;
        return;
    }
    syncing_ = true;
    // A pass may change what the next one sees (alignment gives controls
    // their sizes, whose handlers may change more); a few passes settle it.
    for (int pass = 0; pass < 4; ++pass) {
        resync_ = false;
        for (forms::TForm* form : forms::Screen().VisibleForms())
            if (!form->Parent() && !windows_.count(form)) windows_[form] = std::make_unique<FormWindow>(*this, *form);
        std::vector<const forms::TComponent*> forms;
        for (auto& [form, window] : windows_) forms.push_back(form);
        for (const forms::TComponent* form : forms)
            if (auto it = windows_.find(form); it != windows_.end()) it->second->Sync();
        if (!resync_) break;
    }
    syncing_ = false;
    // What the mirror ran (a resize handler) may have closed a modal form.
    EndFinishedLoop();
}

FormWindow* QtUser::WindowFor(const forms::TForm* form) const {
    auto it = windows_.find(form);
    return it == windows_.end() ? nullptr : it->second.get();
}

QWidget* QtUser::WindowOf(const forms::TForm& form) const {
    FormWindow* window = WindowFor(&form);
    return window ? window->top() : nullptr;
}

QWidget* QtUser::WidgetOf(const forms::TControl& control) const {
    forms::TForm* form = control.ParentForm();
    FormWindow* window = form ? WindowFor(form) : nullptr;
    ControlView* view = window ? window->ViewOf(&control) : nullptr;
    return view ? view->widget() : nullptr;
}

QWidget* QtUser::DialogParent() const {
    const auto& visible = forms::Screen().VisibleForms();
    for (auto it = visible.rbegin(); it != visible.rend(); ++it)
        if (QWidget* w = WindowOf(**it); w && w->isVisible()) return w;
    return nullptr;
}

// ---------------------------------------------------------------- modal forms

void QtUser::RunModal(forms::TForm& form) {
    QEventLoop loop;
    loops_.push_back(ModalLoop{forms::WeakRef<forms::TForm>(&form), &loop});
    forms::Application().Idle();
    Sync();
    if (!form.ModalLoopDone()) loop.exec(QEventLoop::DialogExec);
    loops_.pop_back();
}

void QtUser::FormShown(forms::TForm&) { Sync(); }

// Shows, exposes and paints what changed. The person's input and the timers
// wait for the loop: no click, key or timer handler runs inside the work
// that asked.
void QtUser::RepaintWindows() {
    Sync();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::X11ExcludeTimers);
}

// ---------------------------------------------------------------- the person cannot

void QtUser::Beep() {
    ++beeps_;
    QApplication::beep();
}

void QtUser::RefuseUserAction(const forms::TControl&, const std::string&) {
    Beep();
    rtl::Abort();
}

// ---------------------------------------------------------------- reports

void QtUser::PropertyChanged(forms::TComponent&, const char*) { ScheduleSync(); }
void QtUser::ChildAdded(forms::TControl&, forms::TControl&) { ScheduleSync(); }
void QtUser::ChildRemoved(forms::TControl&, forms::TControl&) { ScheduleSync(); }

void QtUser::BoundDataChanged(forms::TControl& control) {
    if (forms::TForm* form = control.ParentForm())
        if (FormWindow* window = WindowFor(form))
            if (ControlView* view = window->ViewOf(&control)) MarkListChanged(*view);
    ScheduleSync();
}

void QtUser::ComponentFreed(forms::TComponent& component) {
    if (auto it = windows_.find(&component); it != windows_.end()) {
        windows_.erase(it);
        return;
    }
    for (auto& [form, window] : windows_) window->Forget(&component);
    if (auto it = timers_.find(&component); it != timers_.end()) {
        // Its own timeout may be running this very free.
        if (it->second) {
            it->second->stop();
            Dispose(it->second);
        }
        timers_.erase(it);
    }
}

void QtUser::FormVisibilityChanged(forms::TForm& form, bool visible) {
    if (!visible)
        if (QWidget* window = WindowOf(form)) window->hide();
    ScheduleSync();
}

void QtUser::TimerChanged(forms::TTimer& timer, bool running) {
    QPointer<QTimer>& qtimer = timers_[&timer];
    if (!qtimer) {
        qtimer = new QTimer(&context_);
        forms::TTimer* key = &timer;
        QObject::connect(qtimer, &QTimer::timeout, &context_, [this, key] { TimerFired(key); });
    }
    if (!running) {
        qtimer->stop();
        return;
    }
    int interval = static_cast<int>(timer.Interval.get());
    if (!qtimer->isActive() || qtimer->interval() != interval) qtimer->start(interval);
}

void QtUser::TimerFired(forms::TTimer* timer) {
    if (!timers_.count(timer)) return;
    Act(timer, [timer] { timer->Tick(); });
}

}  // namespace forms_qt
