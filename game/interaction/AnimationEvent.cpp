/*
 * Forwards a parameterless animation event as a message whose name is set in level data. With no
 * target or an empty name, SendEvent does nothing.
 */
#include "game/interaction/AnimationEvent.h"

#include "platform/core/SceneObject.h"
#include "platform/core/TypeRegistry.h"

namespace game {

void AnimationEvent::SendEvent() {
    if (EventObject && !eventToSend.empty()) EventObject->SendMessage(eventToSend);
}

REGISTER_COMPONENT(AnimationEvent, t) {
    t.Field("EventObject", &AnimationEvent::EventObject);
    t.Field("eventToSend", &AnimationEvent::eventToSend);
    t.Operation("SendEvent", &AnimationEvent::SendEvent);
}

}  // namespace game
