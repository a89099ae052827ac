/*
 * Builds a form from a declaration in passes: LoadScreen first makes and places the components,
 * then sets the form's own properties, then each item's properties and data binding, then the
 * translation, and binds events last. References go by component name and are looked up on the
 * form, so a parent made here must be declared before its children, while popup menus may be
 * declared anywhere. Names that lead nowhere and values a component cannot take raise
 * EDeclarationError instead of being passed over.
 */
#include "platform/forms/blocks/layout.hpp"

#include "platform/forms/blocks/layout_parts.hpp"
#include "platform/forms/extctrls.hpp"
#include "platform/forms/menus.hpp"
#include "platform/i18n/form_translation.hpp"
#include "platform/rtl/strutils.hpp"

namespace forms::layout {

using parts::Where;

namespace {

// One language is enough to count as given, though the setters below write the Portuguese text.
bool HasText(const Texts& texts) {
    return !texts.portuguese.empty() || !texts.spanish.empty() || !texts.english.empty();
}

// All zeros means not declared, so a declared 0, 0, 0, 0 leaves the control where it is.
bool HasBounds(const Bounds& at) { return at.left != 0 || at.top != 0 || at.width != 0 || at.height != 0; }

TComponent& Resolve(TForm& form, const std::string& name, const std::string& what, const std::string& where) {
    // An empty name stands for the form, which makes it the default parent.
    if (name.empty()) return form;
    TComponent* found = form.FindComponent(name);
    if (found == nullptr) throw EDeclarationError("the " + what + " " + name + " of " + where + " does not exist");
    return *found;
}

TPopupMenu& ResolvePopup(TForm& form, const std::string& name, const std::string& where) {
    auto* popup = As<TPopupMenu>(&Resolve(form, name, "popup menu", where));
    if (popup == nullptr) throw EDeclarationError("the popup menu " + name + " of " + where + " is not a popup menu");
    return *popup;
}

data::TDataSource& ResolveSource(const Bindings& bindings, const std::string& name, const std::string& where) {
    // Names match without regard to case; an entry with a null pointer counts as not published.
    for (const Source& source : bindings.sources)
        if (rtl::SameText(source.name, name) && source.source != nullptr) return *source.source;
    throw EDeclarationError("the data source " + name + " of " + where + " is not published by the screen");
}

// ---------------------------------------------------------------- making and placing

void Place(TForm& form, const Item& item, TComponent& made, const std::string& where) {
    // Resolved before the kind is looked at, so an unknown parent is refused whatever the
    // component is.
    TComponent& parent = Resolve(form, item.parent, "parent", where);
    // A menu item goes into a menu's own list or under another item; with no parent named it would
    // land on the form, and is refused.
    if (auto* menu_item = As<TMenuItem>(&made)) {
        if (auto* menu = As<TMenu>(&parent)) {
            menu->Items().Add(menu_item);
        } else if (auto* upper = As<TMenuItem>(&parent)) {
            upper->Add(menu_item);
        } else {
            throw EDeclarationError("the menu item " + where + " needs a menu or a menu item as parent");
        }
        return;
    }
    if (auto* control = As<TControl>(&made)) {
        auto* host = As<TControl>(&parent);
        if (host == nullptr) throw EDeclarationError("the parent " + item.parent + " of " + where + " is not a control");
        auto* sheet = As<TTabSheet>(control);
        // A sheet joins a page control through SetPageControl; on another kind of host it is
        // placed like a plain control.
        if (auto* pages = As<TPageControl>(host); sheet && pages) {
            sheet->SetPageControl(pages);
        } else {
            control->SetParent(host);
        }
        return;
    }
    // Neither menu item nor control: it has no place inside another component, so naming a parent
    // is an error.
    if (!item.parent.empty()) throw EDeclarationError(where + " (" + made.ClassName() + ") takes no parent");
}

TComponent& Make(TForm& form, const Item& item) {
    const std::string where = Where(form, item.name);
    if (item.name.empty()) throw EDeclarationError("a component of " + form.ClassName() + " has no name");
    if (item.is.inherited) {
        if (!item.parent.empty()) throw EDeclarationError("the inherited " + where + " keeps its base's parent");
        // The component is there already, so it is neither created, placed nor kept again; later
        // passes still set its properties and events.
        return Resolve(form, item.name, "inherited component", form.ClassName());
    }
    if (!item.is.create) throw EDeclarationError(where + " (" + item.is.class_name + ") cannot be made by a declaration");
    // Checked before creating, so a repeated name leaves no second component behind.
    if (form.FindComponent(item.name) != nullptr)
        throw EDeclarationError("the name " + item.name + " is declared twice on " + form.ClassName());
    TComponent* made = item.is.create(&form);
    made->SetName(item.name);
    Place(form, item, *made, where);
    if (item.is.keep) item.is.keep(form, made);
    return *made;
}

// ---------------------------------------------------------------- properties

void Refuse(const std::string& where, const TComponent& component, const char* column) {
    throw EDeclarationError(where + " (" + component.ClassName() + ") takes no " + column);
}

// Writes only what departs from the declaration's neutral values, so an inherited control keeps
// the rest from its base. For the same reason an item can hide or disable a control here but not
// show or enable it again.
void SetControl(TForm& form, const Item& item, TControl& control, const std::string& where) {
    if (HasBounds(item.at)) control.SetBounds(item.at.left, item.at.top, item.at.width, item.at.height);
    if (item.align != alNone) control.Align = item.align;
    if (item.anchors) control.Anchors = *item.anchors;
    if (item.tab >= 0) control.SetTabOrder(item.tab);
    if (!item.visible) control.SetVisible(false);
    if (!item.enabled) control.SetEnabled(false);
    if (item.color) control.Color = *item.color;
    if (HasText(item.caption)) control.SetCaption(item.caption.portuguese);
    if (HasText(item.hint)) {
        control.Hint = item.hint.portuguese;
        control.ShowHint = true;
    }
    // Looked up in this pass, when the items exist, so the menu may be declared after the control.
    if (!item.popup.empty()) control.SetPopupMenu(&ResolvePopup(form, item.popup, where));
    if (!item.shortcut.empty()) Refuse(where, control, "shortcut");
}

void SetMenuItem(const Item& item, TMenuItem& menu_item, const std::string& where) {
    if (HasBounds(item.at) || item.align != alNone || item.anchors || item.tab >= 0)
        Refuse(where, menu_item, "geometry");
    if (item.color || !item.popup.empty()) Refuse(where, menu_item, "colour or popup menu");
    // Unlike on controls, both flags are written every time, so an inherited item hidden by its
    // base shows again unless declared hidden.
    menu_item.Visible = item.visible;
    menu_item.Enabled = item.enabled;
    if (HasText(item.caption)) menu_item.Caption = item.caption.portuguese;
    if (HasText(item.hint)) menu_item.Hint = item.hint.portuguese;
    if (!item.shortcut.empty()) {
        menu_item.ShortCut = TextToShortCut(item.shortcut);
        // A zero result is taken as unreadable text; an empty shortcut does not get here.
        if (menu_item.ShortCut == 0)
            throw EDeclarationError("the shortcut \"" + item.shortcut + "\" of " + where + " is not a key");
    }
}

void SetProperties(TForm& form, const Item& item, const Bindings& bindings) {
    const std::string where = Where(form, item.name);
    TComponent& component = *form.FindComponent(item.name);
    if (auto* control = As<TControl>(&component)) {
        SetControl(form, item, *control, where);
    } else if (auto* menu_item = As<TMenuItem>(&component)) {
        SetMenuItem(item, *menu_item, where);
    } else if (HasBounds(item.at) || item.align != alNone || item.anchors || item.tab >= 0 || !item.visible ||
               !item.enabled || item.color || HasText(item.caption) || HasText(item.hint) || !item.shortcut.empty() ||
               !item.popup.empty()) {
        // A component that is neither control nor menu item would otherwise drop these values
        // silently.
        Refuse(where, component, "visual property");
    }
    // A source without a field is passed on as it is; a field without a source is an error.
    if (!item.source.empty()) {
        parts::BindData(form, component, ResolveSource(bindings, item.source, where), item.source, item.field, where);
    } else if (!item.field.empty()) {
        throw EDeclarationError("the field " + item.field + " of " + where + " has no data source");
    }
    // Runs last, so the item's own code can override what the declared values set.
    if (item.set) item.set(component);
}

void SetForm(TForm& form, const FormPart& part) {
    const std::string where = Where(form, "");
    if (HasText(part.caption)) form.SetCaption(part.caption.portuguese);
    if (HasBounds(part.at)) form.SetBounds(part.at.left, part.at.top, part.at.width, part.at.height);
    if (part.border) form.BorderStyle = *part.border;
    if (part.icons) form.BorderIcons = *part.icons;
    if (part.position) form.Position = *part.position;
    if (part.state) form.WindowState = *part.state;
    if (part.key_preview) form.KeyPreview = *part.key_preview;
    // The popup may be one of the items, so SetForm must follow the making pass.
    if (!part.popup.empty()) form.SetPopupMenu(&ResolvePopup(form, part.popup, where));
}

// ---------------------------------------------------------------- texts

bool IsTextProperty(const std::string& property) {
    return rtl::SameText(property, "Caption") || rtl::SameText(property, "Hint") || rtl::SameText(property, "Text");
}

void Translate(TForm& form, const Screen& screen, const Bindings& bindings) {
    const Translation& translation = screen.translation;
    // Checked even when there is no translation component, and before one is created. An empty
    // component name means the form itself.
    for (const Text& text : translation.texts) {
        const std::string what = "the text " + text.property + " of " + Where(form, text.component);
        if (!text.component.empty() && form.FindComponent(text.component) == nullptr)
            throw EDeclarationError(what + " names no component of the screen");
        if (!IsTextProperty(text.property)) throw EDeclarationError(what + " is not a translatable property");
    }
    // Without a translation component the captions and hints stay as set, in Portuguese; only
    // separate texts or messages make that an error.
    if (translation.name.empty()) {
        if (!translation.messages.empty() || !translation.texts.empty())
            throw EDeclarationError(form.ClassName() + " has translated texts but no translation component");
        return;
    }
    if (bindings.dispatcher == nullptr)
        throw EDeclarationError("the translation " + translation.name + " of " + form.ClassName() +
                                " has no dispatcher");
    // The translation shares the form's names with the items, so it must not repeat one.
    if (form.FindComponent(translation.name) != nullptr)
        throw EDeclarationError("the name " + translation.name + " is declared twice on " + form.ClassName());
    auto* component = new i18n::TsiLang(&form, *bindings.dispatcher, Translations(screen));
    component->SetName(translation.name);
    if (translation.is.keep) translation.is.keep(form, component);
}

}  // namespace

// ---------------------------------------------------------------- public

i18n::FormTranslations Translations(const Screen& screen) {
    i18n::FormTranslations translations;
    // The empty component name stands for the form, here and in the extra texts.
    if (HasText(screen.form.caption)) translations.property("", "Caption", screen.form.caption.ToTranslation());
    for (const Item& item : screen.items) {
        if (HasText(item.caption)) translations.property(item.name, "Caption", item.caption.ToTranslation());
        if (HasText(item.hint)) translations.property(item.name, "Hint", item.hint.ToTranslation());
    }
    for (const Text& text : screen.translation.texts) translations.property(text.component, text.property, text.texts.ToTranslation());
    for (const Message& message : screen.translation.messages) translations.constant(message.id, message.texts.ToTranslation());
    return translations;
}

void Handlers::Add(const std::string& name, std::any handler) {
    // Keys are upper-cased, so Find and Has ignore case; adding a name again replaces its handler.
    handlers_[rtl::UpperCase(name)] = std::move(handler);
}

bool Handlers::Has(const std::string& name) const { return handlers_.count(rtl::UpperCase(name)) != 0; }

const std::any& Handlers::Find(const std::string& name, const std::string& bound_by) const {
    auto found = handlers_.find(rtl::UpperCase(name));
    if (found == handlers_.end())
        throw EDeclarationError("the handler " + name + " of " + bound_by + " is not published by the screen");
    return found->second;
}

void LoadScreen(TForm& form, const Screen& screen, const Handlers& handlers, const Bindings& bindings) {
    if (!screen.form.name.empty()) form.SetName(screen.form.name);
    for (const Item& item : screen.items) Make(form, item);
    SetForm(form, screen.form);
    for (const Item& item : screen.items) SetProperties(form, item, bindings);
    Translate(form, screen, bindings);
    // Bound after the properties, so setting those does not fire the handlers bound here; the
    // form's own events come after its components'.
    for (const Item& item : screen.items) {
        TComponent& component = *form.FindComponent(item.name);
        for (const On& on : item.on)
            parts::BindEvent(component, on, handlers, Where(form, item.name) + "." + EventName(on.event));
    }
    for (const On& on : screen.form.on)
        parts::BindEvent(form, on, handlers, Where(form, "") + "." + EventName(on.event));
}

}  // namespace forms::layout
