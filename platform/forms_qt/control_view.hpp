#pragma once
// The widget of one kit control and how it follows the control.
//
// A view lives exactly as long as its control is on a form the driver shows:
// the window makes it when the control joins the form and drops it when the
// control is freed or leaves. Its widget is never deleted while Qt may be
// delivering an event to it: a dropped view cuts its signal connections,
// hides the widget and hands it to the driver for a deferred delete.
//
// Everything the widget does for the user (a click, a pick, a tab) goes back
// through the kit's user entry points with Act(), which runs the step as the
// kit's event loop would (exceptions to HandleException, then an idle turn)
// and mirrors the result at once.
#include <QMetaObject>
#include <QPointer>
#include <QSize>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "platform/forms/control.hpp"
#include "platform/forms_qt/qt_text.hpp"

namespace forms {
class TForm;
}

namespace forms_qt {

class FormWindow;

class ControlView {
public:
    ControlView(FormWindow& window, forms::TControl& control, QWidget* widget);
    virtual ~ControlView();
    ControlView(const ControlView&) = delete;
    ControlView& operator=(const ControlView&) = delete;

    forms::TControl& control() const { return control_; }
    FormWindow& window() const { return window_; }
    // The widget the layout places.
    QWidget* widget() const { return widget_; }
    // Where the widgets of child controls go, and the part of it they may
    // fill (a group box keeps its title, a page control its tabs).
    virtual QWidget* content() const { return widget_; }
    virtual QRect ChildArea() const;
    // Whether the layout places the children itself in a row (tool bars).
    virtual bool FlowsChildren() const { return false; }
    // The widget that holds the keyboard focus for the control.
    virtual QWidget* FocusTarget() const { return widget_; }
    // Whether a mouse press moves the kit's focus to the control first.
    virtual bool FocusOnClick() const { return false; }
    // Whether the view turns double clicks into kit actions itself (grids);
    // otherwise a double click runs the control's OnDblClick.
    virtual bool OwnDoubleClick() const { return false; }
    // A press at pos of part that the view acts on itself (a page's tab);
    // true when it was taken.
    virtual bool Pressed(QObject* /*part*/, QPoint /*pos*/) { return false; }
    // A double click at pos of part (a grid's cell); true when it was taken.
    virtual bool DoubleClicked(QObject* /*part*/, QPoint /*pos*/) { return false; }
    // The mouse moved over part without a button held (only for parts that
    // track the mouse), and the mouse left part.
    virtual void MouseMoved(QObject* /*part*/, QPoint /*pos*/) {}
    virtual void MouseLeft(QObject* /*part*/) {}
    // Whether a click (press and release inside) runs the control's
    // OnClick: controls without a widget action of their own (labels,
    // panels, pictures).
    virtual bool ClickOnRelease() const { return false; }
    // The layout just placed the widget.
    virtual void Arranged() {}

    // Mirrors the control's state into the widget (only what differs).
    void Sync();
    // The size the control gets when it has none of its own.
    virtual QSize Preferred() const;
    // Where a control placed at declared goes: there, unless it sizes
    // itself to what it shows (a label left to size itself to its text).
    virtual QRect Fitted(const QRect& declared) const { return declared; }

    // ---- keys ----
    // Copies the widget's caret into the control before a key reaches the
    // kit (the person may have moved it with the mouse or the arrows).
    virtual void BeforeKey() {}
    // Whether the widget itself should handle this key after every kit
    // handler let it through (moving the caret, scrolling a list).
    virtual bool NativeKey(const KitKey& /*key*/) const { return false; }
    // A character that reached the control and that the kit's control does
    // nothing with by itself (typing into a grid cell).
    virtual void TypedChar(char32_t /*ch*/) {}

protected:
    // What Sync applies besides the common state (enabled, hint, colour,
    // font, cursor).
    virtual void Apply() {}
    virtual bool PaintsBackground() const { return false; }

    // Runs a user step through the driver (see the file comment).
    void Act(const std::function<void()>& step);

    template <class Sender, class Signal, class Fn>
    void Connect(Sender* sender, Signal signal, Fn&& fn) {
        connections_.push_back(QObject::connect(sender, signal, widget_, std::forward<Fn>(fn)));
    }
    // Routes a widget part (an inner edit, a viewport) to this view.
    void Adopt(QObject* part);

    FormWindow& window_;
    forms::TControl& control_;
    QPointer<QWidget> widget_;
    bool applying_ = false;  // signals raised by Apply are not the user's

private:
    std::vector<QMetaObject::Connection> connections_;
};

// The view for a control, by its class.
std::unique_ptr<ControlView> MakeView(FormWindow& window, forms::TControl& control);
// The view of the form itself over its top-level widget.
std::unique_ptr<ControlView> MakeFormView(FormWindow& window, forms::TForm& form, QWidget* top);
// Room the form's menu bar takes at the top of its window.
void SetMenuHeight(ControlView& form_view, int height);
// The dataset behind a bound control changed: a lookup list is read again
// (grids read their rows at every mirror anyway).
void MarkListChanged(ControlView& view);

}  // namespace forms_qt
