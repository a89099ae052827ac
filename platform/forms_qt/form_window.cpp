/*
 * Keeps one Qt window in step with one form, in both directions. Sync pulls the form's state: it
 * matches views to controls, mirrors each, rebuilds the menu bar when it changed, lays out the
 * widgets, then shows the window and sets the focus. The person's input comes through the event
 * filter, which finds the view of the watched object and passes keys, clicks and text to the kit
 * inside Act. Such a step can free a control or the form itself, so handlers hold weak references
 * or a token and test them before going on.
 */
#include "platform/forms_qt/form_window.hpp"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>

#include "platform/forms/application.hpp"
#include "platform/forms/menus.hpp"
#include "platform/forms/stdctrls.hpp"
#include "platform/forms_qt/qt_user.hpp"
#include "platform/rtl/utf8.hpp"

namespace forms_qt {

namespace {

constexpr int kMargin = 4;  // around controls placed in a row
constexpr int kGap = 4;     // between them

// A control the screen placed itself (position and size given); the others
// are put in a row, in creation order, at their own size or Qt's.
bool Placed(const forms::TControl& control) {
    // A sized control at exactly 0,0 counts as not placed and joins the row; one at Left 0, Top 8
    // is placed.
    return control.Width() > 0 && control.Height() > 0 && (control.Left > 0 || control.Top > 0);
}

// Where a placed control goes in parent's widget of size shown. A parent the
// layout has just sized by its Align learns its new size after this pass (its
// SetBounds is dispatched); its anchored children take their places for that
// size now, where the kit will put them.
QRect PlacedRect(const forms::TControl& child, const forms::TControl& parent, QSize shown) {
    // With no valid size, or one equal to the parent's own, the declared bounds are used
    // unchanged.
    forms::TBounds at{child.Left, child.Top, child.Width(), child.Height()};
    if (shown.isValid() && (shown.width() != parent.Width() || shown.height() != parent.Height()))
        at = forms::AnchoredBounds(child.Anchors, at, parent.Width(), parent.Height(), shown.width(), shown.height());
    return QRect(at.Left, at.Top, at.Width, at.Height);
}

// The popup menu a control shows: its own, else its parent's.
forms::TPopupMenu* PopupOf(forms::TControl* control) {
    for (forms::TControl* c = control; c; c = c->Parent())
        if (forms::TPopupMenu* menu = c->PopupMenu()) return menu;
    return nullptr;
}

QString MenuText(const forms::TMenuItem& item) {
    QString text = Caption(item.Caption);
    // Qt draws what follows the tab in the menu's shortcut column.
    if (item.ShortCut != 0) text += "\t" + Q(forms::ShortCutToText(item.ShortCut));
    return text;
}

// Fills menu with the visible items of parent; a chosen item's click goes
// through the kit as the person's.
void FillMenu(QtUser& user, QMenu& menu, forms::TMenuItem& parent) {
    for (forms::TMenuItem* item : parent.Items()) {
        if (!item->Visible) continue;
        if (item->Caption.get() == "-") {
            menu.addSeparator();
            continue;
        }
        // An item with children only opens its submenu; no click of its own is connected.
        if (item->Count() > 0) {
            QMenu* sub = menu.addMenu(Caption(item->Caption));
            sub->setEnabled(item->Enabled);
            FillMenu(user, *sub, *item);
            continue;
        }
        // The shortcut is written after a tab, never registered with Qt: the
        // kit's key path finds it.
        QAction* action = menu.addAction(MenuText(*item));
        action->setEnabled(item->Enabled);
        action->setCheckable(item->Checked);
        action->setChecked(item->Checked);
        // The action can outlive the item, so it holds the item weakly. The step tests Enabled and
        // Visible again because they may have changed since the menu was filled.
        forms::WeakRef<forms::TMenuItem> weak(item);
        QObject::connect(action, &QAction::triggered, &menu, [&user, weak] {
            user.Act(weak.get(), [weak] {
                forms::TMenuItem* m = weak.get();
                if (m && m->Enabled && m->Visible) m->Click();
            });
        });
    }
}

// Flattens what the menu bar shows into one string, so that SyncMenuBar can detect a change by
// comparing two strings. An enabled, visible, unchecked item "Sair" with no shortcut and no
// children gives "Sair+vo0[]"; a submenu's items stand between the brackets.
std::string MenuSignature(const forms::TMenuItem& parent) {
    std::string s;
    for (const forms::TMenuItem* item : parent.Items()) {
        s += item->Caption.get() + (item->Enabled ? "+" : "-") + (item->Visible ? "v" : "h") + (item->Checked ? "x" : "o") +
             std::to_string(item->ShortCut) + "[" + MenuSignature(*item) + "]";
    }
    return s;
}

}  // namespace

// ---------------------------------------------------------------- top widget

TopWidget::TopWidget(FormWindow& window) : QWidget(nullptr, Qt::Window), window_(&window) {
    // The policy only keeps Tab and clicks from moving the focus here; setFocus, which Sync calls
    // when no control is to have it, still works.
    setFocusPolicy(Qt::NoFocus);
}

void TopWidget::closeEvent(QCloseEvent* event) {
    // The kit decides (OnCloseQuery, OnClose); its answer hides the window.
    event->ignore();
    if (window_) window_->PersonClosed();
}

void TopWidget::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Resizes made by the layout arrive here as well; PersonResized tells them apart by
    // laying_out_.
    if (window_) window_->PersonResized();
}

