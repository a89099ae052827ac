#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/i18n/language.hpp"

namespace i18n {

// One translatable text in the three languages. An empty Spanish or English
// text means the form has no translation for it: the Portuguese one stands.
struct Texts {
    std::string portuguese;
    std::string spanish;
    std::string english;

    const std::string& in(Language language) const;
};

// The translations of one form, held as data: translatable properties of its
// components (captions, hints ...) and the message constants its code reads.
class FormTranslations {
public:
    struct Property {
        std::string component;  // "B_Novo"; empty for the form itself
        std::string property;   // "Caption", "Hint", ...
        Texts texts;
    };

    FormTranslations& property(std::string component, std::string property, Texts texts);
    FormTranslations& constant(std::string id, Texts texts);

    // Copies another form's data under this one: a descendant form starts from
    // its base's translations and adds or overrides its own.
    FormTranslations& inherit(const FormTranslations& base);

    const std::vector<Property>& properties() const { return properties_; }
    bool has_constant(const std::string& id) const;
    // Throws std::out_of_range naming the id when the form has no such text.
    const std::string& constant_text(const std::string& id, Language language) const;

private:
    std::vector<Property> properties_;
    std::map<std::string, Texts> constants_;
};

}  // namespace i18n
