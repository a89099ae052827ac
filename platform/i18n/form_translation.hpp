#pragma once

#include <string>

#include "platform/forms/component.hpp"
#include "platform/forms/form.hpp"
#include "platform/i18n/dispatcher.hpp"

namespace i18n {

// Sets translated texts on a form of the form kit: "Caption", "Hint" and
// "Text" of its controls and menu items, found by component name among the
// components the form owns (an empty name is the form itself).
class FormTranslationTarget : public TranslationTarget {
public:
    explicit FormTranslationTarget(forms::TForm& form) : form_(form) {}
    void set_translated_property(const std::string& component, const std::string& property,
                                 const std::string& text) override;

private:
    forms::TForm& form_;
};

// The translation component a translatable form carries ("siLang_F_EntryGrid5"):
// owned by the form, registered with the dispatcher while the form lives.
class TsiLang : public forms::TComponent {
    FORMS_CLASS(TsiLang, forms::TComponent)
public:
    TsiLang(forms::TForm* form, LangDispatcher& dispatcher, FormTranslations data);

    // A message constant ("IDS_0") in the active language.
    const std::string& Text(const std::string& id) const { return component_.text(id); }
    Language ActiveLanguage() const { return component_.language(); }
    // Translates the form again (after a descendant added its controls).
    void Apply() { component_.apply(component_.language()); }

private:
    FormTranslationTarget target_;
    TranslationComponent component_;
};

}  // namespace i18n
