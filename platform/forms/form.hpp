#pragma once
// Forms: showing, modal loops, closing, activation, focus and the key
// pipeline.
//
// A screen is a class derived from TForm that builds its components in its
// constructor and binds its handlers there; it is created through
// forms::Create<T>(owner) or Application().CreateForm(var), which run OnCreate
// after the constructor.
#include <string>
#include <vector>

#include "platform/forms/control.hpp"

namespace forms {

class TMainMenu;
class TMenuItem;

class TForm : public TControl {
    FORMS_CLASS(TForm, TControl)
public:
    explicit TForm(TComponent* owner);
    ~TForm() override;

    // ---- appearance ----
    Property<TFormBorderStyle> BorderStyle{this, "BorderStyle", bsSizeable};
    Property<TBorderIcons> BorderIcons{this, "BorderIcons", TBorderIcons{biSystemMenu, biMinimize, biMaximize}};
    Property<TWindowState> WindowState{this, "WindowState", wsNormal};
    Property<TPosition> Position{this, "Position", poDesigned};
    Property<TFormStyle> FormStyle{this, "FormStyle", fsNormal};
    bool KeyPreview = false;
    TMainMenu* Menu() const;
    void SetMenu(TMainMenu* menu);

    // ---- events ----
    TNotifyEvent OnCreate;
    TNotifyEvent OnShow;
    TNotifyEvent OnHide;
    TNotifyEvent OnActivate;
    TNotifyEvent OnDeactivate;
    TCloseEvent OnClose;
    TCloseQueryEvent OnCloseQuery;
    TNotifyEvent OnDestroy;
    TCanResizeEvent OnCanResize;

    // ---- showing and closing ----
    // Makes the form visible; OnShow runs here and its exceptions propagate
    // to the caller. A later Close hides it (or frees it when OnClose asks).
    void Show();
    void Hide();
    // Shows the form and runs its modal loop through the driver; returns the
    // modal result. Exceptions of OnShow propagate; exceptions of handlers
    // that the loop dispatches go to HandleException.
    TModalResult ShowModal();
    // On a modal form only sets the modal result to cancel (the loop closes);
    // otherwise asks OnCloseQuery and OnClose and hides, frees or keeps it.
    void Close();
    // Closes after the current handler and the current show complete.
    void PostClose();
    // Frees the form once the running handler has returned.
    void Release();
    bool CloseQuery();

    TModalResult ModalResult() const { return modal_result_; }
    void SetModalResult(TModalResult result) { modal_result_ = result; }
    bool Modal() const { return modal_; }
    bool Active() const { return active_; }
    // Whether OnCreate has run (the form went through forms::Create).
    bool Created() const { return created_; }

    // Driver side of the modal loop: true when the loop may end. Asks the
    // close handlers when a modal result is set; a refusal clears it.
    bool ModalLoopDone();

    // ---- focus ----
    TControl* ActiveControl() const { return active_control_; }
    // Setting nil takes the focus away: the focused control's exit runs.
    void SetActiveControl(TControl* control);
    // Moves the focus; returns whether it arrived. Exit and enter handlers
    // run routed (HandleException); a failing exit keeps the focus.
    bool FocusControl(TControl* control);
    // Next (or previous) focusable control in tab order after current,
    // wrapping around; nullptr when there is none.
    TControl* FindNextControl(TControl* current, bool forward, bool check_tab_stop) const;
    void SelectNext(TControl* current, bool forward = true, bool check_tab_stop = true);
    // Controls that can take the focus, in tab order.
    std::vector<TControl*> TabOrderList() const;

    // ---- keys (driver side) ----
    // The whole path of one key press: menu shortcuts of the focused
    // control's popups and its parents', then of the form's main menu;
    // dialog keys (Tab, default/cancel buttons); OnKeyDown (form first with
    // KeyPreview, then the control); the character through OnKeyPress; then
    // OnKeyUp. Setting the key to 0 swallows it. Every step is routed.
    // Alt with a letter or digit presses the accelerator of a caption when
    // no shortcut took it.
    // Returns true when the key went through every handler to the focused
    // control (a window driver then lets the widget move its caret), false
    // when something swallowed it.
    bool UserKey(Word key, TShiftState shift, char32_t ch);
    // A typed character without a key code (the OnKeyPress path only).
    void UserPressChar(char32_t ch);
    // The accelerator ch ("&Gravar": 'g', any case): the first control on
    // screen whose caption carries it and that acts on it (routed). False
    // when none did.
    bool PressAccelerator(char32_t ch);
    // Shortcut lookup alone: returns true when an enabled item took it.
    bool IsShortCut(TShortCut shortcut);

    // ---- driver side of activation ----
    void Activate();
    void Deactivate();

    bool IsWindowed() const override { return true; }

    void AfterConstruction() override;

protected:
    void BeforeDestruction() override;
    void Notification(TComponent* component) override;
    void Resized() override;

public:
    void SetBounds(int left, int top, int width, int height) override;
    void SetVisible(bool value) override;

private:
    friend class TControl;
    bool CloseModal();
    void DoShowing();
    void FocusFirst();
    bool MoveFocus(TControl* control);
    void SetActiveControlField(TControl* control);

    TModalResult modal_result_ = mrNone;
    bool modal_ = false;
    bool modal_done_ = false;
    bool closing_modal_ = false;  // the close handlers of the modal loop are running
    bool active_ = false;
    bool created_ = false;
    bool release_after_modal_ = false;
    TControl* active_control_ = nullptr;  // where the focus is (or goes on activation)
    TControl* entered_ = nullptr;         // the control whose OnEnter ran last
    TControl* exiting_ = nullptr;         // the control whose OnExit is running
    WeakRef<TMainMenu> menu_;
};

}  // namespace forms
