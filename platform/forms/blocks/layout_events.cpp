// The events a declaration binds by name, and which classes have them.
#include "platform/forms/blocks/layout_parts.hpp"

#include "platform/forms/dbctrls.hpp"
#include "platform/forms/extctrls.hpp"
#include "platform/forms/menus.hpp"

namespace forms::layout {

// The switch has no default, so a compiler that warns about unhandled enumerators points here when
// an Event is added. A new one needs its case in Bind as well.
const char* EventName(Event event) {
    switch (event) {
        case Event::Click: return "OnClick";
        case Event::DblClick: return "OnDblClick";
        case Event::Enter: return "OnEnter";
        case Event::Exit: return "OnExit";
        case Event::KeyDown: return "OnKeyDown";
        case Event::KeyPress: return "OnKeyPress";
        case Event::KeyUp: return "OnKeyUp";
        case Event::Resize: return "OnResize";
        case Event::Change: return "OnChange";
        case Event::Changing: return "OnChanging";
        case Event::Select: return "OnSelect";
        case Event::TitleClick: return "OnTitleClick";
        case Event::CellClick: return "OnCellClick";
        case Event::Popup: return "OnPopup";
        case Event::Timer: return "OnTimer";
        case Event::Create: return "OnCreate";
        case Event::Show: return "OnShow";
        case Event::Hide: return "OnHide";
        case Event::Activate: return "OnActivate";
        case Event::Deactivate: return "OnDeactivate";
        case Event::Close: return "OnClose";
        case Event::CloseQuery: return "OnCloseQuery";
        case Event::Destroy: return "OnDestroy";
    }
    // Reached only by a value that is none of the enumerators above.
    return "On?";
}

namespace parts {

// A form that has no name yet is called by its class: with class TF_Screen and no name, B_Grava
// becomes TF_Screen.B_Grava, and an empty name gives TF_Screen alone.
std::string Where(const TComponent& form, const std::string& name) {
    const std::string screen = form.Name().empty() ? form.ClassName() : form.Name();
    return name.empty() ? screen : screen + "." + name;
}

namespace {

// The member of the first class in Ts that component is, set to the handler.
template <class... Ts>
struct Candidates {
    // The fold tries the classes from left to right and stops at the first that fits, so the order
    // of Ts decides for a component that is more than one of them. False means that none fitted.
    template <class Member>
    static bool Bind(TComponent& component, Member member, const Handlers& handlers, const std::string& name,
                     const std::string& where) {
        return (TryOne<Ts>(component, member, handlers, name, where) || ...);
    }

