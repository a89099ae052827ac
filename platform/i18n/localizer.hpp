#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/rtl/ini_file.hpp"

namespace i18n {

// Replaces the grid kit's built-in texts (menus, filter texts, export texts)
// by those of an ini file: every section is one language, in file order, and
// its keys are the kit's text ids. Until a language is selected and the
// localizer is active, the kit shows its built-in texts.
class Localizer {
public:
    // Throws rtl::Exception when the file cannot be read; a missing file is
    // the caller's check (the data module looks before loading).
    void load_from_file(const std::string& path);
    void load_from_text(std::string_view ini_text);

    // Section names of the loaded file, in file order.
    const std::vector<std::string>& languages() const { return languages_; }
    int language_count() const { return static_cast<int>(languages_.size()); }

    // -1 while no language is selected.
    int language_index() const { return language_index_; }
    // Past the last language selects the last one; with no language loaded
    // (an empty file) nothing is selected; a negative index selects nothing.
    void set_language_index(int index);
    std::string language_name() const;

    bool active() const { return active_; }
    void set_active(bool active) { active_ = active; }

    // The text for id in the selected language when active and the file has
    // it, else the built-in text.
    std::string text(std::string_view id, std::string_view builtin) const;

private:
    rtl::TMemIniFile ini_;
    std::vector<std::string> languages_;
    int language_index_ = -1;
    bool active_ = false;
};

// The localizer of the grid kit's own texts; the library's data module loads
// it from "traducaodevexpress.ini" when that file is beside the host.
Localizer& kit_localizer();

// A kit text through the kit localizer.
std::string kit_text(std::string_view id, std::string_view builtin);

}  // namespace i18n
