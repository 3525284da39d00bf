#pragma once
// How the on-screen controls look: a translucent stick base and knob, a
// look area on the right half that shows only while touched, round buttons
// with their labels and a
// square pause button. A pressed control is drawn brighter. White outlines
// and shadowed labels keep them readable over a dark scene.
#include "platform/core/Math.h"

namespace eng {

class OverlayPainter;
class TouchControls;

class TouchControlsView {
public:
    // Draws what the controls describe (laid out in their own screen, y
    // down) onto a screen of `screenSize` pixels, y up.
    static void Draw(const TouchControls& controls, Vec2 screenSize, OverlayPainter& painter);

    // The look of the parts, exposed so tests can tell pressed from idle.
    static constexpr Color kButtonFill{0.05f, 0.05f, 0.07f, 0.40f};
    static constexpr Color kButtonFillPressed{1.0f, 1.0f, 1.0f, 0.42f};
    static constexpr Color kOutline{1.0f, 1.0f, 1.0f, 0.55f};
    static constexpr Color kOutlinePressed{1.0f, 1.0f, 1.0f, 0.95f};
    static constexpr Color kLabel{1.0f, 1.0f, 1.0f, 0.85f};
    static constexpr Color kLabelPressed{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr Color kLookAreaPressed{1.0f, 1.0f, 1.0f, 0.06f};
};

}  // namespace eng
