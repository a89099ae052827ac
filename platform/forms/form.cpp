/*
 * Carries a form through creation, showing, closing, activation, focus and key input. SetVisible
 * keeps the visible flag, Screen and the driver in step and fires OnShow or OnHide; Show, Hide and
 * ShowModal go through it. ShowModal hands control to the driver, whose loop ends through
 * ModalLoopDone, which asks the close handlers once a modal result is set. Focus is held in two
 * fields: active_control_ is where it belongs, entered_ is the control last entered, and MoveFocus
 * brings them together. Handlers run through Routed report failure as false, while those fired
 * directly throw to the caller.
 */
#include "platform/forms/form.hpp"

#include <algorithm>
#include <functional>

#include "platform/data/errors.hpp"
#include "platform/forms/application.hpp"
#include "platform/forms/menus.hpp"
#include "platform/rtl/exceptions.hpp"

namespace forms {

namespace {

// Routed call of one handler step, as the event loop would run it.
bool Routed(TObject* sender, const std::function<void()>& fn) { return Application().Dispatch(sender, fn); }

// Walks depth first, each control before its children. A hidden or disabled child drops its whole
// subtree, but one that merely fails the windowed or tab stop test still has its children visited.
// With A at order 1 and B at order 0 holding C, all of them tab stops, the result is B, C, A.
// Equal orders keep their Controls() sequence.
void CollectTabOrder(const TControl* parent, bool check_tab_stop, std::vector<TControl*>& out) {
    std::vector<TControl*> children = parent->Controls();
    std::stable_sort(children.begin(), children.end(),
                     [](const TControl* a, const TControl* b) { return a->TabOrder() < b->TabOrder(); });
    for (TControl* child : children) {
        if (!child->Visible() || !child->Enabled()) continue;
        if (child->IsWindowed() && (!check_tab_stop || child->TabStop)) out.push_back(child);
        CollectTabOrder(child, check_tab_stop, out);
    }
}

}  // namespace

TForm::TForm(TComponent* owner) : TControl(owner) {
    // During construction this resolves to TForm::SetVisible, even for a derived form. Starting
    // hidden makes the first show a real transition that passes the created_ check.
    SetVisible(false);
    Color = clBtnFace;
}

TForm::~TForm() = default;

void TForm::AfterConstruction() {
    // Set before OnCreate runs, because that handler may show the form and SetVisible(true) throws
    // while this is false.
    created_ = true;
    // OnCreate failures are shown and the form lives on, as on the platform.
    if (OnCreate) Routed(this, [this] { OnCreate(this); });
}

// Hides the form by hand instead of through SetVisible, so neither OnDeactivate nor OnHide runs
// during destruction; Screen and the driver are still told. OnDestroy comes before the base class
// step.
void TForm::BeforeDestruction() {
    if (Visible()) {
        active_ = false;
        TControl::SetVisible(false);
        Screen().FormHidden(this);
        Application().Driver().FormVisibilityChanged(*this, false);
    }
    if (OnDestroy) Routed(this, [this] { OnDestroy(this); });
    TControl::BeforeDestruction();
}

// Clears the pointers directly, not through MoveFocus, so no exit or enter step runs for the
// component concerned.
void TForm::Notification(TComponent* component) {
    if (component == active_control_) active_control_ = nullptr;
    if (component == entered_) entered_ = nullptr;
}

TMainMenu* TForm::Menu() const { return menu_.get(); }
void TForm::SetMenu(TMainMenu* menu) {
    menu_ = WeakRef<TMainMenu>(menu);
    Changed("Menu");
}

void TForm::SetBounds(int left, int top, int width, int height) {
    // A pure move is not asked about. A refused resize drops the whole call, so a new left or top
    // given with it is not applied either.
    if (OnCanResize && (width != Width() || height != Height())) {
        bool resize = true;
        OnCanResize(this, width, height, resize);
        if (!resize) return;
    }
    TControl::SetBounds(left, top, width, height);
}

void TForm::Resized() {}

// ---------------------------------------------------------------- showing

void TForm::SetVisible(bool value) {
    // Repeated calls stop here, so OnShow and OnHide fire once per transition.
    if (value == Visible()) return;
    if (value) {
        if (!created_)
            throw std::logic_error("Form " + ClassName() + " was not created through forms::Create or CreateForm");
        // The form is already visible to Screen and the driver when OnShow runs, which is why a
        // throwing handler needs all three steps undone below.
        TControl::SetVisible(true);
        Screen().FormShown(this);
        Application().Driver().FormVisibilityChanged(*this, true);
        try {
            Fire(OnShow, this);
        } catch (...) {
            // A form whose show failed is not left on screen.
            TControl::SetVisible(false);
            Screen().FormHidden(this);
            Application().Driver().FormVisibilityChanged(*this, false);
            throw;
        }
    } else {
        // Remembered first because Deactivate clears active_. Activation is handed on after
        // OnHide, to whichever form Screen then names, and just when this form had held it.
        bool was_active = active_;
        if (active_) Deactivate();
        TControl::SetVisible(false);
        Screen().FormHidden(this);
        Application().Driver().FormVisibilityChanged(*this, false);
        Fire(OnHide, this);
        if (was_active) {
            if (TForm* next = Screen().ActiveForm(); next && !next->Active()) next->Activate();
        }
    }
}

void TForm::Show() {
    // OnShow may hide the form again. Activate then returns at once, and the second visibility
    // test keeps the driver from being told of a show that did not last.
    if (!Visible()) SetVisible(true);
    Activate();
    if (Visible()) Application().Driver().FormShown(*this);
}

void TForm::Hide() { SetVisible(false); }

TModalResult TForm::ShowModal() {
    if (Visible() || modal_) throw rtl::Exception("Cannot make a visible window modal");
    if (!Enabled()) throw rtl::Exception("Cannot make a visible window modal");
    modal_ = true;
    // The flags are reset on each run because the same form can be shown modally again after an
    // earlier run left modal_done_ true.
    modal_done_ = false;
    release_after_modal_ = false;
    Application().PushModal(this);
    // Undoes PushModal and modal_ on every way out, including an exception from OnShow or from the
    // driver.
    struct Unwind {
        TForm* form;
        ~Unwind() {
            Application().PopModal(form);
            form->modal_ = false;
        }
    } unwind{this};
    // Stands outside the try block because SetVisible hides the form itself when OnShow throws.
    SetVisible(true);  // OnShow: exceptions reach the caller
    try {
        Activate();
        // A modal result set while showing does not end the loop; a posted
        // close does.
        modal_result_ = mrNone;
        // The driver must keep looping until ModalLoopDone() returns true; that is the one place
        // where modal_done_ becomes true, and returning earlier raises the error below.
        Application().Driver().RunModal(*this);
        if (!modal_done_)
            throw EUserDriverError("the driver returned while the modal form " + ClassName() + " \"" + Caption() +
                                   "\" was still open");
    } catch (...) {
        if (Visible()) SetVisible(false);
        throw;
    }
    // Copied before hiding, since OnHide runs in SetVisible(false) and could set another modal
    // result.
    TModalResult result = modal_result_;
    if (Visible()) SetVisible(false);
    // A release asked for during the loop is carried out now. Release() posts the Free, so the
    // form is still there when unwind touches it on return.
    if (release_after_modal_) {
        release_after_modal_ = false;
        modal_ = false;
        Release();
    }
    return result;
}

bool TForm::CloseQuery() {
    // Starts true, so closing is allowed unless a handler objects.
    bool can_close = true;
    Fire(OnCloseQuery, this, can_close);
    return can_close;
}

void TForm::Close() {
    // The handlers are not asked here: ModalLoopDone() sees the result and asks them from the
    // loop.
    if (modal_) {
        modal_result_ = mrCancel;
        return;
    }
    TCloseAction action = caHide;
    // Shared by the normal path and the lost connection path. It reads action by reference, so it
    // acts on whatever OnClose left there.
    const auto fecha = [&] {
        switch (action) {
            case caNone: break;
            case caHide: Hide(); break;
            case caMinimize: WindowState = wsMinimized; break;
            case caFree: Release(); break;
        }
    };
    try {
        if (!CloseQuery()) return;
        Fire(OnClose, this, action);
    } catch (const std::exception& e) {
        // With the connection gone nothing the close handlers wanted to
        // save or check can be done: the form still closes, and the loss
        // goes on to be told.
        if (!data::LostConnectionError(e)) throw;
        if (action == caNone) action = caHide;
        fecha();
        throw;
    }
    fecha();
}

// Decides whether the modal form may close, without hiding it; ShowModal does that after the loop.
// If a button sets mrOk and OnCloseQuery refuses, action stays caNone, the result goes back to
// mrNone and the loop continues.
bool TForm::CloseModal() {
    bool closed = false;
    bool lost = false;
    TCloseAction action = caNone;
    bool ok = Routed(this, [&] {
        try {
            if (CloseQuery()) {
                action = caHide;
                Fire(OnClose, this, action);
            }
        } catch (const std::exception& e) {
            // Noted here because Routed does not pass the exception on to this method; the rethrow
            // still lets it be reported.
            lost = data::LostConnectionError(e) != nullptr;
            throw;
        }
    });
    if (lost) {
        // Closed as Close() closes, and as cancelled: whatever the button
        // meant was not done.
        if (action == caNone) action = caHide;
        modal_result_ = mrCancel;
        ok = true;
    }
    // A failed handler counts as a refusal. Clearing the result stops the loop from asking again
    // on its next turn.
    if (!ok) {
        modal_result_ = mrNone;
        return false;
    }
    if (action == caNone) {
        modal_result_ = mrNone;
    } else {
        // Deletion waits for ShowModal, which still uses the form after the loop. Here each action
        // other than caNone ends the loop, caMinimize included.
        if (action == caFree) release_after_modal_ = true;
        closed = true;
    }
    return closed;
}

bool TForm::ModalLoopDone() {
    // Once true the answer stays true for this run, so the close handlers are not asked again
    // after they agreed.
    if (modal_done_) return true;
    if (!Visible()) {  // hidden by code while modal: the loop ends
        if (modal_result_ == mrNone) modal_result_ = mrCancel;
        modal_done_ = true;
        return true;
    }
    // The close handlers may ask the user (a dialog runs a loop of its own,
    // whose idle turns come back here): one close question at a time.
    if (modal_result_ != mrNone && !closing_modal_) {
        closing_modal_ = true;
        bool closed = false;
        try {
            closed = CloseModal();
        } catch (...) {
            closing_modal_ = false;
            throw;
        }
        closing_modal_ = false;
        if (closed) modal_done_ = true;
    }
    return modal_done_;
}

void TForm::PostClose() {
    // The form may be destroyed before the posted call runs; the weak reference then turns it into
    // a no-op.
    WeakRef<TForm> self(this);
    Application().Post([self] {
        if (TForm* f = self.get()) f->Close();
    });
}

void TForm::Release() {
    // While the modal loop runs the request is just recorded, and ShowModal calls back here once
    // the loop is done.
    if (modal_ && !modal_done_) {
        release_after_modal_ = true;
        return;
    }
    WeakRef<TForm> self(this);
    Application().Post([self] {
        if (TForm* f = self.get()) f->Free();
    });
}

// ---------------------------------------------------------------- activation and focus

void TForm::Activate() {
    if (active_ || !Visible()) return;
    // The previous form is deactivated first, so its OnDeactivate runs before this form's
    // OnActivate.
    if (TForm* previous = Screen().ActiveForm(); previous && previous != this && previous->active_)
        previous->Deactivate();
    active_ = true;
    Screen().FormShown(this);  // on top
    Changed("Active");
    if (OnActivate) Routed(this, [this] { OnActivate(this); });
    // OnActivate may have hidden the form or activated another one; moving the focus then would
    // run enter handlers on an inactive form.
    if (!active_) return;
    // Prefers the remembered control and falls back to the first tab stop. Deactivate leaves
    // entered_ alone, so returning to the same control does not run its enter step again.
    TControl* target = active_control_;
    if (!target || !target->CanFocus()) target = FindNextControl(nullptr, true, true);
    if (target && target != entered_) MoveFocus(target);
}

void TForm::Deactivate() {
    if (!active_) return;
    active_ = false;
    Changed("Active");
    if (OnDeactivate) Routed(this, [this] { OnDeactivate(this); });
}

void TForm::SetActiveControlField(TControl* control) {
    if (control == active_control_) return;
    active_control_ = control;
    Changed("ActiveControl");
}

// Runs the exit step of entered_, then the enter step of control, and returns whether control got
// the focus. Suppose focus goes from A to C and A's exit handler focuses B: the nested call finds
// A in exiting_, enters B and returns true. The outer call then sees entered_ is B, not A, and
// returns false without entering C.
bool TForm::MoveFocus(TControl* control) {
    if (control == entered_) {
        SetActiveControlField(control);
        return true;
    }
    if (TControl* leaving = entered_; leaving != nullptr && leaving == exiting_) {
        // The exit moves the focus on itself: its control is left already,
        // so its exit does not run a second time.
        entered_ = control;
        SetActiveControlField(control);
        if (control) Routed(control, [control] { control->DoEnter(); });
        return true;
    }
    if (TControl* leaving = entered_) {
        struct Saindo {
            TControl*& exiting;
            Saindo(TControl*& e, TControl* c) : exiting(e) { exiting = c; }
            ~Saindo() { exiting = nullptr; }
        };
        // The inner scope clears exiting_ as soon as the exit step ends, even by exception, so
        // later moves are not mistaken for nested ones.
        const bool saiu = [&] {
            Saindo saindo(exiting_, leaving);
            return Routed(leaving, [leaving] { leaving->DoExit(); });
        }();
        if (!saiu) {
            // The control refused to lose the focus.
            SetActiveControlField(entered_);
            return false;
        }
        // The exit may have moved the focus itself (a SetFocus back on the
        // control that was leaving keeps it there).
        if (entered_ != leaving) return entered_ == control;
    }
    // Set before DoEnter, so an enter handler that moves the focus on leaves this control
    // properly. A failing enter step does not undo the move.
    entered_ = control;
    SetActiveControlField(control);
    if (control) Routed(control, [control] { control->DoEnter(); });
    return true;
}

bool TForm::FocusControl(TControl* control) {
    if (control && control->ParentForm() != this) throw rtl::Exception("Control belongs to another form");
    if (control && !control->CanFocus()) throw rtl::Exception("Cannot focus a disabled or invisible window");
    // An inactive form just remembers the control; its enter step waits for Activate().
    if (!active_) {
        SetActiveControlField(control);
        return true;
    }
    return MoveFocus(control);
}

void TForm::SetActiveControl(TControl* control) {
    if (control) {
        FocusControl(control);
        return;
    }
    if (!active_) {
        SetActiveControlField(nullptr);
        return;
    }
    MoveFocus(nullptr);
}

std::vector<TControl*> TForm::TabOrderList() const {
    std::vector<TControl*> out;
    CollectTabOrder(this, true, out);
    return out;
}

// With three entries and current not in the list, forward starts at 2 and first tries (2+1)%3 = 0;
// backward starts at 0 and first tries (0+3-1)%3 = 2. Adding n before subtracting keeps the
// unsigned index from wrapping below zero. current is skipped even after a full turn, so a list
// holding it alone gives nullptr.
TControl* TForm::FindNextControl(TControl* current, bool forward, bool check_tab_stop) const {
    std::vector<TControl*> list;
    CollectTabOrder(this, check_tab_stop, list);
    if (list.empty()) return nullptr;
    auto it = std::find(list.begin(), list.end(), current);
    std::size_t n = list.size();
    std::size_t start;
    if (it == list.end()) {
        start = forward ? n - 1 : 0;  // next of "nothing" is the first
    } else {
        start = static_cast<std::size_t>(it - list.begin());
    }
    for (std::size_t step = 1; step <= n; ++step) {
        std::size_t i = forward ? (start + step) % n : (start + n - step) % n;
        if (list[i] != current && list[i]->CanFocus()) return list[i];
    }
    return nullptr;
}

void TForm::SelectNext(TControl* current, bool forward, bool check_tab_stop) {
    if (TControl* next = FindNextControl(current, forward, check_tab_stop)) FocusControl(next);
}

// ---------------------------------------------------------------- keys

bool TForm::IsShortCut(TShortCut shortcut) {
    if (shortcut == 0) return false;
    // Searches outward from the focused control, so the nearest popup menu wins over those of its
    // parents and over the main menu.
    TControl* start = active_control_ ? active_control_ : this;
    for (TControl* c = start; c; c = c->Parent())
        if (TPopupMenu* popup = c->PopupMenu(); popup && popup->IsShortCut(shortcut)) return true;
    if (TMainMenu* menu = Menu(); menu && menu->IsShortCut(shortcut)) return true;
    return false;
}

namespace {

// Follows Controls() order, not tab order, and asks a container before its children. Hidden or
// disabled controls are passed over with everything inside them.
TControl* FindDialogKeyTaker(TControl* root, Word key, const TControl* focused) {
    for (TControl* c : root->Controls()) {
        if (!c->Visible() || !c->Enabled()) continue;
        if (c->TakesDialogKey(key, focused)) return c;
        if (TControl* found = FindDialogKeyTaker(c, key, focused)) return found;
    }
    return nullptr;
}

}  // namespace

bool TForm::UserKey(Word key, TShiftState shift, char32_t ch) {
    TControl* target = active_control_ ? active_control_ : this;

    bool handled = false;
    // A shortcut handler that failed also ends the key here, so the same press does not go on to
    // the control.
    if (!Routed(target, [&] { handled = IsShortCut(ShortCut(key, shift)); }) || handled) return false;

    if (shift.contains(ssAlt) && !shift.contains(ssCtrl) &&
        ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9'))) {
        // Letters are lowered for the comparison in PressAccelerator: 'G' (71) becomes 71 - 65 +
        // 97 = 103, 'g'. Digits pass unchanged.
        char32_t letter = key >= 'A' && key <= 'Z' ? static_cast<char32_t>(key - 'A' + 'a') : key;
        if (PressAccelerator(letter)) return false;
    }

    // A control that wants the key keeps Tab, Return and Escape for itself, as a multi-line editor
    // would.
    if (target == this || !target->WantsKey(key)) {
        bool plain = !shift.contains(ssCtrl) && !shift.contains(ssAlt);
        if (key == VK_TAB && plain) {
            Routed(this, [&] { SelectNext(target == this ? nullptr : target, !shift.contains(ssShift)); });
            return false;
        }
        if ((key == VK_RETURN || key == VK_ESCAPE) && shift.empty()) {
            if (TControl* button = FindDialogKeyTaker(this, key, target == this ? nullptr : target)) {
                Routed(button, [button] { button->Click(); });
                return false;
            }
        }
    }

    bool through = false;
    // Each stage sees what the previous one left in k, and 0 stops the rest. Working on a copy
    // lets the OnKeyUp stage start from the original key. If a handler throws, through stays
    // false.
    Routed(target, [&] {
        Word k = key;
        if (KeyPreview || target == this) Fire(OnKeyDown, this, k, shift);
        if (k != 0 && target != this) Fire(target->OnKeyDown, target, k, shift);
        if (k != 0 && target != this) target->UserKeyDefault(k, shift);
        through = k != 0;
    });
    // The driver's character takes precedence; CharOfKey derives one when none was given.
    char32_t c = ch ? ch : CharOfKey(key, shift);
    if (c != 0) UserPressChar(c);
    Routed(target, [&] {
        Word k = key;
        if (KeyPreview || target == this) Fire(OnKeyUp, this, k, shift);
        if (k != 0 && target != this) Fire(target->OnKeyUp, target, k, shift);
    });
    return through;
}

namespace {

// Controls on screen in tab order of their parents, containers before their
// children (the order a person reads a dialog in).
void CollectShowing(TControl* parent, std::vector<TControl*>& out) {
    std::vector<TControl*> children = parent->Controls();
    std::stable_sort(children.begin(), children.end(),
                     [](const TControl* a, const TControl* b) { return a->TabOrder() < b->TabOrder(); });
    for (TControl* child : children) {
        if (!child->Showing()) continue;
        out.push_back(child);
        CollectShowing(child, out);
    }
}

}  // namespace

// A matching control that declines lets the search go on, so captions can share a letter. A
// handler that fails counts as having taken it.
bool TForm::PressAccelerator(char32_t ch) {
    if (ch == 0) return false;
    std::vector<TControl*> candidates;
    CollectShowing(this, candidates);
    for (TControl* c : candidates) {
        if (AcceleratorOf(c->Caption()) != ch) continue;
        bool acted = false;
        if (!Routed(c, [&] { acted = c->UserAccelerator(); }) || acted) return true;
    }
    return false;
}

void TForm::UserPressChar(char32_t ch) {
    TControl* target = active_control_ ? active_control_ : this;
    Routed(target, [&] {
        // OnKeyPress handlers can replace the character or clear it to 0; UserChar receives the
        // final value.
        char32_t c = ch;
        if (KeyPreview || target == this) Fire(OnKeyPress, this, c);
        if (c != 0 && target != this) {
            Fire(target->OnKeyPress, target, c);
            if (c != 0) target->UserChar(c);
        }
    });
}

}  // namespace forms
