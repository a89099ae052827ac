#pragma once

#include <cstdint>

namespace grid {

// A screen colour. Kept as red/green/blue so tests and the exporters can
// read it without a palette.
struct Color {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    bool operator==(const Color&) const = default;
};

constexpr Color rgb(int r, int g, int b) {
    return Color{static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b)};
}

namespace colors {
inline constexpr Color Black = rgb(0, 0, 0);
inline constexpr Color White = rgb(255, 255, 255);
inline constexpr Color Red = rgb(255, 0, 0);
inline constexpr Color Green = rgb(0, 128, 0);
inline constexpr Color Blue = rgb(0, 0, 255);
inline constexpr Color Navy = rgb(0, 0, 128);
inline constexpr Color Gray = rgb(128, 128, 128);
inline constexpr Color Window = White;
inline constexpr Color WindowText = Black;
// The classic selection colours.
inline constexpr Color Highlight = rgb(10, 36, 106);
inline constexpr Color HighlightText = White;
}  // namespace colors

}  // namespace grid
