#pragma once

#include <deque>
#include <optional>
#include <string>

#include "platform/grid/color.hpp"

namespace grid {

// A named set of colours and font weight; unset members leave what the
// layer below gives.
struct Style {
    std::string name;
    std::optional<Color> color;       // background
    std::optional<Color> text_color;  // font colour
    std::optional<bool> bold;
};

// The styles a view draws with; nullptr means the kit's default.
struct ViewStyles {
    const Style* content = nullptr;
    const Style* content_odd = nullptr;   // rows of odd index
    const Style* content_even = nullptr;  // rows of even index
    const Style* selection = nullptr;
    const Style* header = nullptr;
    const Style* band_header = nullptr;
    const Style* footer = nullptr;
    const Style* group = nullptr;
};

// A named bundle of view styles that can be put on a view at once.
struct StyleSheet {
    std::string name;
    std::string caption;
    ViewStyles styles;
};

// Owns styles and style sheets; addresses stay valid while it lives.
class StyleRepository {
public:
    Style& add_style(std::string name);
    const Style* find_style(const std::string& name) const;
    StyleSheet& add_sheet(std::string name, std::string caption);
    const StyleSheet* find_sheet(const std::string& name) const;

private:
    std::deque<Style> styles_;
    std::deque<StyleSheet> sheets_;
};

// The kit's "Windows Standard" sheet (named "Default").
const StyleSheet& windows_standard_sheet();

}  // namespace grid
