/*
 * Stores named styles and sheets and finds them by a linear, case-sensitive search in which the
 * first of two equal names wins. New entries go to the end of a deque, which leaves references to
 * earlier ones valid.
 */
#include "platform/grid/style.hpp"

namespace grid {

Style& StyleRepository::add_style(std::string name) {
    styles_.push_back(Style{std::move(name), {}, {}, {}});
    return styles_.back();
}

const Style* StyleRepository::find_style(const std::string& name) const {
    for (const auto& style : styles_)
        if (style.name == name) return &style;
    return nullptr;
}

StyleSheet& StyleRepository::add_sheet(std::string name, std::string caption) {
    sheets_.push_back(StyleSheet{std::move(name), std::move(caption), {}});
    return sheets_.back();
}

const StyleSheet* StyleRepository::find_sheet(const std::string& name) const {
    for (const auto& sheet : sheets_)
        if (sheet.name == name) return &sheet;
    return nullptr;
}

const StyleSheet& windows_standard_sheet() {
    static const Style content{"Content", colors::Window, colors::WindowText, false};
    static const Style selection{"Selection", colors::Highlight, colors::HighlightText, {}};
    static const Style header{"Header", rgb(212, 208, 200), colors::WindowText, {}};
    static const Style footer{"Footer", rgb(212, 208, 200), colors::WindowText, {}};
    static const Style group{"Group", rgb(212, 208, 200), colors::WindowText, {}};
    // The sheet points at the styles above, so they are static too. Header serves both column and
    // band headers, and the null odd and even entries leave Content for all rows.
    static const StyleSheet sheet{"Default", "Windows Standard",
                                  ViewStyles{&content, nullptr, nullptr, &selection, &header, &header, &footer, &group}};
    return sheet;
}

}  // namespace grid
