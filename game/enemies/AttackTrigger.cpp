/*
 * Turns overlap callbacks into one flag: a collider tagged Player raises it while inside and
 * lowers it on leaving; other colliders change nothing.
 */
#include "game/enemies/AttackTrigger.h"

#include "platform/core/TypeRegistry.h"
#include "platform/physics/Collider.h"

namespace game {

void AttackTrigger::OnTriggerStay(Collider& other) {
    if (other.CompareTag("Player")) PlayerInTrigger = true;
}

void AttackTrigger::OnTriggerExit(Collider& other) {
    if (other.CompareTag("Player")) PlayerInTrigger = false;
}

REGISTER_COMPONENT(AttackTrigger, t) { t.Field("PlayerInTrigger", &AttackTrigger::PlayerInTrigger); }

}  // namespace game