    // False says only that the component is no T. A handler that is absent or has another
    // signature leaves as an exception from Get, so the two failures are never confused.
    template <class T, class Member>
    static bool TryOne(TComponent& component, Member member, const Handlers& handlers, const std::string& name,
                       const std::string& where) {
        T* typed = As<T>(&component);
        if (typed == nullptr) return false;
        auto& slot = member(*typed);
        // The type of the slot chooses the signature asked for: a slot of
        // std::function<void(TObject*)> accepts a method taking one TObject*, and one without
        // arguments raises. Get throws before the assignment, so a failure leaves the earlier
        // handler in place.
        slot = handlers.Get<std::decay_t<decltype(slot)>>(name, where);
        return true;
    }
};

// A macro because a member's name cannot be passed as an argument. The lambda is generic, so one
// text serves unrelated classes that each have a member of that name, and it returns a reference,
// so that the assignment in TryOne reaches the component and not a copy.
#define DOVR_EVENT(member) [](auto& c) -> auto& { return c.member; }

// This table decides which classes have which event. Each class listed in a case must have the
// member named there, or the case does not compile.
bool Bind(TComponent& c, const On& on, const Handlers& h, const std::string& where) {
    const std::string& n = on.handler;
    switch (on.event) {
        // A component that is no TControl gets a second try as a TMenuItem. The other events of
        // this group accept controls only.
        case Event::Click: return Candidates<TControl, TMenuItem>::Bind(c, DOVR_EVENT(OnClick), h, n, where);
        case Event::DblClick: return Candidates<TControl>::Bind(c, DOVR_EVENT(OnDblClick), h, n, where);
        case Event::Enter: return Candidates<TControl>::Bind(c, DOVR_EVENT(OnEnter), h, n, where);
        case Event::Exit: return Candidates<TControl>::Bind(c, DOVR_EVENT(OnExit), h, n, where);
        case Event::KeyDown: return Candidates<TControl>::Bind(c, DOVR_EVENT(OnKeyDown), h, n, where);
        case Event::KeyPress: return Candidates<TControl>::Bind(c, DOVR_EVENT(OnKeyPress), h, n, where);
        case Event::KeyUp: return Candidates<TControl>::Bind(c, DOVR_EVENT(OnKeyUp), h, n, where);
        case Event::Resize: return Candidates<TControl>::Bind(c, DOVR_EVENT(OnResize), h, n, where);
        // Each of these classes is asked for its own OnChange, and the handler must match the type
        // of the one that is found, which need not be the same for all five.
        case Event::Change:
            return Candidates<TCustomEdit, TComboBox, TDBLookupComboBox, TPageControl, TDateTimePicker>::Bind(
                c, DOVR_EVENT(OnChange), h, n, where);
        case Event::Changing: return Candidates<TPageControl>::Bind(c, DOVR_EVENT(OnChanging), h, n, where);
        case Event::Select: return Candidates<TComboBox>::Bind(c, DOVR_EVENT(OnSelect), h, n, where);
        case Event::TitleClick: return Candidates<TDBGrid>::Bind(c, DOVR_EVENT(OnTitleClick), h, n, where);
        case Event::CellClick: return Candidates<TDBGrid>::Bind(c, DOVR_EVENT(OnCellClick), h, n, where);
        case Event::Popup: return Candidates<TPopupMenu>::Bind(c, DOVR_EVENT(OnPopup), h, n, where);
        case Event::Timer: return Candidates<TTimer>::Bind(c, DOVR_EVENT(OnTimer), h, n, where);
        // From here on only the form fits, so declaring one of these events on a component that is
        // no TForm ends in the error of BindEvent.
        case Event::Create: return Candidates<TForm>::Bind(c, DOVR_EVENT(OnCreate), h, n, where);
        case Event::Show: return Candidates<TForm>::Bind(c, DOVR_EVENT(OnShow), h, n, where);
        case Event::Hide: return Candidates<TForm>::Bind(c, DOVR_EVENT(OnHide), h, n, where);
        case Event::Activate: return Candidates<TForm>::Bind(c, DOVR_EVENT(OnActivate), h, n, where);
        case Event::Deactivate: return Candidates<TForm>::Bind(c, DOVR_EVENT(OnDeactivate), h, n, where);
        case Event::Close: return Candidates<TForm>::Bind(c, DOVR_EVENT(OnClose), h, n, where);
        case Event::CloseQuery: return Candidates<TForm>::Bind(c, DOVR_EVENT(OnCloseQuery), h, n, where);
        case Event::Destroy: return Candidates<TForm>::Bind(c, DOVR_EVENT(OnDestroy), h, n, where);
    }
    // A value outside the enumeration is treated like a component without the event.
    return false;
}

#undef DOVR_EVENT

}  // namespace

// The class is tested before the handler is looked up, so an event the component lacks is reported
// as such even when the handler's name is wrong too. Errors about the handler come from
// Handlers::Get and pass through unchanged, with where as the binder they name.
void BindEvent(TComponent& component, const On& on, const Handlers& handlers, const std::string& where) {
    if (!Bind(component, on, handlers, where))
        throw EDeclarationError(where + ": " + component.ClassName() + " has no such event");
}

}  // namespace parts
}  // namespace forms::layout
