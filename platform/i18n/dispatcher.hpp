#pragma once

#include <string>
#include <vector>

#include "platform/i18n/language.hpp"
#include "platform/i18n/translations.hpp"

namespace i18n {

// What a form offers its translation component: a way to set one of its
// components' translatable properties. The form kit adapts its forms to this.
class TranslationTarget {
public:
    virtual ~TranslationTarget() = default;
    // component is empty for the form itself. An unknown component or
    // property is the target's own business (a form may drop a control that
    // its base's translations still name).
    virtual void set_translated_property(const std::string& component, const std::string& property,
                                         const std::string& text) = 0;
};

class TranslationComponent;

// Holds the active language and the translation components of the live forms;
// switching the language re-translates every registered form at once.
class LangDispatcher {
public:
    LangDispatcher() = default;
    ~LangDispatcher();
    LangDispatcher(const LangDispatcher&) = delete;
    LangDispatcher& operator=(const LangDispatcher&) = delete;

    Language active_language() const { return active_; }
    int active_language_number() const { return static_cast<int>(active_); }
    void set_active_language(Language language);
    // Throws std::invalid_argument for a number other than 1, 2 or 3; the
    // active language stays as it was.
    void set_active_language(int number);

    std::size_t registered_count() const { return components_.size(); }

private:
    friend class TranslationComponent;
    void attach(TranslationComponent* component);
    void detach(TranslationComponent* component);

    Language active_ = Language::Portuguese;
    std::vector<TranslationComponent*> components_;
};

// The per-form translation component: owns the form's translation data,
// registers with a dispatcher for its lifetime, and hands the form's message
// constants out in the active language.
class TranslationComponent {
public:
    // The target must outlive the component (the form owns both). The form is
    // translated into the dispatcher's active language at once.
    TranslationComponent(LangDispatcher& dispatcher, TranslationTarget& target, FormTranslations data);
    ~TranslationComponent();
    TranslationComponent(const TranslationComponent&) = delete;
    TranslationComponent& operator=(const TranslationComponent&) = delete;

    Language language() const;
    // A message constant ("IDS_0") in the active language.
    const std::string& text(const std::string& id) const;
    const FormTranslations& data() const { return data_; }

    // Re-applies every property in the given language (the dispatcher calls
    // this on a switch; harmless to call again).
    void apply(Language language);

    // The dispatcher went away before the form: the component keeps working
    // in the language it had.
    void dispatcher_gone();

private:
    LangDispatcher* dispatcher_;
    TranslationTarget& target_;
    FormTranslations data_;
    Language language_;
};

}  // namespace i18n
