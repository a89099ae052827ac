#pragma once
// How a control anchored to its parent's edges follows the parent's resize.
#include "platform/forms/types.hpp"

namespace forms {

// A control's place in its parent.
struct TBounds {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    bool operator==(const TBounds&) const = default;
};

// Where a control goes that stood at `at` when its parent was from_width by
// from_height, once the parent is to_width by to_height. Per axis: anchored
// to both edges it stretches (never below zero), to the far edge alone it
// moves with it, to the near edge alone it stays, to neither it keeps its
// centre at the same fraction of the parent. An axis the parent had no size
// on yet is left alone.
TBounds AnchoredBounds(TAnchors anchors, TBounds at, int from_width, int from_height, int to_width, int to_height);

}  // namespace forms
