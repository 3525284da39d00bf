#pragma once
// The rectangle of a screen element (see RectLayout for the meaning of the
// numbers). Screen elements are placed through this, not through their
// Transform's position; their Transform's local scale (x, y) scales the
// element and its children around its pivot.
//
// In level data, "stretch": true fills the parent, and "offsetMin" /
// "offsetMax" are applied after the other numbers whatever their order.
#include <optional>

#include "platform/core/Component.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/UiRect.h"

namespace eng {

class RectTransform : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};
    Vec2 sizeDelta{100, 100};
    bool stretch = false;                 // design-time shortcut
    std::optional<Vec2> offsetMinAtLoad;  // design-time
    std::optional<Vec2> offsetMaxAtLoad;  // design-time

    void Awake() override;

    RectLayout layout() const;
    void SetLayout(const RectLayout& l);
    Vec2 offsetMin() const { return layout().offsetMin(); }
    Vec2 offsetMax() const { return layout().offsetMax(); }
    void SetOffsetMin(Vec2 v);
    void SetOffsetMax(Vec2 v);
    void StretchToParent();

    // Size in canvas units, as laid out now.
    Vec2 size() const;
    void SetSize(Vec2 size);  // keeps the anchors
    // Where the element is on the screen, in pixels (y up).
    UiRect ScreenRect() const;
    Vec2 ScreenPosition() const;  // the pivot
    // Moves the element so that its pivot is at this screen point.
    void SetScreenPosition(Vec2 pixels);
};

}  // namespace eng
