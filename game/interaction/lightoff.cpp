/*
 * Activates an object when the player enters the trigger and deactivates it on leaving, both
 * through Set. Until the first crossing the object keeps the state it was loaded with.
 */
#include "game/interaction/lightoff.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeRegistry.h"

namespace game {

void lightoff::OnTriggerEnter(Collider& other) { Set(other, true); }
void lightoff::OnTriggerExit(Collider& other) { Set(other, false); }

void lightoff::Set(const Collider& other, bool active) {
    if (!Reacts(other)) return;
    if (light) light->SetActive(active);
    Log::Info("enter");
}

REGISTER_COMPONENT(lightoff, t) { t.Field("light", &lightoff::light); }

}  // namespace game
