#pragma once

#include "platform/rtl/color.hpp"

namespace grid {

// A cell's colour is the kits' one colour (platform/rtl/color.hpp). The grid
// draws without a desktop, so its own defaults are concrete colours: the
// classic desktop's values of the system colours they stand for.
using Color = rtl::TColor;

constexpr Color rgb(int r, int g, int b) { return rtl::RGB(r, g, b); }

namespace colors {
inline constexpr Color Black = rtl::clBlack;
inline constexpr Color White = rtl::clWhite;
inline constexpr Color Red = rtl::clRed;
inline constexpr Color Green = rtl::clGreen;
inline constexpr Color Blue = rtl::clBlue;
inline constexpr Color Navy = rtl::clNavy;
inline constexpr Color Gray = rtl::clGray;
inline constexpr Color Window = rtl::ColorToRGB(rtl::clWindow);
inline constexpr Color WindowText = rtl::ColorToRGB(rtl::clWindowText);
inline constexpr Color Highlight = rtl::ColorToRGB(rtl::clHighlight);
inline constexpr Color HighlightText = rtl::ColorToRGB(rtl::clHighlightText);
}  // namespace colors

}  // namespace grid
