/*
 * Switches live forms between languages. A component translates its target when built, joins the
 * dispatcher's list and leaves it when destroyed; a switch stores the new language and calls apply
 * on the listed components, which pushes their texts to the targets. Both sides hold raw pointers
 * to each other, so each tells the other when it goes first.
 */
#include "platform/i18n/dispatcher.hpp"

#include <algorithm>
#include <stdexcept>

namespace i18n {

LangDispatcher::~LangDispatcher() {
    for (auto* component : components_) component->dispatcher_gone();
}

void LangDispatcher::set_active_language(Language language) {
    // Stored before the walk, so text() called during the switch already answers in the new
    // language.
    active_ = language;
    // A component may unregister itself while its form reacts to the switch:
    // walk a copy.
    auto components = components_;
    for (auto* component : components) {
        // The copy may point to a component destroyed meanwhile; its address is only compared, not
        // followed, until found in the live list.
        if (std::find(components_.begin(), components_.end(), component) != components_.end())
            component->apply(language);
    }
}

void LangDispatcher::set_active_language(int number) {
    if (!is_language_number(number))
        throw std::invalid_argument("Idioma inválido: " + std::to_string(number) + " (1, 2 ou 3)");
    set_active_language(static_cast<Language>(number));
}

void LangDispatcher::attach(TranslationComponent* component) { components_.push_back(component); }

void LangDispatcher::detach(TranslationComponent* component) {
    components_.erase(std::remove(components_.begin(), components_.end(), component), components_.end());
}

TranslationComponent::TranslationComponent(LangDispatcher& dispatcher, TranslationTarget& target,
                                           FormTranslations data)
    : dispatcher_(&dispatcher), target_(target), data_(std::move(data)), language_(dispatcher.active_language()) {
    // Applied before attaching: if a target throws here, the destructor does not run, and the
    // dispatcher must not be left with a dangling pointer.
    apply(language_);
    dispatcher_->attach(this);
}

TranslationComponent::~TranslationComponent() {
    if (dispatcher_ != nullptr) dispatcher_->detach(this);
}

Language TranslationComponent::language() const {
    return dispatcher_ != nullptr ? dispatcher_->active_language() : language_;
}

const std::string& TranslationComponent::text(const std::string& id) const {
    return data_.constant_text(id, language());
}

void TranslationComponent::apply(Language language) {
    language_ = language;
    for (const auto& property : data_.properties())
        target_.set_translated_property(property.component, property.property, property.texts.in(language));
}

void TranslationComponent::dispatcher_gone() { dispatcher_ = nullptr; }

}  // namespace i18n