void TopWidget::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // The person brought this window to the front: its form is the active one.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && window_) window_->PersonActivated();
}

// ---------------------------------------------------------------- input filter

void InputFilter::Forget(QObject* object) {
    if (window_) window_->Unregister(object);
}

bool InputFilter::eventFilter(QObject* watched, QEvent* event) {
    // Returning false lets the event go on to the widget, returning true ends it here. Events of
    // objects without a view pass untouched.
    if (!window_) return false;
    ControlView* view = window_->ViewAt(watched);
    if (!view) return false;
    switch (event->type()) {
        case QEvent::KeyPress: return window_->HandleKey(view, static_cast<QKeyEvent*>(event));
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride: {
            // The whole key went through the kit on its press.
            auto* key = static_cast<QKeyEvent*>(event);
            KitKey k = ToKitKey(*key);
            if (k.modifier_only) return false;
            if (event->type() == QEvent::ShortcutOverride) {
                // Qt sends this before the key press to ask whether the widget wants the key.
                // Accepting makes it come back as an ordinary KeyPress, which then goes to
                // HandleKey.
                event->accept();  // no Qt shortcut takes a key from the kit
                return true;
            }
            // The release reaches the widget only for a key the view handles natively; for others
            // the widget is not meant to see the press either.
            return !view->NativeKey(k);
        }
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
            return window_->HandleMouse(view, watched, static_cast<QMouseEvent*>(event));
        case QEvent::MouseMove: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->buttons() == Qt::NoButton) view->MouseMoved(watched, mouse->position().toPoint());
            return false;
        }
        case QEvent::Leave: view->MouseLeft(watched); return false;
        case QEvent::InputMethod: return window_->HandleInputMethod(view, static_cast<QInputMethodEvent*>(event));
        case QEvent::ContextMenu:
            window_->ShowPopupMenu(view, static_cast<QContextMenuEvent*>(event)->globalPos());
            // Taken even when no popup menu is found, so that Qt's own menu, such as an edit's
            // Copy and Paste, does not appear.
            return true;
        default: return false;
    }
}

// ---------------------------------------------------------------- window

FormWindow::FormWindow(QtUser& user, forms::TForm& form) : user_(user), form_(form) {
    top_ = new TopWidget(*this);
    // The filter must exist before Register, which installs it on the top widget and the parts
    // inside it.
    filter_ = new InputFilter(*this);
    form_view_ = MakeFormView(*this, form_, top_);
    Register(top_, form_view_.get());
}

