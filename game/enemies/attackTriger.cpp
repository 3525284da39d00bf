/*
 * Notes the player's entry and spends it on one blow when he leaves.
 */
#include "game/enemies/attackTriger.h"

#include "game/enemies/ZombieAI.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/Collider.h"

namespace game {

void attackTriger::OnTriggerEnter(Collider& other) {
    if (other.CompareTag("Player")) enter = true;
}

void attackTriger::OnTriggerExit(Collider& other) {
    // An exit with no noted entry lands no blow, and neither does another object's.
    if (!other.CompareTag("Player") || !enter) return;
    if (zombieai) zombieai->AttackPlayer();
    enter = false;
}

REGISTER_COMPONENT(attackTriger, t) {
    t.Field("zombieai", &attackTriger::zombieai);
    t.Field("enter", &attackTriger::enter);
}

}  // namespace game
