/*
 * Fires the bound actions once, on the player's first entry.
 */
#include "game/interaction/TriggerEvent.h"

#include "platform/core/TypeRegistry.h"

namespace game {

void TriggerEvent::OnTriggerEnter(Collider& other) {
    if (isPlayed || !Reacts(other)) return;
    // Set before firing, so an action that leads back here cannot fire twice.
    isPlayed = true;
    triggerEvent.Fire();
}

REGISTER_COMPONENT(TriggerEvent, t) { t.Field("triggerEvent", &TriggerEvent::triggerEvent); }

}  // namespace game
