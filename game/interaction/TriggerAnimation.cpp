/*
 * Plays an animation and its sound once, when the player first enters the trigger.
 */
#include "game/interaction/TriggerAnimation.h"

#include "game/interaction/InteractionSupport.h"
#include "platform/anim/ClipPlayer.h"
#include "platform/core/TypeRegistry.h"

namespace game {

void TriggerAnimation::OnTriggerEnter(Collider& other) {
    if (isPlayed || !Reacts(other)) return;
    // The trigger is spent even if AnimationObject is empty, in which case only the sound is
    // requested. Nothing here resets the flag.
    isPlayed = true;
    if (AnimationObject) AnimationObject->Play();
    PlayAt(AnimationSound, *this, Volume);
}

REGISTER_COMPONENT(TriggerAnimation, t) {
    t.Field("AnimationObject", &TriggerAnimation::AnimationObject);
    t.Field("AnimationSound", &TriggerAnimation::AnimationSound);
    t.Field("Volume", &TriggerAnimation::Volume);
}

}  // namespace game
