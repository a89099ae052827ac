#pragma once
// Visual controls: geometry, visibility, enabled state, colours, texts,
// parents and children, focus and the user's edits.
//
// Program-side calls (Click(), SetText(), SetChecked() ...) run whatever the
// enabled or visible state is and propagate exceptions to their caller. The
// user's actions come through the driver (forms/testing) and are routed to
// HandleException.
#include <optional>
#include <string>
#include <vector>

#include "platform/forms/anchors.hpp"
#include "platform/forms/component.hpp"
#include "platform/forms/events.hpp"
#include "platform/forms/property.hpp"
#include "platform/forms/types.hpp"

namespace forms {

class TForm;
class TPopupMenu;

class TControl : public TComponent {
    FORMS_CLASS(TControl, TComponent)
public:
    explicit TControl(TComponent* owner);
    ~TControl() override;

    // ---- tree ----
    TControl* Parent() const { return parent_; }
    void SetParent(TControl* parent);
    const std::vector<TControl*>& Controls() const { return children_; }
    // The form this control sits on (itself for a form), nullptr when none.
    TForm* ParentForm() const;
    bool ContainsControl(const TControl* control) const;

    // ---- state ----
    bool Enabled() const { return enabled_; }
    virtual void SetEnabled(bool value);
    bool Visible() const { return visible_; }
    virtual void SetVisible(bool value);
    // Visible and enabled up to the form, and the form visible.
    bool Showing() const;
    // Whether a child is on screen when this control is (a page control
    // shows only its active page).
    virtual bool ShowsChild(const TControl* /*child*/) const { return true; }

    Property<int> Left{this, "Left", 0};
    Property<int> Top{this, "Top", 0};
    int Width() const { return width_; }
    int Height() const { return height_; }
    virtual void SetBounds(int left, int top, int width, int height);
    void SetWidth(int w) { SetBounds(Left, Top, w, height_); }
    void SetHeight(int h) { SetBounds(Left, Top, width_, h); }
    Property<TAlign> Align{this, "Align", alNone};
    // The parent's edges the control follows when the parent is resized
    // (controls of no Align only; see AnchoredBounds).
    Property<TAnchors> Anchors{this, "Anchors", {akLeft, akTop}};

    Property<TColor> Color{this, "Color", clBtnFace};
    FontProperty Font{this};
    Property<bool> ParentFont{this, "ParentFont", true};
    Property<std::string> Hint{this, "Hint"};
    Property<bool> ShowHint{this, "ShowHint", false};
    Property<TCursor> Cursor{this, "Cursor", crDefault};
    Property<bool> TabStop{this, "TabStop", false};
    int TabOrder() const { return tab_order_; }
    void SetTabOrder(int order);

    // Caption and Text are the same text, as on the platform.
    const std::string& Caption() const { return text_; }
    void SetCaption(const std::string& text) { SetText(text); }
    const std::string& Text() const { return text_; }
    virtual void SetText(const std::string& text);

    TPopupMenu* PopupMenu() const;
    void SetPopupMenu(TPopupMenu* menu);

    // ---- events ----
    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;
    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;
    TKeyEvent OnKeyDown;
    TKeyPressEvent OnKeyPress;
    TKeyEvent OnKeyUp;
    TNotifyEvent OnResize;

    // ---- program-side actions ----
    virtual void Click();
    void DblClick();

    // ---- focus ----
    // A windowed control that can hold the keyboard focus at all.
    virtual bool IsWindowed() const { return false; }
    bool CanFocus() const;
    bool Focused() const;
    // Raises rtl::Exception on a control that cannot take the focus. On a
    // visible form the exit and enter handlers run as a focus change does:
    // their exceptions go to HandleException and an exit that fails keeps
    // the focus where it was.
    void SetFocus();

    // ---- the user's side, used by drivers ----
    // The key is one the control handles itself (Enter in a memo, arrows in
    // a grid): dialog keys and default buttons are skipped.
    virtual bool WantsKey(Word /*key*/) const { return false; }
    // Enter / Esc as dialog keys: a default or cancel button (or a focused
    // button) takes them when the focused control does not want the key.
    virtual bool TakesDialogKey(Word /*key*/, const TControl* /*focused*/) const { return false; }
    // A key that every OnKeyDown let through (navigation in a grid).
    virtual void UserKeyDefault(Word /*key*/, TShiftState /*shift*/) {}
    // A character that reached the control after every handler.
    virtual void UserChar(char32_t /*ch*/) {}
    // The accelerator of its caption ("&Gravar": Alt+G) was pressed: a
    // button clicks, a label focuses its FocusControl. False when the
    // control does nothing with it.
    virtual bool UserAccelerator() { return false; }
    // The user replaces the whole text (select all, type). Raises
    // rtl::Exception when the control takes no typing.
    virtual void UserType(const std::string& text);
    // The user clicks (after focus moved when the control is windowed).
    virtual void UserClick() { Click(); }
    // Focus arrives / leaves. DoExit of a data-aware control writes its text
    // to the field before OnExit.
    virtual void DoEnter();
    virtual void DoExit();

    // ---- self-drawn controls ----
    // A control that draws its own face (a report page viewer) gives it as a
    // PNG for a window driver (empty: nothing to draw yet). FaceKey is empty
    // for ordinary controls; a self-drawn one always gives one, and it
    // changes whenever the face would, so the driver draws again only then.
    virtual std::string FaceKey() const { return {}; }
    virtual std::string FacePng() const { return {}; }

protected:
    void Notification(TComponent* component) override;
    void BeforeDestruction() override;
    virtual void Resized() {}
    // Reports a change of something the control shows to the driver.
    void Changed(const char* property) { NotifyPropertyChanged(*this, property); }

    std::string text_;

private:
    TControl* parent_ = nullptr;
    std::vector<TControl*> children_;
    bool enabled_ = true;
    bool visible_ = true;
    int width_ = 0;
    int height_ = 0;
    int tab_order_ = 0;
    WeakRef<TPopupMenu> popup_;

    // Where the control stood, and its parent's size then: what its anchors
    // measure from. Taken again whenever the control was moved or sized by
    // anything else than its parent's resize, or its anchors changed.
    struct AnchorOrigin {
        TAnchors anchors;
        int parent_width = 0;
        int parent_height = 0;
        TBounds at;
        TBounds given;  // where the parent's last resize put it
    };
    std::optional<AnchorOrigin> anchor_origin_;
    // Moves and sizes the anchored children after this control went from
    // old_width by old_height to its present size.
    void AnchorChildren(int old_width, int old_height);
};

}  // namespace forms
