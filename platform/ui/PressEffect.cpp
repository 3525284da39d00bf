/*
 * Scales the element on press and puts back the saved scale when the pointer goes up or leaves, or
 * the component is disabled. Whichever comes first clears pressed_, so the later ones do nothing.
 */
#include "platform/ui/PressEffect.h"

#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/Selectable.h"

namespace eng {

void PressEffect::OnPointerDown(PointerEventData&) {
    if (auto* s = object().GetComponent<Selectable>(); s && !s->IsInteractable()) return;
    // A second press while held would save the shrunken scale as the rest scale and shrink again,
    // from 0.92 to about 0.85.
    if (pressed_ || !std::isfinite(pressedScale)) return;
    pressed_ = true;
    restScale_ = transform().localScale();
    transform().SetLocalScale(restScale_ * pressedScale);
}

void PressEffect::OnPointerUp(PointerEventData&) { Release(); }
void PressEffect::OnPointerExit(PointerEventData&) { Release(); }
void PressEffect::OnDisable() { Release(); }

void PressEffect::Release() {
    if (!pressed_) return;
    pressed_ = false;
    transform().SetLocalScale(restScale_);
}

REGISTER_COMPONENT(PressEffect, t) { t.Field("pressedScale", &PressEffect::pressedScale); }

}  // namespace eng
