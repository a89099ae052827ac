/*
 * Carries translated texts into the form kit by finding the named component and setting the
 * matching property, passing over names and properties it does not handle. TsiLang ties such a
 * target to a translation component.
 */
#include "platform/i18n/form_translation.hpp"

#include "platform/forms/control.hpp"
#include "platform/forms/menus.hpp"
#include "platform/rtl/strutils.hpp"

namespace i18n {

void FormTranslationTarget::set_translated_property(const std::string& component, const std::string& property,
                                                    const std::string& text) {
    forms::TComponent* target = component.empty() ? &form_ : form_.FindComponent(component);
    if (target == nullptr) return;
    if (auto* control = forms::As<forms::TControl>(target)) {
        if (rtl::SameText(property, "Caption") || rtl::SameText(property, "Text")) control->SetText(text);
        else if (rtl::SameText(property, "Hint")) control->Hint = text;
        return;
    }
    if (auto* item = forms::As<forms::TMenuItem>(target)) {
        if (rtl::SameText(property, "Caption")) item->Caption = text;
        else if (rtl::SameText(property, "Hint")) item->Hint = text;
    }
}

// target_ is declared before component_ and so is built first; component_'s constructor already
// translates the form through it. Controls added later need Apply.
TsiLang::TsiLang(forms::TForm* form, LangDispatcher& dispatcher, FormTranslations data)
    : forms::TComponent(form), target_(*form), component_(dispatcher, target_, std::move(data)) {}

}  // namespace i18n
