/*
 * Looks texts up in an ini file with one section per language and falls back to the built-in text.
 * Loading replaces the ini data and the list of sections together; language_index_ selects from
 * that list, and the text lookup uses it only while the localizer is active. kit_text goes through
 * one shared instance.
 */
#include "platform/i18n/localizer.hpp"

#include <exception>
#include <fstream>
#include <iterator>

#include "platform/rtl/exceptions.hpp"

namespace i18n {

void Localizer::load_from_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw rtl::Exception("Não foi possível abrir o arquivo " + path);
    std::string text;
    try {
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    } catch (const std::exception& e) {
        throw rtl::Exception("Erro ao ler o arquivo " + path + ": " + e.what());
    }
    if (in.bad()) throw rtl::Exception("Erro ao ler o arquivo " + path);
    load_from_text(text);
}

void Localizer::load_from_text(std::string_view ini_text) {
    ini_ = rtl::TMemIniFile::FromText(ini_text);
    languages_ = ini_.ReadSections();
    // A reload keeps the wish for a language, within the new file's range.
    if (language_index_ >= 0) set_language_index(language_index_);
}

// Leaves the index at -1 or inside languages_, which is why language_name and text can subscript
// without a range check.
void Localizer::set_language_index(int index) {
    if (languages_.empty() || index < 0) {
        language_index_ = -1;
        return;
    }
    // With three languages loaded, index 5 selects 2, the last one.
    language_index_ = index < language_count() ? index : language_count() - 1;
}

std::string Localizer::language_name() const {
    return language_index_ >= 0 ? languages_[static_cast<std::size_t>(language_index_)] : std::string();
}

std::string Localizer::text(std::string_view id, std::string_view builtin) const {
    if (!active_ || language_index_ < 0) return std::string(builtin);
    const auto& section = languages_[static_cast<std::size_t>(language_index_)];
    if (!ini_.ValueExists(section, id)) return std::string(builtin);
    return ini_.ReadString(section, id, builtin);
}

Localizer& kit_localizer() {
    // Built on the first call, so initialisers of other static objects can already use it.
    static Localizer localizer;
    return localizer;
}

std::string kit_text(std::string_view id, std::string_view builtin) { return kit_localizer().text(id, builtin); }

}  // namespace i18n
