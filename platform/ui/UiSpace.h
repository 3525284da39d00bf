#pragma once
// How an element's own coordinates (canvas units, after the scales of its
// ancestors) map to screen pixels, and its rectangle in those coordinates.
#include <optional>

#include "platform/core/Math.h"
#include "platform/ui/UiRect.h"

namespace eng {

class SceneObject;
class Canvas;

struct UiSpace {
    Vec2 offset{0, 0};
    Vec2 scale{1, 1};
    UiRect rect;  // own coordinates

    Vec2 ToScreen(Vec2 p) const { return offset + scale * p; }
    Vec2 ToLocal(Vec2 screen) const;
    UiRect ScreenRect() const;

    // A canvas fills the screen's safe area (Input::safeArea), laid out and
    // scaled as if that were the whole screen.
    static UiSpace OfCanvas(const Canvas& canvas, Vec2 screenSize);
    // A child's space from its parent's: its RectTransform (or, without one,
    // its parent's whole rectangle) and its Transform's local scale.
    static UiSpace OfChild(const UiSpace& parent, const SceneObject& child);
    // Walks up to the root canvas; nothing outside a canvas.
    static std::optional<UiSpace> Of(const SceneObject& object, Vec2 screenSize);
};

// The screen size the interface lays out for (the current world's).
Vec2 UiScreenSize();
// The part of a screen of this size that the canvases fill: the input
// layer's safe area, scaled from its screen to this one (a window's drawable
// pixels can outnumber its own).
UiRect UiSafeRect(Vec2 screenSize);

}  // namespace eng