FormWindow::~FormWindow() {
    // The token goes first, so that a handler still on the stack finds its weak copy expired and
    // leaves without touching the window. The filter is detached next, because it lives on until
    // its deferred delete and may still receive events.
    token_.reset();
    filter_->Detach();
    // The window goes as one piece, not control by control.
    if (top_) {
        top_->Detach();
        top_->hide();
    }
    // Each view's destructor calls back into the window to unregister and to reach the driver, so
    // the views must go while those members are still alive. The top widget is disposed of only
    // after them.
    views_.clear();
    form_view_.reset();
    user_.Dispose(menu_bar_);
    user_.Dispose(top_);
    user_.Dispose(filter_);
}

ControlView* FormWindow::ViewOf(const forms::TControl* control) const {
    if (!control) return nullptr;
    // The form's view is held apart from views_, so it needs its own test.
    if (control == &form_) return form_view_.get();
    auto it = views_.find(control);
    return it == views_.end() ? nullptr : it->second.get();
}

ControlView* FormWindow::ViewAt(QObject* object) const { return by_object_.value(object, nullptr); }

void FormWindow::Register(QObject* object, ControlView* view) {
    if (!object) return;
    auto watch = [this, view](QObject* o) {
        bool known = by_object_.contains(o);
        by_object_.insert(o, view);
        // An object registered again only changes its view; a second pass through the lines below
        // would connect destroyed twice.
        if (known) return;
        o->installEventFilter(filter_);
        InputFilter* filter = filter_;
        // The signal comes while the object is being destroyed, so its pointer serves only as a
        // key. Going through the filter rather than this window keeps the slot harmless once the
        // filter is detached.
        QObject::connect(o, &QObject::destroyed, filter_, [filter, o] { filter->Forget(o); });
    };
    watch(object);
    // Inner parts made with the widget (a combo's edit, a table's viewport)
    // belong to it too; widgets of other controls are registered by theirs.
    for (QObject* child : object->findChildren<QObject*>())
        if (child->isWidgetType() && !by_object_.contains(child)) watch(child);
}

void FormWindow::Unregister(QObject* object) { by_object_.remove(object); }

// One view can own several objects, such as a grid and its viewport, so the whole map is searched.
// Without this, ViewAt could return a view that is gone.
void FormWindow::Unregister(const ControlView* view) {
    for (auto it = by_object_.begin(); it != by_object_.end();) {
        if (it.value() == view) it = by_object_.erase(it);
        else ++it;
    }
}

// The pointer is used as a key and not followed, so a component in the middle of its destruction
// can be passed. Erasing the entry destroys the view.
void FormWindow::Forget(const forms::TComponent* component) {
    auto it = views_.find(component);
    if (it != views_.end()) views_.erase(it);
}

// ---------------------------------------------------------------- mirroring

void FormWindow::Reconcile(forms::TControl& parent, std::unordered_set<const forms::TComponent*>& seen) {
    // Walks the control tree from the top down: the parent's view must be in the map before its
    // children look up the widget to sit in.
    ControlView* parent_view = ViewOf(&parent);
    for (forms::TControl* child : parent.Controls()) {
        seen.insert(child);
        auto& view = views_[child];
        if (view && !view->widget()) view.reset();  // its widget went with a freed parent's
        if (!view) view = MakeView(*this, *child);
        QWidget* qt_parent = parent_view ? parent_view->content() : top_.data();
        if (view->widget()->parentWidget() != qt_parent) {
            // Qt hides a widget when its parent changes; the Layout call later in the same Sync
            // shows it again.
            view->widget()->setParent(qt_parent);
            Register(view->widget(), view.get());
        }
        Reconcile(*child, seen);
    }
}

