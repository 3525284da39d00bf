/*
 * Turns the touch controls' element list into painter calls, keeping no state from one call to the
 * next. Draw works out the scale from the controls' own screen to the target, then paints in a
 * fixed order, look area, stick, buttons, so that later shapes land on top. The helpers convert
 * positions through Place and pick idle or pressed colours from the element's pressed flag.
 */
#include "platform/overlay/TouchControlsView.h"

#include <algorithm>

#include "platform/input/TouchControls.h"
#include "platform/overlay/OverlayPainter.h"

namespace eng {

namespace {

// The element in screen pixels, y up, and its bounding rectangle.
struct Placed {
    Vec2 center;
    float radius;
    UiRect rect;
};

// Controls measure y down from the top, so y is taken from their height before scaling: on a
// screen 100 high drawn at scale 2, y 30 becomes (100 - 30) * 2 = 140. The radius takes the
// smaller of the two scales, so a circle stays round and within its rectangle's scaling when the
// axes stretch differently.
Placed Place(const TouchElement& e, Vec2 controlsScreen, Vec2 scale) {
    Placed p;
    p.center = {e.center.x * scale.x, (controlsScreen.y - e.center.y) * scale.y};
    p.radius = e.radius * std::min(scale.x, scale.y);
    const Vec2 half = e.size * scale * 0.5f;
    p.rect = {p.center - half, p.center + half};
    return p;
}

void DrawStick(const TouchElement& base, const TouchElement& knob, Vec2 screen, Vec2 scale, OverlayPainter& painter) {
    const Placed b = Place(base, screen, scale);
    const Placed k = Place(knob, screen, scale);
    // The base's flag alone decides the look of both parts; the knob's own is not read.
    const bool held = base.pressed;
    // Thickness follows the base radius but stops at 1.5 pixels: radius 100 gives 3.5, while
    // radius 40 would give 1.4 and is raised.
    const float line = std::max(1.5f, b.radius * 0.035f);
    painter.Disc(base.id, b.center, b.radius, {0.05f, 0.05f, 0.07f, held ? 0.40f : 0.28f});
    painter.Ring(base.id, b.center, b.radius, line,
                 held ? TouchControlsView::kOutlinePressed : Color{1, 1, 1, 0.40f});
    painter.Disc(knob.id, k.center, k.radius, held ? Color{1, 1, 1, 0.55f} : Color{1, 1, 1, 0.30f});
    painter.Ring(knob.id, k.center, k.radius, line, held ? TouchControlsView::kOutlinePressed : TouchControlsView::kOutline);
}

// Idle, the look area draws nothing: any tint or edge of its own would be a
// light seam down the middle of the view. A finger on it lights it faintly.
void DrawLookArea(const TouchElement& look, Vec2 screen, Vec2 scale, OverlayPainter& painter) {
    if (!look.pressed) return;
    const Placed p = Place(look, screen, scale);
    painter.Rect(look.id, p.rect, TouchControlsView::kLookAreaPressed);
}

void DrawButton(const TouchElement& e, Vec2 screen, Vec2 scale, OverlayPainter& painter) {
    const Placed p = Place(e, screen, scale);
    const Color fill = e.pressed ? TouchControlsView::kButtonFillPressed : TouchControlsView::kButtonFill;
    const Color outline = e.pressed ? TouchControlsView::kOutlinePressed : TouchControlsView::kOutline;
    const Color label = e.pressed ? TouchControlsView::kLabelPressed : TouchControlsView::kLabel;
    if (e.shape == TouchShape::Circle) {
        painter.Disc(e.id, p.center, p.radius, fill);
        painter.Ring(e.id, p.center, p.radius, std::max(1.5f, p.radius * 0.06f), outline);
        const float inset = p.radius * 0.16f;
        // Narrowed at the sides only, to keep the label off the outline: radius 50 takes 8 pixels
        // from each side.
        const UiRect box{{p.rect.min.x + inset, p.rect.min.y}, {p.rect.max.x - inset, p.rect.max.y}};
        painter.Text(e.id, e.label, box, static_cast<int>(p.radius * 0.40f), label);
    } else {
        painter.Rect(e.id, p.rect, fill);
        painter.Frame(e.id, p.rect, std::max(1.5f, p.rect.height() * 0.04f), outline);
        const float inset = p.rect.width() * 0.08f;
        const UiRect box{{p.rect.min.x + inset, p.rect.min.y}, {p.rect.max.x - inset, p.rect.max.y}};
        painter.Text(e.id, e.label, box, static_cast<int>(p.rect.height() * 0.26f), label);
    }
}

}  // namespace

void TouchControlsView::Draw(const TouchControls& controls, Vec2 screenSize, OverlayPainter& painter) {
    const Vec2 own = controls.screenSize();
    // Guards the division below. Written as a negated "greater than", it turns away NaN sizes as
    // well as zero and negative ones.
    if (!(own.x > 0 && own.y > 0 && screenSize.x > 0 && screenSize.y > 0)) return;
    const Vec2 scale = screenSize / own;
    // base and knob point into this vector, so it must stay alive and unchanged until the stick is
    // drawn.
    const std::vector<TouchElement> elements = controls.Elements();
    const TouchElement* base = nullptr;
    const TouchElement* knob = nullptr;
    // The look area goes underneath everything else on its half.
    for (const TouchElement& e : elements)
        if (e.id == "look") DrawLookArea(e, own, scale, painter);
    for (const TouchElement& e : elements) {
        if (e.id == "stick") base = &e;
        else if (e.id == "stickKnob") knob = &e;
    }
    // With only one of the pair present neither is drawn, since the loop below skips both ids.
    if (base && knob) DrawStick(*base, *knob, own, scale, painter);
    // Whatever has no special id is drawn as a button, so a new kind of element must be excluded
    // here.
    for (const TouchElement& e : elements)
        if (e.id != "look" && e.id != "stick" && e.id != "stickKnob") DrawButton(e, own, scale, painter);
}

}  // namespace eng
