/*
 * Sets up collision exceptions for a lever's handle once at start, then copies hold to its rigid
 * body every frame.
 */
#include "game/interaction/LeverAngle.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RigidBody.h"

namespace game {

void LeverAngle::Start() {
    Collider* own = GetComponent<Collider>();
    if (!own) return;
    // Covers every collider on each listed object but only the one GetComponent returns for the
    // handle. Empty entries are skipped.
    for (const Ref<SceneObject>& o : IgnoreColliders)
        if (o)
            for (Collider* c : o->GetComponents<Collider>()) Physics::IgnoreCollision(*own, *c);
}

void LeverAngle::Update() {
    // Written each frame, so isKinematic set elsewhere lasts only until the next Update; change
    // hold instead. While kinematic, the body is not moved by forces or collisions.
    if (auto* body = GetComponent<RigidBody>()) body->isKinematic = hold;
    if (DebugEulerAngle) Log::Info(std::to_string(transform().eulerAngles().x));
}

REGISTER_COMPONENT(LeverAngle, t) {
    t.Field("IgnoreColliders", &LeverAngle::IgnoreColliders);
    t.Field("DebugEulerAngle", &LeverAngle::DebugEulerAngle);
    t.Field("angleStop", &LeverAngle::angleStop);
    t.Field("SwitcherInteract", &LeverAngle::SwitcherInteract);
    t.Field("hold", &LeverAngle::hold);
}

}  // namespace game