void FormWindow::Sync() {
    if (!top_) return;
    std::unordered_set<const forms::TComponent*> seen;
    Reconcile(form_, seen);
    // A control the walk did not meet has left the form, and its view goes with it.
    for (auto it = views_.begin(); it != views_.end();) {
        if (!seen.count(it->first)) it = views_.erase(it);
        else ++it;
    }
    form_view_->Sync();
    for (auto& [control, view] : views_) view->Sync();
    // The menu bar comes before Layout, because its height decides where the form's child area
    // begins.
    SyncMenuBar();

    bool visible = form_.Visible();
    if (visible) {
        Qt::WindowModality modality = form_.Modal() ? Qt::ApplicationModal : Qt::NonModal;
        if (top_->windowModality() != modality) {
            bool was_visible = top_->isVisible();
            // Qt applies a change of modality only when the window is next shown, so it is hidden
            // here and the show after Layout brings it back.
            if (was_visible) top_->hide();
            top_->setWindowModality(modality);
        }
        if (!shown_once_) FirstShow();
        else FollowSize();
    }
    Layout(form_);
    if (visible && !top_->isVisible()) {
        if (form_.WindowState == forms::wsMaximized) top_->showMaximized();
        else top_->show();
    } else if (!visible && top_->isVisible()) {
        top_->hide();
    }

    // The kit's focus is Qt's focus.
    if (visible && form_.Active()) {
        // Only the active form claims the activation, so several open windows do not take it from
        // each other.
        if (QApplication::activeWindow() != top_) top_->activateWindow();
        ControlView* focused = ViewOf(form_.ActiveControl());
        // With no active control, or one without a view, the top widget takes the focus, so that
        // keys still reach the filter and through it the form.
        QWidget* target = focused && focused != form_view_.get() ? focused->FocusTarget() : top_.data();
        if (target && target->isVisible() && !target->hasFocus()) target->setFocus(Qt::OtherFocusReason);
    }
}

void FormWindow::FirstShow() {
    shown_once_ = true;
    int width = form_.Width() > 0 ? form_.Width() : 640;
    // A form without a height takes what its content needs, within limits: 90 becomes 200 and 900
    // becomes 700.
    int height = form_.Height() > 0 ? form_.Height() : std::clamp(PreferredOf(form_, width).height(), 200, 700);
    // The flag keeps this resize from being written back to the form as the person's.
    laying_out_ = true;
    top_->resize(width, height);
    switch (form_.Position.get()) {
        case forms::poScreenCenter:
        case forms::poDesktopCenter:
        case forms::poMainFormCenter:
        case forms::poOwnerFormCenter:
            if (QScreen* screen = QApplication::primaryScreen()) {
                QRect area = screen->availableGeometry();
                // On an area of 1920 by 1040 at 0,0 the centre is 959,519, so a form of 640 by 400
                // goes to 639,319.
                top_->move(area.center() - QPoint(width / 2, height / 2));
            }
            break;
        default:
            // A form at 0,0 is left where the window system puts it.
            if (form_.Left > 0 || form_.Top > 0) top_->move(form_.Left, form_.Top);
            break;
    }
    laying_out_ = false;
}

// The screen's code resized the shown form (a panel revealed, a part
// dropped): the window follows. The person's resizes are in the form already.
void FormWindow::FollowSize() {
    // A maximized window takes its size from the screen, and a form without a size was given one
    // in FirstShow; following the form's numbers would undo either.
    if (form_.WindowState == forms::wsMaximized || form_.Width() <= 0 || form_.Height() <= 0) return;
    QSize wanted(form_.Width(), form_.Height());
    if (top_->size() == wanted) return;
    laying_out_ = true;
    top_->resize(wanted);
    laying_out_ = false;
}

void FormWindow::SyncMenuBar() {
    forms::TMainMenu* menu = form_.Menu();
    std::string signature = menu ? MenuSignature(menu->Items()) : std::string();
    if (!menu) {
        if (menu_bar_) {
            user_.Dispose(menu_bar_);
            menu_bar_ = nullptr;
            SetMenuHeight(*form_view_, 0);
        }
        return;
    }
    // The bar is tested as well as the text: when a menu is removed its signature stays behind,
    // and the same menu coming back must still get a new bar.
    if (menu_bar_ && signature == menu_signature_) return;
    menu_signature_ = signature;
    if (!menu_bar_) {
        menu_bar_ = new QMenuBar(top_);
        menu_bar_->setFocusPolicy(Qt::NoFocus);
    }
    menu_bar_->clear();
    for (forms::TMenuItem* item : menu->Items().Items()) {
        if (!item->Visible) continue;
        // A top-level item without children acts as a button on the bar, with its click connected
        // here rather than in FillMenu.
        if (item->Count() == 0) {
            QAction* action = menu_bar_->addAction(MenuText(*item));
            action->setEnabled(item->Enabled);
            forms::WeakRef<forms::TMenuItem> weak(item);
            QObject::connect(action, &QAction::triggered, menu_bar_, [this, weak] {
                user_.Act(weak.get(), [weak] {
                    if (forms::TMenuItem* m = weak.get(); m && m->Enabled) m->Click();
                });
            });
            continue;
        }
        QMenu* sub = menu_bar_->addMenu(Caption(item->Caption));
        sub->setEnabled(item->Enabled);
        FillMenu(user_, *sub, *item);
    }
    int height = menu_bar_->sizeHint().height();
    menu_bar_->setGeometry(0, 0, top_->width(), height);
    menu_bar_->show();
    SetMenuHeight(*form_view_, height);
}

