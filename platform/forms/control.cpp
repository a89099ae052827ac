/*
 * Keeps the parent and child tree of controls apart from ownership, and derives showing, focus and
 * anchored layout from it. Setters compare first and report real changes to the driver through
 * Changed. A resize flows from SetBounds to the anchored children, whose own SetBounds carries it
 * further down. Focus requests are checked here and then handed to the outermost form.
 */
#include "platform/forms/control.hpp"

#include <algorithm>

#include "platform/forms/application.hpp"
#include "platform/forms/form.hpp"
#include "platform/forms/menus.hpp"
#include "platform/rtl/exceptions.hpp"

namespace forms {

TControl::TControl(TComponent* owner) : TComponent(owner) {}

TControl::~TControl() {
    // Reached directly only for objects never freed through Free().
    ReportFreed();
    // Children are only detached: their owner frees them, and it need not be their parent.
    for (TControl* child : children_) child->parent_ = nullptr;
    children_.clear();
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
        parent_ = nullptr;
    }
}

void TControl::BeforeDestruction() {
    // The form must forget its active and entered controls while parent_ is still set, because
    // ParentForm() and ContainsControl() climb that chain. A control inside this one counts too,
    // as it leaves the form along with it.
    if (TForm* form = ParentForm(); form && form != this) {
        if (ContainsControl(form->active_control_)) form->active_control_ = nullptr;
        if (ContainsControl(form->entered_)) form->entered_ = nullptr;
    }
    for (TControl* child : children_) child->parent_ = nullptr;
    children_.clear();
    SetParent(nullptr);
}

void TControl::Notification(TComponent* /*component*/) {}

void TControl::SetParent(TControl* parent) {
    if (parent == parent_) return;
    if (TControl* old = parent_) {
        auto& siblings = old->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
        parent_ = nullptr;
        Application().Driver().ChildRemoved(*old, *this);
    }
    parent_ = parent;
    // The stored origin was measured against the former parent's size and means nothing in the new
    // one.
    anchor_origin_.reset();
    if (parent_) {
        // Taken before the push, so a control joining three siblings gets tab order 3, after
        // theirs if they still have 0 to 2.
        tab_order_ = static_cast<int>(parent_->children_.size());
        parent_->children_.push_back(this);
        Application().Driver().ChildAdded(*parent_, *this);
    }
}

TForm* TControl::ParentForm() const {
    const TControl* c = this;
    while (c) {
        if (auto* f = dynamic_cast<const TForm*>(c)) {
            // A form placed inside another control is passed over, so the answer is the outermost
            // one.
            if (!c->parent_) return const_cast<TForm*>(f);
        }
        c = c->parent_;
    }
    return nullptr;
}

bool TControl::ContainsControl(const TControl* control) const {
    // The climb starts at the control itself, so a control contains itself, and nullptr gives
    // false.
    for (const TControl* c = control; c; c = c->parent_)
        if (c == this) return true;
    return false;
}

void TControl::SetEnabled(bool value) {
    if (value == enabled_) return;
    enabled_ = value;
    Changed("Enabled");
}

void TControl::SetVisible(bool value) {
    if (value == visible_) return;
    visible_ = value;
    Changed("Visible");
}

void TControl::SetTabOrder(int order) {
    if (order == tab_order_) return;
    tab_order_ = order;
    Changed("TabOrder");
}

bool TControl::Showing() const {
    for (const TControl* c = this; c; c = c->parent_) {
        if (!c->visible_ || !c->enabled_) return false;
        if (c->parent_ && !c->parent_->ShowsChild(c)) return false;
        // A chain that ends in something other than a form is not on screen, however visible its
        // members are.
        if (!c->parent_) return dynamic_cast<const TForm*>(c) != nullptr;
    }
    return false;
}

void TControl::SetBounds(int left, int top, int width, int height) {
    bool resized = width != width_ || height != height_;
    const int old_width = width_;
    const int old_height = height_;
    Left = left;
    Top = top;
    width_ = width;
    height_ = height;
    if (resized) Changed("Bounds");
    if (resized) {
        // Children are placed before Resized() and OnResize run, so both see the finished layout.
        // A move without a change of size skips all of this.
        AnchorChildren(old_width, old_height);
        Resized();
        Fire(OnResize, this);
    }
}

void TControl::AnchorChildren(int old_width, int old_height) {
    static const TAnchors kLeftTop{akLeft, akTop};
    auto follows = [](const TControl* child) { return child->Align == alNone && child->Anchors != kLeftTop; };
    if (std::none_of(children_.begin(), children_.end(), follows)) return;
    // A child's resize handler may change the tree: walk a copy, skip the gone.
    std::vector<WeakRef<TControl>> children(children_.begin(), children_.end());
    for (const WeakRef<TControl>& weak : children) {
        TControl* child = weak.get();
        // An earlier child's handler may have freed this one, moved it to another parent or
        // changed its anchors, so each is checked again.
        if (child == nullptr || child->parent_ != this || !follows(child)) continue;
        const TAnchors anchors = child->Anchors;
        const TBounds now{child->Left, child->Top, child->width_, child->height_};
        std::optional<AnchorOrigin>& origin = child->anchor_origin_;
        // The origin is kept across resizes while the child still stands where the last one put
        // it. If that was Left 40 and the program has since moved it to 50, now differs from
        // given, and measuring starts afresh from 50 and the parent's size before this resize.
        if (!origin || origin->given != now || origin->anchors != anchors || origin->parent_width <= 0 ||
            origin->parent_height <= 0)
            origin = AnchorOrigin{anchors, old_width, old_height, now, now};
        const TBounds to =
            AnchoredBounds(anchors, origin->at, origin->parent_width, origin->parent_height, width_, height_);
        // Recorded before SetBounds, whose handlers may move the child again; the next resize then
        // notices the difference. Those handlers may also free the child, and origin refers into
        // it.
        origin->given = to;
        if (to != now) child->SetBounds(to.Left, to.Top, to.Width, to.Height);
    }
}

void TControl::SetText(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    Changed("Text");
}

TPopupMenu* TControl::PopupMenu() const { return popup_.get(); }
void TControl::SetPopupMenu(TPopupMenu* menu) {
    popup_ = WeakRef<TPopupMenu>(menu);
    Changed("PopupMenu");
}

void TControl::Click() { Fire(OnClick, this); }
void TControl::DblClick() { Fire(OnDblClick, this); }

bool TControl::CanFocus() const { return IsWindowed() && Showing(); }

bool TControl::Focused() const {
    TForm* form = ParentForm();
    // A form does not count as focused itself, even when it is active.
    return form && form != this && form->ActiveControl() == this;
}

void TControl::SetFocus() {
    TForm* form = ParentForm();
    if (!form || !CanFocus()) throw rtl::Exception("Cannot focus a disabled or invisible window");
    // For the form itself there is no control to activate, so passing the check above is enough.
    if (form == this) return;
    form->FocusControl(this);
}

void TControl::UserType(const std::string& /*text*/) {
    throw rtl::Exception("The control " + Name() + " (" + ClassName() + ") takes no typing");
}

void TControl::DoEnter() { Fire(OnEnter, this); }
void TControl::DoExit() { Fire(OnExit, this); }

}  // namespace forms
