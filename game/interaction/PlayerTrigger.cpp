/*
 * The shared gate of the player's triggers: once Start has found no collider, Reacts refuses
 * everything.
 */
#include "game/interaction/PlayerTrigger.h"

#include "game/interaction/InteractionSupport.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"

namespace game {

void PlayerTrigger::Start() {
    if (GetComponent<Collider>()) return;
    Log::Error(Where(*this) + " has no collider, so nothing can enter it; it does nothing");
    inert_ = true;
}

// The tag is read from the collider's own object, not from its root.
bool PlayerTrigger::Reacts(const Collider& other) const { return !inert_ && other.object().CompareTag("Player"); }

}  // namespace game
