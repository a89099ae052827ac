#pragma once
// Declared screens: a screen's component tree written as a table beside its
// class, and the one loader that builds it.
//
// The table lists the form's own properties and then every component in
// creation order: what it is (and the member pointer that keeps it), name,
// parent, geometry, tab order, state, its texts in the three languages, data
// source and field, the handlers it binds by name, and class-specific
// settings. The class publishes its handler methods (and the data sources it
// binds) by name, as a published section does.
//
// The loader builds in the order the screens rely on: every component is
// made, named and placed; then every property is set and every data control
// bound; then the texts go to the translation dispatcher (one translation
// component per declaration, registered after its base's, so a descendant's
// texts win); the handlers are bound last, so nothing a screen wrote runs
// while its tree is being built. OnCreate runs after the constructors, when
// forms::Create finishes the form.
//
// Whatever does not resolve raises EDeclarationError naming it: a duplicate
// name, a parent, a data source, a field (at load when the dataset is open,
// otherwise when it first opens), a handler or its signature, a
// shortcut, a property the component cannot take, a text naming no
// component.
#include <any>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/data/data_source.hpp"
#include "platform/forms/form.hpp"
#include "platform/i18n/dispatcher.hpp"
#include "platform/i18n/translations.hpp"
#include "platform/rtl/exceptions.hpp"

namespace forms::layout {

// A declaration that does not fit the screen it is loaded into.
class EDeclarationError : public rtl::Exception {
public:
    using rtl::Exception::Exception;
};

// Portuguese, Spanish, English; an empty Spanish or English text falls back
// to the Portuguese one: {"&Grava"} or {"&Novo", "&Nuevo", "&New"}.
struct Texts {
    std::string portuguese{};
    std::string spanish{};
    std::string english{};

    i18n::Texts ToTranslation() const { return {portuguese, spanish, english}; }
};

// Left, top, width, height; all zero: the class's own size.
struct Bounds {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

enum class Event {
    // controls
    Click, DblClick, Enter, Exit, KeyDown, KeyPress, KeyUp, Resize,
    Change,      // edits, combo boxes, lookup combos, page controls, date pickers
    Changing,    // page controls (may refuse)
    Select,      // combo boxes
    TitleClick,  // data grids
    CellClick,   // data grids
    Popup,       // popup menus
    Timer,       // timers
    // the form
    Create, Show, Hide, Activate, Deactivate, Close, CloseQuery, Destroy,
};
const char* EventName(Event event);  // "OnClick"

// Event and the name of the published method that handles it.
struct On {
    Event event{};
    std::string handler{};
};

// How a declared component is made, and the member pointer (if any) that
// keeps it. Of<forms::TLabel>() or Member(&TF_Screen::B_Grava); Inherited()
// for a component the base screen made, whose properties and handlers a
// descendant's declaration sets.
struct Kind {
    std::string class_name{};
    std::function<TComponent*(TComponent* owner)> create{};
    std::function<void(TComponent& form, TComponent* made)> keep{};
    bool inherited = false;
};

inline Kind Inherited() {
    Kind kind;
    kind.inherited = true;
    return kind;
}

template <class T>
Kind Of() {
    static_assert(std::is_base_of_v<TComponent, T>);
    Kind kind;
    kind.class_name = T::StaticClassName;
    if constexpr (std::is_constructible_v<T, TComponent*>)
        kind.create = [](TComponent* owner) -> TComponent* { return new T(owner); };
    return kind;
}

template <class F, class T>
Kind Member(T* F::*member) {
    Kind kind = Of<T>();
    kind.keep = [member](TComponent& form, TComponent* made) {
        auto* screen = dynamic_cast<F*>(&form);
        auto* component = dynamic_cast<T*>(made);
        if (screen == nullptr || component == nullptr)
            throw EDeclarationError("the member for " + made->Name() + " belongs to another class than " +
                                    form.ClassName());
        screen->*member = component;
    };
    return kind;
}

// Settings the table columns do not cover, typed by the component's class:
// .set = Set<forms::TComboBox>([](forms::TComboBox& c) { c.Style = forms::csDropDownList; }).
template <class T, class Fn>
std::function<void(TComponent&)> Set(Fn fn) {
    return [fn](TComponent& component) {
        T* typed = dynamic_cast<T*>(&component);
        if (typed == nullptr)
            throw EDeclarationError(component.Name() + " (" + component.ClassName() + ") is not a " +
                                    T::StaticClassName);
        fn(*typed);
    };
}

// One component. Parents are declared before their children; an empty
// parent is the form. A menu item's parent is its menu or its parent item;
// a tab sheet's parent is its page control. Columns left at their defaults
// leave the class's own value.
struct Item {
    Kind is{};
    std::string name{};
    std::string parent{};
    Bounds at{};
    TAlign align = alNone;
    std::optional<TAnchors> anchors{};  // TAnchors{akLeft, akTop, akRight}; not given: left and top
    int tab = -1;
    bool visible = true;
    bool enabled = true;
    std::optional<TColor> color{};
    Texts caption{};          // an edit's caption is its text
    Texts hint{};             // a hint given is shown
    std::string shortcut{};   // menu items: "Ctrl+S", "F3", "Esc"
    std::string popup{};      // the control's popup menu
    std::string source{};     // data source published by the class
    std::string field{};
    std::vector<On> on{};
    std::function<void(TComponent&)> set{};
};

// The form's own properties; only those given are set (a descendant's
// declaration leaves its base's alone).
struct FormPart {
    std::string name{};
    Texts caption{};
    Bounds at{};
    std::optional<TFormBorderStyle> border{};
    std::optional<TBorderIcons> icons{};
    std::optional<TPosition> position{};
    std::optional<TWindowState> state{};
    std::optional<bool> key_preview{};
    std::string popup{};
    std::vector<On> on{};
};

// A message text the code reads by id ("IDS_0").
struct Message {
    std::string id{};
    Texts texts{};
};

// A translated property of a component this declaration did not make (a
// base's button whose caption a descendant changes); "" is the form.
struct Text {
    std::string component{};
    std::string property{};  // "Caption", "Hint" or "Text"
    Texts texts{};
};

// The translation component of a declaration. No name: the screen is not
// translated and shows its Portuguese texts.
struct Translation {
    Kind is{};  // Member(&TF_Screen::siLang_F_Screen), or {} when no member keeps it
    std::string name{};
    std::vector<Message> messages{};
    std::vector<Text> texts{};
};

struct Screen {
    FormPart form{};
    std::vector<Item> items{};
    Translation translation{};
};

// The texts of a declaration as the translation dispatcher takes them: the
// form's caption, every item's caption and hint, the extra texts and the
// messages.
i18n::FormTranslations Translations(const Screen& screen);

// A published method of screen class F: {"B_GravaClick", &TF_Screen::B_GravaClick}.
// A method of a base class may be published by a descendant.
template <class F>
class Method {
public:
    template <class C, class R, class... A>
        requires std::is_base_of_v<C, F>
    Method(std::string name, R (C::*method)(A...))
        : name_(std::move(name)), bind_([method](F& form) -> std::any {
              C* object = &form;
              return std::function<R(A...)>(
                  [object, method](A... args) -> R { return (object->*method)(std::forward<A>(args)...); });
          }) {}