// ---------------------------------------------------------------- layout

QSize FormWindow::SizeOf(const forms::TControl& control, int width_hint) const {
    int w = control.Width();
    int h = control.Height();
    if (w > 0 && h > 0) {
        // A tool bar's button is as wide as its caption needs, at least its
        // declared width (the bar was drawn for captions in another face).
        // The bar itself is as wide as its buttons then.
        ControlView* bar = ViewOf(control.Parent());
        ControlView* view = ViewOf(&control);
        if (bar && bar->FlowsChildren() && view) w = std::max(w, view->Preferred().width());
        if (view && view->FlowsChildren()) w = std::max(w, PreferredOf(control, -1).width());
        return {w, h};
    }
    // A declared dimension wins over the preferred one, each on its own: Width 0 and Height 21
    // give the preferred width and 21. A declared width also limits the rows from which the height
    // is worked out.
    QSize preferred = PreferredOf(control, w > 0 ? w : width_hint);
    return {w > 0 ? w : preferred.width(), h > 0 ? h : preferred.height()};
}

// Works out a container's size from its visible children, calling SizeOf for each, which calls
// back here for a child without a full size. The recursion ends at controls that show no children.
// A width_hint of 0 or less means no limit on the row.
QSize FormWindow::PreferredOf(const forms::TControl& control, int width_hint) const {
    ControlView* view = ViewOf(&control);
    QSize own = view && view != form_view_.get() ? view->Preferred() : QSize(80, 24);
    std::vector<forms::TControl*> shown;
    for (forms::TControl* child : control.Controls())
        if (child->Visible() && control.ShowsChild(child)) shown.push_back(child);
    if (shown.empty()) return own;

    // Room the container keeps for itself (frame, title, tabs).
    QMargins insets(2, 2, 2, 2);
    if (view && view->widget()) {
        QRect outer = view->content()->rect();
        QRect inner = view->ChildArea();
        // QRect's right and bottom are inclusive, but here both sides are, so the differences are
        // exact: an outer edge at 199 and an inner one at 191 leave 8.
        insets = QMargins(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                          outer.bottom() - inner.bottom());
    }
    bool flows = view && view->FlowsChildren();
    int stacked_h = 0, side_w = 0, placed_w = 0, placed_h = 0;
    std::vector<QSize> flowed;
    int client_w = width_hint > 0 ? width_hint - insets.left() - insets.right() : -1;
    for (forms::TControl* child : shown) {
        if (!flows && (child->Align == forms::alTop || child->Align == forms::alBottom)) {
            // Controls aligned to the top or bottom stack up in height and leave the width alone,
            // since Layout stretches them to the width there is. Those at the left and right do
            // the reverse.
            stacked_h += SizeOf(*child, client_w).height();
        } else if (!flows && (child->Align == forms::alLeft || child->Align == forms::alRight)) {
            side_w += SizeOf(*child, -1).width();
        } else if (!flows && child->Align == forms::alClient) {
            QSize s = SizeOf(*child, client_w);
            placed_w = std::max(placed_w, s.width());
            placed_h = std::max(placed_h, s.height());
        } else if (!flows && Placed(*child)) {
            placed_w = std::max(placed_w, child->Left + child->Width());
            placed_h = std::max(placed_h, child->Top + child->Height());
        } else {
            flowed.push_back(SizeOf(*child, -1));
        }
    }
    // Controls in a row, wrapped at the width there is.
    int row_limit = client_w > 0 ? client_w - side_w : std::numeric_limits<int>::max();
    int x = kMargin, y = kMargin, row_h = 0, flow_w = 0;
    for (QSize s : flowed) {
        // The first control of a row does not wrap, so one wider than the limit gets a row to
        // itself. With a limit of 100, three controls of 40 by 20 start at x 4, x 48 and, on a
        // second row at y 28, x 4 again; the flow is then 92 wide and 52 high.
        if (x > kMargin && x + s.width() + kMargin > row_limit) {
            x = kMargin;
            y += row_h + kGap;
            row_h = 0;
        }
        x += s.width() + kGap;
        row_h = std::max(row_h, s.height());
        flow_w = std::max(flow_w, x - kGap + kMargin);
    }
    int flow_h = flowed.empty() ? 0 : y + row_h + kMargin;
    int w = insets.left() + side_w + std::max(flow_w, placed_w) + insets.right();
    int h = insets.top() + stacked_h + std::max(flow_h, placed_h) + insets.bottom();
    // A container keeps at least half of its own preferred width, but a tool bar may be as narrow
    // as its buttons.
    return {std::max(w, flows ? 0 : own.width() / 2), std::max(h, 8)};
}

