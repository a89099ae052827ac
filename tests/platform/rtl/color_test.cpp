// The one colour of the kits: what each value paints where no desktop
// resolves it (a report page, a grid drawn for an export).
#include "platform/rtl/color.hpp"

#include <gtest/gtest.h>

#include <string>

using namespace rtl;

// Each row checks two independent answers: the painted colour and whether the value is a system
// colour. RGB(257, -1, 2) keeps the low byte of each channel, 0x01, 0xFF and 0x02, and so packs to
// 0x02FF01. A system index without a known colour paints black but still counts as a system
// colour, whereas clNone paints white and does not.
TEST(Color, EachValuePaintsAsTheScreensMeantIt) {
    struct Case {
        std::string what;
        TColor color;
        std::uint32_t painted;  // 0x00BBGGRR
        bool system;
    };
    const Case cases[] = {
        {"RGB puts red in the low byte", RGB(255, 0, 0), 0x0000FF, false},
        {"clRed", clRed, 0x0000FF, false},
        {"clNavy", clNavy, 0x800000, false},
        {"a grey stored by the desktop", TColor::fromBgr(14408667), 14408667, false},
        {"fromBgr ignores the high byte", TColor::fromBgr(0xAB102030), 0x102030, false},
        {"RGB keeps each channel to a byte", RGB(256 + 1, -1, 2), 0x02FF01, false},
        {"clWindow", clWindow, 0xFFFFFF, true},
        {"clWindowText", clWindowText, 0x000000, true},
        {"clBtnFace", clBtnFace, 0xC8D0D4, true},
        {"clHighlight", clHighlight, 0x6A240A, true},
        {"clInfoBk", clInfoBk, 0xE1FFFF, true},
        {"a system colour of no name", clSystemColor | 99, 0x000000, true},
        {"clNone paints nothing over paper", clNone, 0xFFFFFF, false},
        {"clDefault", clDefault, 0x000000, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.color.toBgr(), c.painted);
        EXPECT_EQ(IsSystemColor(c.color), c.system);
    }
}

TEST(Color, ReadsAndWritesAsTheIntegerTheScreensWrite) {
    TColor color = 14408667;
    EXPECT_EQ(color, TColor::fromBgr(14408667));
    // With the high byte 0xFF the sign bit is set, so system colours are negative as 32-bit
    // integers.
    EXPECT_EQ(static_cast<std::int32_t>(clWindow), static_cast<std::int32_t>(0xFF000005));
    EXPECT_EQ(TColor::clNone, clNone) << "the printer's spelling is the same colour";
    int picked = 0;
    // Compiles only while TColor converts implicitly to an integer and clRed is a compile-time
    // constant. The value must skip clRed and match the bare number, giving 2.
    switch (color) {
        case clRed: picked = 1; break;
        case 14408667: picked = 2; break;
        default: break;
    }
    EXPECT_EQ(picked, 2);
}
