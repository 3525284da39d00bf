#pragma once
// Where a screen element sits inside its parent: anchors (fractions of the
// parent), a pivot (fraction of itself), the pivot's offset from the anchor
// point and the size beyond the anchors. Both anchors at the corners with
// zero offsets stretches an element over its parent.
#include "platform/core/Math.h"
#include "platform/ui/UiRect.h"

namespace eng {

struct RectLayout {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};
    Vec2 sizeDelta{100, 100};

    // Distances of the lower-left and upper-right corners from their anchors.
    Vec2 offsetMin() const { return anchoredPosition - sizeDelta * pivot; }
    Vec2 offsetMax() const { return anchoredPosition + sizeDelta * (Vec2(1, 1) - pivot); }
    void SetOffsetMin(Vec2 value);
    void SetOffsetMax(Vec2 value);

    // Anchors at the parent's corners, no offsets.
    void StretchToParent();
    bool IsStretched() const;

    // The element's rectangle given its parent's rectangle. Damaged numbers
    // (NaN, infinity) read as zero so one bad element cannot spread.
    UiRect Resolve(const UiRect& parent) const;
    // The pivot point inside the resolved rectangle.
    static Vec2 PivotPoint(const UiRect& rect, Vec2 pivot);

    // Moves the element so that its pivot lands on `point` of the parent's space.
    void MovePivotTo(Vec2 point, const UiRect& parent);
    // Sets the size along both axes, keeping the anchors (sizeDelta when the
    // anchors meet; otherwise the part beyond the anchor span).
    void SetSize(Vec2 size, const UiRect& parent);

    void Sanitize();
};

// Canvas scaling from a reference resolution: the log-space blend between
// matching the screen width (match 0) and the screen height (match 1).
float CanvasScaleFactor(Vec2 screenSize, Vec2 referenceResolution, float matchWidthOrHeight);

}  // namespace eng
