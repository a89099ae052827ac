#pragma once

#include <string_view>

namespace i18n {

// The languages every translatable form carries, numbered as the host passes
// them in its "LANGUAGE" session parameter.
enum class Language : int { Portuguese = 1, Spanish = 2, English = 3 };

inline constexpr int kLanguageCount = 3;

// 'Portuguese', 'Spanish', 'English'.
std::string_view language_name(Language language);

// True for 1, 2 and 3.
bool is_language_number(int number);

}  // namespace i18n