// Places the children of one parent, then goes down into each. Aligned children cut their strip
// from area in the order of Controls(), so the order decides who gets a corner. What is left goes
// to the clients and to the row of unplaced controls.
void FormWindow::Layout(forms::TControl& parent) {
    ControlView* parent_view = ViewOf(&parent);
    if (!parent_view) return;
    QRect area = parent_view->ChildArea();
    const QSize shown = parent_view->widget() ? parent_view->widget()->size() : QSize();
    bool flows = parent_view->FlowsChildren();
    std::vector<forms::TControl*> clients;
    std::vector<forms::TControl*> flowed;
    struct Write {
        // Held weakly because applying one write can run code that frees the control of a later
        // one.
        forms::WeakRef<forms::TControl> control;
        QRect r;
    };
    std::vector<Write> writes;
    auto place = [&](forms::TControl& child, const QRect& r, bool aligned) {
        ControlView* view = ViewOf(&child);
        if (!view || !view->widget()) return;
        if (view->widget()->geometry() != r) view->widget()->setGeometry(r);
        // isVisibleTo asks whether the widget itself was hidden, not whether it is on the screen,
        // so this also works before the window is first shown.
        if (!view->widget()->isVisibleTo(view->widget()->parentWidget())) view->widget()->show();
        view->Arranged();
        // Alignment sizes the control, as on the platform: the screen reads
        // its real size (and a viewer its viewport) afterwards.
        if (aligned && (child.Left != r.x() || child.Top != r.y() || child.Width() != r.width() ||
                        child.Height() != r.height()))
            writes.push_back({forms::WeakRef<forms::TControl>(&child), r});
    };
    for (forms::TControl* child : parent.Controls()) {
        ControlView* view = ViewOf(child);
        if (!view || !view->widget()) continue;
        if (!child->Visible() || !parent.ShowsChild(child)) {
            // A hidden child takes no space: the ones after it move up into its place.
            view->widget()->hide();
            continue;
        }
        if (flows) {
            flowed.push_back(child);
            continue;
        }
        switch (child->Align.get()) {
            case forms::alTop: {
                int h = SizeOf(*child, area.width()).height();
                place(*child, QRect(area.left(), area.top(), area.width(), h), true);
                area.setTop(area.top() + h);
                break;
            }
            case forms::alBottom: {
                int h = SizeOf(*child, area.width()).height();
                // The + 1 is there because bottom() is the last row inside: with rows 0 to 99 and
                // h 20 the control starts at 80, and the area then ends at 79.
                place(*child, QRect(area.left(), area.bottom() + 1 - h, area.width(), h), true);
                area.setBottom(area.bottom() - h);
                break;
            }
            case forms::alLeft: {
                int w = SizeOf(*child, -1).width();
                place(*child, QRect(area.left(), area.top(), w, area.height()), true);
                area.setLeft(area.left() + w);
                break;
            }
            case forms::alRight: {
                int w = SizeOf(*child, -1).width();
                place(*child, QRect(area.right() + 1 - w, area.top(), w, area.height()), true);
                area.setRight(area.right() - w);
                break;
            }
            // Clients wait until the loop is done, since a later sibling may still take an edge.
            case forms::alClient: clients.push_back(child); break;
            case forms::alNone:
                if (Placed(*child)) place(*child, view->Fitted(PlacedRect(*child, parent, shown)), false);
                else flowed.push_back(child);
                break;
        }
    }
    // Several clients get the same rectangle and lie on top of each other.
    for (forms::TControl* child : clients) place(*child, area, true);
    // A tool bar's buttons stand in the middle of its height, as far as the
    // margin goes: a bar drawn just taller than its buttons cuts none.
    int top = kMargin;
    if (flows) {
        int tallest = 0;
        for (forms::TControl* child : flowed) tallest = std::max(tallest, SizeOf(*child, -1).height());
        // A height of 30 with buttons of 22 gives 4, a height of 26 gives 2, and a bar lower than
        // its buttons gives 0 rather than a negative offset.
        top = std::clamp((area.height() - tallest) / 2, 0, kMargin);
    }
    int x = area.left() + kMargin, y = area.top() + top, row_h = 0;
    for (forms::TControl* child : flowed) {
        QSize s = SizeOf(*child, -1);
        // The same wrapping as in PreferredOf, but starting from the corner of what the aligned
        // children left.
        if (x > area.left() + kMargin && x + s.width() > area.right()) {
            x = area.left() + kMargin;
            y += row_h + kGap;
            row_h = 0;
        }
        place(*child, QRect(x, y, s.width(), s.height()), false);
        x += s.width() + kGap;
        row_h = std::max(row_h, s.height());
    }
    for (forms::TControl* child : parent.Controls())
        if (child->Visible() && parent.ShowsChild(child)) Layout(*child);
    for (const Write& write : writes)
        if (forms::TControl* c = write.control.get())
            forms::Application().Dispatch(c, [c, r = write.r] { c->SetBounds(r.x(), r.y(), r.width(), r.height()); });
}