    const std::string& name() const { return name_; }
    std::any Bind(F& form) const { return bind_(form); }

private:
    std::string name_;
    std::function<std::any(F&)> bind_{};
};

template <class F>
using Methods = std::vector<Method<F>>;

// A data source the declaration binds by name; it may belong to another
// form (a detail screen showing its list's record) and must outlive the
// controls bound to it.
struct Source {
    std::string name{};
    data::TDataSource* source = nullptr;
};

// Handlers by name, each a std::function of its method's exact signature.
class Handlers {
public:
    void Add(const std::string& name, std::any handler);
    bool Has(const std::string& name) const;
    // The handler as H; EDeclarationError naming it (and who binds it) when
    // absent or of another signature.
    template <class H>
    H Get(const std::string& name, const std::string& bound_by) const {
        const std::any& handler = Find(name, bound_by);
        if (const H* typed = std::any_cast<H>(&handler)) return *typed;
        throw EDeclarationError("the handler " + name + " does not have the signature " + bound_by + " needs");
    }

private:
    const std::any& Find(const std::string& name, const std::string& bound_by) const;
    std::map<std::string, std::any> handlers_;  // upper-case names
};

struct Bindings {
    std::vector<Source> sources{};
    // Required when the declaration names a translation component.
    i18n::LangDispatcher* dispatcher = nullptr;
};

// Builds screen on form (see the top of this file). Call it from the
// screen's constructor; a descendant loads its own declaration after its
// base's constructor has loaded the base's.
void LoadScreen(TForm& form, const Screen& screen, const Handlers& handlers, const Bindings& bindings);

template <class F>
void Load(F& form, const Screen& screen, const Methods<F>& methods, const Bindings& bindings = {}) {
    Handlers handlers;
    for (const Method<F>& method : methods) handlers.Add(method.name(), method.Bind(form));
    LoadScreen(form, screen, handlers, bindings);
}

}  // namespace forms::layout
