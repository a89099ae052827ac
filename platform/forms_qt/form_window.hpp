#pragma once
// The window of one form: its top-level widget, the views of its controls,
// the layout of the controls by their geometry and Align, and the routing of
// the person's keys and clicks into the kit.
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "platform/forms/form.hpp"
#include "platform/forms_qt/control_view.hpp"

class QInputMethodEvent;
class QKeyEvent;
class QMenuBar;
class QMouseEvent;

namespace forms_qt {

class QtUser;
class FormWindow;

// The top-level widget: the close button and a resize by the person go to
// the kit.
class TopWidget : public QWidget {
public:
    explicit TopWidget(FormWindow& window);
    void Detach() { window_ = nullptr; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    FormWindow* window_;
};

// Watches every widget of the window: keys, clicks that must move the kit's
// focus first, typed text of input methods, context menus.
class InputFilter : public QObject {
public:
    explicit InputFilter(FormWindow& window) : window_(&window) {}
    void Detach() { window_ = nullptr; }
    // A watched widget died.
    void Forget(QObject* object);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    FormWindow* window_;
};

class FormWindow {
public:
    FormWindow(QtUser& user, forms::TForm& form);
    ~FormWindow();
    FormWindow(const FormWindow&) = delete;
    FormWindow& operator=(const FormWindow&) = delete;

    QtUser& user() const { return user_; }
    forms::TForm& form() const { return form_; }
    QWidget* top() const { return top_; }

    // Builds what is missing, drops what left, mirrors the state, lays the
    // controls out and shows or hides the window.
    void Sync();
    ControlView* ViewOf(const forms::TControl* control) const;
    // The view a widget or one of its inner parts belongs to.
    ControlView* ViewAt(QObject* object) const;
    // The control was freed: its view goes now (see ControlView).
    void Forget(const forms::TComponent* component);
    // Routes a widget (and everything inside it) to view.
    void Register(QObject* object, ControlView* view);
    void Unregister(const ControlView* view);
    void Unregister(QObject* object);

    // ---- from the widgets ----
    bool HandleKey(ControlView* view, QKeyEvent* event);
    bool HandleMouse(ControlView* view, QObject* watched, QMouseEvent* event);
    bool HandleInputMethod(ControlView* view, QInputMethodEvent* event);
    void ShowPopupMenu(ControlView* view, const QPoint& global);
    void PersonClosed();
    void PersonResized();
    void PersonActivated();

    // Alive token: code that may outlive the window across a nested loop
    // checks it before touching the window again.
    std::weak_ptr<int> Token() const { return token_; }

private:
    void Reconcile(forms::TControl& parent, std::unordered_set<const forms::TComponent*>& seen);
    void Layout(forms::TControl& parent);
    QSize PreferredOf(const forms::TControl& control, int width_hint) const;
    QSize SizeOf(const forms::TControl& control, int width_hint) const;
    void SyncMenuBar();
    void FirstShow();
    void FollowSize();

    QtUser& user_;
    forms::TForm& form_;
    std::shared_ptr<int> token_ = std::make_shared<int>(0);
    QPointer<TopWidget> top_;
    QPointer<QMenuBar> menu_bar_;
    InputFilter* filter_;
    std::unique_ptr<ControlView> form_view_;
    std::unordered_map<const forms::TComponent*, std::unique_ptr<ControlView>> views_;
    QHash<QObject*, ControlView*> by_object_;
    std::string menu_signature_;
    bool shown_once_ = false;
    bool laying_out_ = false;
    QPointer<QObject> swallow_;  // a press the kit refused: its release goes nowhere
};

}  // namespace forms_qt
