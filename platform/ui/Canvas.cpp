/*
 * Finds how many screen pixels one canvas unit covers and, from that, the canvas's rectangle in
 * its own units. An enabled canvas joins the world's UiSystem and leaves it when disabled.
 */
#include "platform/ui/Canvas.h"

#include <cmath>

#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/UiSystem.h"

namespace eng {

float Canvas::ScaleFactorFor(Vec2 screenSize) const {
    if (uiScaleMode == CanvasScaleMode::ScaleWithScreenSize)
        return CanvasScaleFactor(screenSize, referenceResolution, matchWidthOrHeight);
    // A zero, negative or non-finite factor becomes 1, because LocalRectFor divides by the result.
    return std::isfinite(scaleFactor) && scaleFactor > 0 ? scaleFactor : 1.0f;
}

UiRect Canvas::LocalRectFor(Vec2 screenSize) const { return {{0, 0}, screenSize / ScaleFactorFor(screenSize)}; }

Canvas* Canvas::RootOf(const SceneObject& object) {
    Canvas* found = nullptr;
    // The walk goes on to the top, so the last enabled canvas met, the outermost, wins over nested
    // ones.
    for (const Transform* t = &object.transform(); t; t = t->parent())
        if (auto* c = t->object().GetComponent<Canvas>(); c && c->enabled()) found = c;
    return found;
}

void Canvas::OnEnable() { world().System<UiSystem>().AddCanvas(this); }
void Canvas::OnDisable() {
    if (auto* ui = world().FindSystem<UiSystem>()) ui->RemoveCanvas(this);
}

REGISTER_COMPONENT(Canvas, t) {
    t.Field("sortingOrder", &Canvas::sortingOrder);
    t.Field("uiScaleMode", &Canvas::uiScaleMode);
    t.Field("referenceResolution", &Canvas::referenceResolution);
    t.Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
    t.Field("scaleFactor", &Canvas::scaleFactor);
}

}  // namespace eng
