/*
 * Gives each language its English name and checks numbers against the range 1 to 3.
 */
#include "platform/i18n/language.hpp"

namespace i18n {

std::string_view language_name(Language language) {
    switch (language) {
    case Language::Portuguese: return "Portuguese";
    case Language::Spanish: return "Spanish";
    case Language::English: return "English";
    }
    // Reached only by a value cast from outside the enumeration.
    return {};
}

bool is_language_number(int number) { return number >= 1 && number <= kLanguageCount; }

}  // namespace i18n
