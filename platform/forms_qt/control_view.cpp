/*
 * Gives each view its shared behaviour: the constructor ties a widget to its control, Sync copies
 * state from control to widget, and Act carries a user's step back to the driver. Sync compares
 * enabled state, hint, font, palette and cursor before writing them, and ends with Apply, where a
 * subclass adds what is its own. The destructor cuts the signals before it gives the widget up.
 */
#include "platform/forms_qt/control_view.hpp"

#include <QApplication>

#include "platform/forms/application.hpp"
#include "platform/forms/form.hpp"
#include "platform/forms_qt/form_window.hpp"
#include "platform/forms_qt/qt_user.hpp"

namespace forms_qt {

namespace {

Qt::CursorShape CursorOf(forms::TCursor cursor) {
    switch (cursor) {
        case forms::crHourGlass:
        case forms::crSQLWait: return Qt::WaitCursor;
        case forms::crHandPoint: return Qt::PointingHandCursor;
        case forms::crIBeam: return Qt::IBeamCursor;
        case forms::crNo: return Qt::ForbiddenCursor;
        default: return Qt::ArrowCursor;
    }
}

}  // namespace

ControlView::ControlView(FormWindow& window, forms::TControl& control, QWidget* widget)
    : window_(window), control_(control), widget_(widget) {
    // The kit decides where the focus is; Qt only shows it.
    widget->setFocusPolicy(Qt::NoFocus);
    widget->setObjectName(Q(control.Name()));
}

ControlView::~ControlView() {
    // The control may be half destroyed by now: only Qt objects are touched.
    for (auto& connection : connections_) QObject::disconnect(connection);
    window_.Unregister(this);
    // The form's own view wraps the top widget, which the window disposes of itself; disposing of
    // it here too would hand it over twice.
    if (widget_ && widget_ != window_.top()) window_.user().Dispose(widget_);
}

QRect ControlView::ChildArea() const { return content() ? content()->rect() : QRect(); }

// A widget with a small hint still gets a usable area: a hint of 60 by 10 becomes 60 by 16.
QSize ControlView::Preferred() const { return widget_ ? widget_->sizeHint().expandedTo(QSize(16, 16)) : QSize(80, 24); }

void ControlView::Act(const std::function<void()>& step) { window_.user().Act(&control_, step); }

void ControlView::Adopt(QObject* part) { window_.Register(part, this); }

void ControlView::Sync() {
    if (!widget_) return;
    applying_ = true;
    QWidget* w = widget_;
    if (w->isEnabled() != control_.Enabled()) w->setEnabled(control_.Enabled());
    QString tip = control_.ShowHint ? Q(control_.Hint) : QString();
    if (w->toolTip() != tip) w->setToolTip(tip);

    QFont font = ToQFont(control_.Font);
    if (w->font() != font) w->setFont(font);

    QPalette palette = w->palette();
    QPalette wanted = palette;
    // clWindowText counts as no colour of its own: the invalid QColor skips the block below and
    // leaves the text roles as they are.
    QColor text = control_.Font.Color == forms::clWindowText ? QColor() : ToQColor(control_.Font.Color, palette);
    if (text.isValid()) {
        wanted.setColor(QPalette::WindowText, text);
        wanted.setColor(QPalette::Text, text);
        wanted.setColor(QPalette::ButtonText, text);
    }
    if (PaintsBackground()) {
        QColor back = ToQColor(control_.Color, QApplication::palette());
        if (back.isValid()) {
            wanted.setColor(QPalette::Window, back);
            wanted.setColor(QPalette::Base, back);
            w->setAutoFillBackground(true);
        }
    }
    if (wanted != palette) w->setPalette(wanted);

    Qt::CursorShape cursor = CursorOf(control_.Cursor);
    if (w->cursor().shape() != cursor) {
        // Unsetting lets the widget take its parent's cursor again, where setting an arrow would
        // override it.
        if (cursor == Qt::ArrowCursor) w->unsetCursor();
        else w->setCursor(cursor);
    }
    Apply();
    applying_ = false;
}

}  // namespace forms_qt
