#pragma once
// The root of a screen: every element below it is laid out in canvas units
// and drawn over the 3D view. With ScaleWithScreenSize a canvas unit is the
// reference resolution's pixel, so a layout made for 1280 x 720 fills any
// screen; the blend between matching the width and the height follows
// matchWidthOrHeight.
#include "platform/core/Component.h"
#include "platform/core/FieldCodec.h"
#include "platform/ui/UiRect.h"

namespace eng {

enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };
ENUM_NAMES(CanvasScaleMode, {"ConstantPixelSize", CanvasScaleMode::ConstantPixelSize},
           {"ScaleWithScreenSize", CanvasScaleMode::ScaleWithScreenSize})

class Canvas : public Component {
public:
    int sortingOrder = 0;  // higher draws on top
    CanvasScaleMode uiScaleMode = CanvasScaleMode::ScaleWithScreenSize;
    Vec2 referenceResolution{1280, 720};
    float matchWidthOrHeight = 0.5f;
    float scaleFactor = 1.0f;  // ConstantPixelSize only

    float ScaleFactorFor(Vec2 screenSize) const;
    // The canvas's own rectangle, in canvas units.
    UiRect LocalRectFor(Vec2 screenSize) const;
    // The outermost canvas above (or on) an object; null outside any canvas.
    static Canvas* RootOf(const SceneObject& object);

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace eng
