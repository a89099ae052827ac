#pragma once
// Geometry and look shared by the report model, the engine and the devices.
//
// Units: every position and size of a report (margins, band heights, element
// left/top/width/height) is given in that report's own unit, chosen once per
// report:
//   - Unit::Millimetre   for the layouts measured on paper (margins 6.35,
//                         lines 4.233 high ...): order printouts, balances;
//   - Unit::ScreenPixel  for the layouts measured on screen, in pixels of
//                         1/96 inch (A4 portrait is 793.7 wide, and turning it
//                         to landscape widens the page by 87 mm = 328 units):
//                         the grid listing.
// Laid-out pages keep the report's unit; only the devices convert to points.
#include <cstdint>
#include <string>

#include "platform/rtl/color.hpp"

namespace report {

enum class Unit { Millimetre, ScreenPixel };

// Length in the given unit -> PostScript points (1/72 inch), and back.
double toPoints(double value, Unit unit);
double fromPoints(double points, Unit unit);
double fromMillimetres(double mm, Unit unit);

enum class Orientation { Portrait, Landscape };

// Paper dimensions in millimetres, portrait.
struct PaperSize {
    double widthMm = 210.0;
    double heightMm = 297.0;
    static PaperSize A4() { return {210.0, 297.0}; }
};

struct Margins {
    double left = 0, top = 0, right = 0, bottom = 0;
};

// The kits' one colour (platform/rtl/color.hpp): Color::fromBgr(14408667)
// is a light grey; a page paints toBgr(), system colours resolved.
using Color = rtl::TColor;
inline constexpr Color kBlack = rtl::clBlack;
inline constexpr Color kWhite = rtl::clWhite;

enum class Alignment { Left, Center, Right };

struct Font {
    // Any family fontconfig knows; the default has every Portuguese accent.
    std::string family = "DejaVu Sans";
    double sizePt = 10.0;
    bool bold = false;
    bool italic = false;
    Color color = kBlack;
};

}  // namespace report
