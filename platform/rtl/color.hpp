#pragma once
// The one colour of every kit: forms and their controls, grid cells, report
// pages and the character printer all hold a TColor.
//
// A TColor is the 32-bit value the screens write: 0x00BBGGRR (RGB(255, 0, 0)
// is clRed, 14408667 a light grey), a system colour (high byte 0xFF: "the
// window colour", resolved by whoever shows it), or clNone / clDefault. It
// reads and writes as that integer, so `Color = clWindow`, `Color = 14408667`
// and `switch (color)` work as they did when it was one.
#include <cstdint>

namespace rtl {

class TColor {
public:
    constexpr TColor() = default;
    constexpr TColor(std::int32_t value) : value_(value) {}
    constexpr operator std::int32_t() const { return value_; }

    // A colour as the desktop stores it, 0x00BBGGRR (the high byte ignored),
    // and the colour as painted, in the same form (see ColorToRGB).
    static constexpr TColor fromBgr(std::uint32_t bgr) { return TColor(static_cast<std::int32_t>(bgr & 0xFFFFFF)); }
    constexpr std::uint32_t toBgr() const;

    // The printer's layouts pass `TColor::clNone`.
    static const TColor clNone;
    static const TColor clDefault;

private:
    std::int32_t value_ = 0;
};

namespace color_names {
inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clMaroon = 0x000080;
inline constexpr TColor clGreen = 0x008000;
inline constexpr TColor clOlive = 0x008080;
inline constexpr TColor clNavy = 0x800000;
inline constexpr TColor clPurple = 0x800080;
inline constexpr TColor clTeal = 0x808000;
inline constexpr TColor clGray = 0x808080;
inline constexpr TColor clSilver = 0xC0C0C0;
inline constexpr TColor clRed = 0x0000FF;
inline constexpr TColor clLime = 0x00FF00;
inline constexpr TColor clYellow = 0x00FFFF;
inline constexpr TColor clBlue = 0xFF0000;
inline constexpr TColor clFuchsia = 0xFF00FF;
inline constexpr TColor clAqua = 0xFFFF00;
inline constexpr TColor clWhite = 0xFFFFFF;
inline constexpr TColor clMoneyGreen = 0xC0DCC0;
inline constexpr TColor clSkyBlue = 0xF0CAA6;
inline constexpr TColor clCream = 0xF0FBFF;
inline constexpr TColor clNone = 0x1FFFFFFF;
inline constexpr TColor clDefault = 0x20000000;
// System colours keep their symbolic value so a test can tell "window colour"
// from "menu colour" without knowing the desktop theme.
inline constexpr TColor clSystemColor = static_cast<std::int32_t>(0xFF000000);
inline constexpr TColor clScrollBar = clSystemColor | 0;
inline constexpr TColor clBackground = clSystemColor | 1;
inline constexpr TColor clActiveCaption = clSystemColor | 2;
inline constexpr TColor clMenu = clSystemColor | 4;
inline constexpr TColor clWindow = clSystemColor | 5;
inline constexpr TColor clWindowText = clSystemColor | 8;
inline constexpr TColor clBtnFace = clSystemColor | 15;
inline constexpr TColor clHighlight = clSystemColor | 13;
inline constexpr TColor clHighlightText = clSystemColor | 14;
inline constexpr TColor clGrayText = clSystemColor | 17;
inline constexpr TColor clBtnText = clSystemColor | 18;
inline constexpr TColor clInfoBk = clSystemColor | 24;
}  // namespace color_names
using namespace color_names;

inline constexpr TColor TColor::clNone = color_names::clNone;
inline constexpr TColor TColor::clDefault = color_names::clDefault;

constexpr TColor RGB(int r, int g, int b) { return (r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16); }

constexpr bool IsSystemColor(TColor color) { return (color & clSystemColor) == clSystemColor; }

// The colour as painted where no desktop resolves it (a report page, a grid
// drawn for a test or an export): a system colour takes the classic desktop
// scheme's value, any other keeps its own. clNone reads as white and
// clDefault as black, as their low bytes say.
constexpr std::int32_t ColorToRGB(TColor color) {
    if (!IsSystemColor(color)) return color;
    switch (color & 0xFF) {
        case clScrollBar & 0xFF: return RGB(212, 208, 200);
        case clBackground & 0xFF: return RGB(58, 110, 165);
        case clActiveCaption & 0xFF: return RGB(10, 36, 106);
        case clMenu & 0xFF: return RGB(212, 208, 200);
        case clWindow & 0xFF: return RGB(255, 255, 255);
        case clWindowText & 0xFF: return RGB(0, 0, 0);
        case clBtnFace & 0xFF: return RGB(212, 208, 200);
        case clHighlight & 0xFF: return RGB(10, 36, 106);
        case clHighlightText & 0xFF: return RGB(255, 255, 255);
        case clGrayText & 0xFF: return RGB(128, 128, 128);
        case clBtnText & 0xFF: return RGB(0, 0, 0);
        case clInfoBk & 0xFF: return RGB(255, 255, 225);
        default: return RGB(0, 0, 0);
    }
}

constexpr std::uint32_t TColor::toBgr() const { return static_cast<std::uint32_t>(ColorToRGB(*this)) & 0xFFFFFF; }

}  // namespace rtl
