#pragma once
// An axis-aligned rectangle on the canvas, y up.
#include "platform/core/Math.h"

namespace eng {

struct UiRect {
    Vec2 min{0, 0};
    Vec2 max{0, 0};

    float width() const { return max.x - min.x; }
    float height() const { return max.y - min.y; }
    Vec2 size() const { return max - min; }
    Vec2 center() const { return (min + max) * 0.5f; }
    bool Contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
    // Shares some area with `o` (rectangles that only touch at an edge do not).
    bool Overlaps(const UiRect& o) const { return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y; }
    bool operator==(const UiRect&) const = default;
};

}  // namespace eng