// ---------------------------------------------------------------- the person's input

bool FormWindow::HandleKey(ControlView* view, QKeyEvent* event) {
    KitKey k = ToKitKey(*event);
    // Shift, Ctrl and the like go to Qt alone; they reach the kit as the shift state of the next
    // key.
    if (k.modifier_only) return false;
    if (k.key == 0 && k.ch == 0) return true;
    ControlView* focused = ViewOf(form_.ActiveControl());
    // This must come before UserKey, whose handlers read and change the text at the control's
    // caret.
    if (focused) focused->BeforeKey();
    std::weak_ptr<int> alive = Token();
    forms::WeakRef<forms::TControl> target(form_.ActiveControl());
    bool through = false;
    user_.Act(&form_, [&] { through = form_.UserKey(k.key, k.shift, k.ch); });
    // The token is the first thing tested after the step: once it has expired, form_ and the other
    // members are gone.
    if (alive.expired()) return true;  // the window went with its form
    // A handler may have moved the focus, as Enter often does. The key must not then act a second
    // time on the control that has just received it.
    focused = target.get() && target.get() == form_.ActiveControl() ? ViewOf(target.get()) : nullptr;
    if (!through || !focused) return true;
    if (k.ch != 0) focused->TypedChar(k.ch);
    if (alive.expired()) return true;
    // Paste types the clipboard's text, character by character.
    if (k.key == 'V' && k.shift == forms::TShiftState{forms::ssCtrl} && forms::Is<forms::TCustomEdit>(&focused->control())) {
        std::u32string text = rtl::utf8::decode(S(QApplication::clipboard()->text()));
        user_.Act(&form_, [&] {
            for (char32_t ch : text)
                if (ch >= 32) form_.UserPressChar(ch);
        });
        return true;
    }
    // Qt handles the key only if it arrived at the focused control's own widget; elsewhere the
    // wrong widget would move its caret or scroll.
    return !(focused == view && focused->NativeKey(k));
}

