/*
 * Eases a node's local rotation towards identity in the late step of each frame.
 */
#include "game/player/StabilizeKickback.h"

#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"

namespace game {

void StabilizeKickback::Start() {
    if (!myTransform) myTransform = &object();
}

void StabilizeKickback::LateUpdate() {
    if (!myTransform) return;
    Transform& t = myTransform->transform();
    // At speed 2 and a 0.02 s frame, 4% of the remaining tilt goes, so the return slows near rest.
    t.SetLocalRotation(Rotation::Slerp(t.localRotation(), Rotation::Identity(), Time::deltaTime() * returnSpeed));
}

REGISTER_COMPONENT(StabilizeKickback, t) {
    t.Field("returnSpeed", &StabilizeKickback::returnSpeed);
    t.Field("myTransform", &StabilizeKickback::myTransform);
}

}  // namespace game
