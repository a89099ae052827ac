/*
 * Holds a form's texts and picks one by language, with Portuguese standing in for an empty
 * translation. The property and constant setters add or overwrite an entry and return the object,
 * so a form's data can be written as one chain of calls; inherit then slides a base form's data
 * underneath.
 */
#include "platform/i18n/translations.hpp"

#include <stdexcept>

namespace i18n {

const std::string& Texts::in(Language language) const {
    switch (language) {
    case Language::Spanish:
        if (!spanish.empty()) return spanish;
        break;
    case Language::English:
        if (!english.empty()) return english;
        break;
    case Language::Portuguese: break;
    }
    return portuguese;
}

FormTranslations& FormTranslations::property(std::string component, std::string property, Texts texts) {
    // Names must match exactly, case included. A repeated pair keeps its place in the list and
    // takes the new texts.
    for (auto& existing : properties_) {
        if (existing.component == component && existing.property == property) {
            existing.texts = std::move(texts);
            return *this;
        }
    }
    properties_.push_back({std::move(component), std::move(property), std::move(texts)});
    return *this;
}

FormTranslations& FormTranslations::constant(std::string id, Texts texts) {
    constants_[std::move(id)] = std::move(texts);
    return *this;
}

FormTranslations& FormTranslations::inherit(const FormTranslations& base) {
    // Replaying this object's entries over a copy of the base lets them win: base Caption "A" and
    // own Caption "B" give "B", at the base's position.
    FormTranslations merged = base;
    for (const auto& own : properties_) merged.property(own.component, own.property, own.texts);
    for (const auto& [id, texts] : constants_) merged.constants_[id] = texts;
    *this = std::move(merged);
    return *this;
}

bool FormTranslations::has_constant(const std::string& id) const { return constants_.count(id) != 0; }

const std::string& FormTranslations::constant_text(const std::string& id, Language language) const {
    auto found = constants_.find(id);
    if (found == constants_.end()) throw std::out_of_range("Texto de tradução inexistente: " + id);
    return found->second.in(language);
}

}  // namespace i18n
