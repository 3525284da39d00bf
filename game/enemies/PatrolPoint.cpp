/*
 * Tests a sphere around the object each frame against two layer masks; InTrigger follows the
 * latest result, while zombieInTrigger stays set until other code clears it.
 */
#include "game/enemies/PatrolPoint.h"

#include "platform/core/TypeRegistry.h"
#include "platform/physics/Physics.h"

namespace game {

void PatrolPoint::Update() {
    const Vec3 at = transform().position();
    InTrigger = Physics::CheckSphere(at, radius, PlayerMask);
    if (Physics::CheckSphere(at, radius, ZombieMask)) zombieInTrigger = true;
}

REGISTER_COMPONENT(PatrolPoint, t) {
    t.Field("radius", &PatrolPoint::radius);
    t.Field("PlayerMask", &PatrolPoint::PlayerMask);
    t.Field("ZombieMask", &PatrolPoint::ZombieMask);
}

}  // namespace game
