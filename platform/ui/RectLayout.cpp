/*
 * Converts between the stored numbers of an element's rectangle and its real edges. Resolve works
 * on a cleaned copy, takes the anchor points from the parent's rectangle and adds the corner
 * offsets; the setters run that arithmetic backwards. CanvasScaleFactor stands apart and needs
 * only the screen and reference sizes.
 */
#include "platform/ui/RectLayout.h"

#include <cmath>

namespace eng {

void RectLayout::Sanitize() {
    anchorMin = FiniteOr(anchorMin, {0.5f, 0.5f});
    anchorMax = FiniteOr(anchorMax, {0.5f, 0.5f});
    pivot = FiniteOr(pivot, {0.5f, 0.5f});
    anchoredPosition = FiniteOr(anchoredPosition, {0, 0});
    sizeDelta = FiniteOr(sizeDelta, {0, 0});
}

// Moves the lower-left corner and leaves offsetMax as it was. Size 100, pivot 0.5, position 0 has
// offsets -50 and 50; setting -30 makes the change 20, size 80 and position 10, so the offsets
// become -30 and 50.
void RectLayout::SetOffsetMin(Vec2 value) {
    const Vec2 change = value - offsetMin();
    sizeDelta -= change;
    anchoredPosition += change * (Vec2(1, 1) - pivot);
}

void RectLayout::SetOffsetMax(Vec2 value) {
    const Vec2 change = value - offsetMax();
    sizeDelta += change;
    anchoredPosition += change * pivot;
}

void RectLayout::StretchToParent() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    anchoredPosition = {0, 0};
    sizeDelta = {0, 0};
}

bool RectLayout::IsStretched() const {
    return anchorMin == Vec2(0, 0) && anchorMax == Vec2(1, 1) && offsetMin() == Vec2(0, 0) &&
           offsetMax() == Vec2(0, 0);
}

UiRect RectLayout::Resolve(const UiRect& parent) const {
    RectLayout r = *this;
    r.Sanitize();
    const Vec2 parentSize = parent.size();
    const Vec2 anchorLo = parent.min + parentSize * r.anchorMin;
    const Vec2 anchorHi = parent.min + parentSize * r.anchorMax;
    return {anchorLo + r.offsetMin(), anchorHi + r.offsetMax()};
}

Vec2 RectLayout::PivotPoint(const UiRect& rect, Vec2 pivot) { return rect.min + rect.size() * pivot; }

void RectLayout::MovePivotTo(Vec2 point, const UiRect& parent) {
    if (!std::isfinite(point.x) || !std::isfinite(point.y)) return;
    const UiRect now = Resolve(parent);
    anchoredPosition += point - PivotPoint(now, pivot);
}

void RectLayout::SetSize(Vec2 size, const UiRect& parent) {
    if (!std::isfinite(size.x) || !std::isfinite(size.y)) return;
    const Vec2 span = parent.size() * (anchorMax - anchorMin);
    // Over a parent 200 wide with anchors 0 and 1, a size of 150 is stored as -50.
    sizeDelta = size - span;
}

float CanvasScaleFactor(Vec2 screenSize, Vec2 referenceResolution, float matchWidthOrHeight) {
    // Written as negated comparisons so that NaN is refused too.
    if (!(screenSize.x > 0) || !(screenSize.y > 0) || !(referenceResolution.x > 0) || !(referenceResolution.y > 0))
        return 1.0f;
    const float match = std::isfinite(matchWidthOrHeight) ? Mathf::Clamp01(matchWidthOrHeight) : 0.0f;
    const float logW = std::log2(screenSize.x / referenceResolution.x);
    const float logH = std::log2(screenSize.y / referenceResolution.y);
    // Blending logarithms lets opposite ratios cancel: width ratio 2 and height ratio 0.5 at match
    // 0.5 give 1, not 1.25.
    return std::pow(2.0f, Mathf::LerpUnclamped(logW, logH, match));
}

}  // namespace eng
