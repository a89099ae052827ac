/*
 * Works out a control's new bounds after a parent resize by running one rule for each axis,
 * horizontal and vertical apart, on a copy of the old bounds.
 */
#include "platform/forms/anchors.hpp"

#include <algorithm>
#include <cmath>

namespace forms {

namespace {

// One axis: position and size of the control, the parent's old and new size.
void Follow(bool near, bool far, int& position, int& size, int from, int to) {
    if (from <= 0 || from == to) return;
    const int delta = to - from;
    if (near && far) {
        size = std::max(0, size + delta);
    } else if (far) {
        position += delta;
    } else if (!near) {
        // Position 10 and size 20 in a parent going from 100 to 200: centre 20 becomes 40, so
        // position is 30.
        const double centre = position + size / 2.0;
        position = static_cast<int>(std::lround(centre * to / from - size / 2.0));
    }
}

}  // namespace

TBounds AnchoredBounds(TAnchors anchors, TBounds at, int from_width, int from_height, int to_width, int to_height) {
    Follow(anchors.contains(akLeft), anchors.contains(akRight), at.Left, at.Width, from_width, to_width);
    Follow(anchors.contains(akTop), anchors.contains(akBottom), at.Top, at.Height, from_height, to_height);
    return at;
}

}  // namespace forms
