#include "game/interaction/TriggerEvent.h"

#include "game/interaction/InteractionSupport.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/Collider.h"

namespace game {

void TriggerEvent::Start() { inert_ = !RequireCollider(*this); }

void TriggerEvent::OnTriggerEnter(Collider& other) {
    if (inert_ || isPlayed || !IsPlayer(other)) return;
    isPlayed = true;
    triggerEvent.Fire();
}

REGISTER_COMPONENT(TriggerEvent, t) { t.Field("triggerEvent", &TriggerEvent::triggerEvent); }

}  // namespace game