bool FormWindow::HandleMouse(ControlView* view, QObject* watched, QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return false;
    forms::TControl& control = view->control();
    if (event->type() == QEvent::MouseButtonRelease || event->type() == QEvent::MouseButtonDblClick) {
        // The kit refused the press, so the release that belongs to it must not count as a click.
        // The release also ends the swallowing.
        if (swallow_ && swallow_ == watched) {
            if (event->type() == QEvent::MouseButtonRelease) swallow_ = nullptr;
            return true;
        }
        if (event->type() == QEvent::MouseButtonDblClick) {
            if (view == form_view_.get()) return false;
            if (view->OwnDoubleClick()) return view->DoubleClicked(watched, event->position().toPoint());
            forms::WeakRef<forms::TControl> weak(&control);
            user_.Act(&control, [weak] {
                if (forms::TControl* c = weak.get()) c->DblClick();
            });
            return false;
        }
        // Releasing outside the widget is not a click. The global position is mapped back because
        // watched may be an inner part with coordinates of its own.
        if (view->ClickOnRelease() && view->widget() && view->widget()->rect().contains(view->widget()->mapFromGlobal(event->globalPosition().toPoint()))) {
            forms::WeakRef<forms::TControl> weak(&control);
            user_.Act(&control, [weak] {
                if (forms::TControl* c = weak.get()) c->UserClick();
            });
        }
        return false;
    }
    if (view->Pressed(watched, event->position().toPoint())) return true;
    // A press: the kit moves the focus first; an exit that refuses keeps it,
    // and the click is lost as on the platform.
    if (!view->FocusOnClick() || control.Focused() || !control.CanFocus()) return false;
    std::weak_ptr<int> alive = Token();
    forms::WeakRef<forms::TControl> weak(&control);
    bool arrived = false;
    user_.Act(&control, [&] {
        if (forms::TControl* c = weak.get()) arrived = form_.FocusControl(c);
    });
    // Handlers run by the focus change may have freed the control or the whole form; the press
    // then has no widget to go to.
    if (alive.expired() || !weak.get()) return true;
    // A handler can accept the change and still send the focus elsewhere, so the active control is
    // checked as well as the answer.
    if (!arrived || form_.ActiveControl() != weak.get()) {
        swallow_ = watched;
        return true;
    }
    return false;
}

bool FormWindow::HandleInputMethod(ControlView*, QInputMethodEvent* event) {
    std::u32string text = rtl::utf8::decode(S(event->commitString()));
    // Text still being composed has no commit string yet. It is taken without effect, so the
    // widget does not show characters the kit has not received.
    if (text.empty()) return true;
    user_.Act(&form_, [&] {
        for (char32_t ch : text) form_.UserPressChar(ch);
    });
    return true;
}

void FormWindow::ShowPopupMenu(ControlView* view, const QPoint& global) {
    forms::TPopupMenu* popup = PopupOf(&view->control());
    if (!popup) return;
    forms::WeakRef<forms::TPopupMenu> weak(popup);
    // OnPopup runs before the menu is filled, so the screen can enable or hide items for this
    // showing. It may also free the menu, hence the test that follows.
    user_.Act(popup, [weak] {
        if (forms::TPopupMenu* p = weak.get()) forms::Fire(p->OnPopup, p);
    });
    if (!weak.get()) return;
    QMenu menu(top_);
    FillMenu(user_, menu, weak.get()->Items());
    if (!menu.isEmpty()) menu.exec(global);
}

void FormWindow::PersonClosed() {
    user_.Act(&form_, [this] { form_.Close(); });
}

void FormWindow::PersonActivated() {
    // Sync's own activateWindow comes back here as an activation; the test of Active() stops that
    // from going round.
    if (!form_.Visible() || form_.Active()) return;
    user_.Act(&form_, [this] { form_.Activate(); });
}

void FormWindow::PersonResized() {
    if (laying_out_ || !top_ || !top_->isVisible()) return;
    QRect g = top_->geometry();
    // A resize event that leaves the form's size as it was starts no step. Otherwise the position
    // is written along with the size, because dragging a left or top edge changes both.
    if (g.width() == form_.Width() && g.height() == form_.Height()) return;
    user_.Act(&form_, [this, g] { form_.SetBounds(g.x(), g.y(), g.width(), g.height()); });
}

}  // namespace forms_qt
