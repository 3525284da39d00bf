/*
 * Offsets the node against the mouse motion and eases it towards that target each frame, but only
 * while the cursor is locked. Start must record the rest position first, since every target is
 * measured from it.
 */
#include "game/player/DelayEffect.h"

#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "platform/input/Input.h"

namespace game {

void DelayEffect::Start() {
    isEnabled = true;
    def = transform().localPosition();
}

void DelayEffect::Update() {
    if (Input::cursorLockState() != CursorLockMode::Locked) return;
    const float mx = Input::GetAxis("Mouse X");
    const float my = Input::GetAxis("Mouse Y");
    if (!isEnabled) return;
    // With the defaults, mouse motion 1 gives -0.02, and 2 gives -0.04, which is clamped to -0.03.
    const float x = Mathf::Clamp(-mx * amount, -maxAmount, maxAmount);
    const float y = Mathf::Clamp(-my * amount, -maxAmount, maxAmount);
    const Vec3 target(def.x + x, def.y + y, def.z);
    transform().SetLocalPosition(Vector3::Lerp(transform().localPosition(), target, Time::deltaTime() * smooth));
}

REGISTER_COMPONENT(DelayEffect, t) {
    t.Field("amount", &DelayEffect::amount);
    t.Field("maxAmount", &DelayEffect::maxAmount);
    t.Field("smooth", &DelayEffect::smooth);
}

}  // namespace game
