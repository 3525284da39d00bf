/*
 * Plays a named clip and its sound a single time: isInteracted is set before anything plays and no
 * code here clears it, so later calls return at once.
 */
#include "game/interaction/InteractAnimation.h"

#include "game/interaction/InteractionSupport.h"
#include "platform/anim/ClipPlayer.h"
#include "platform/core/TypeRegistry.h"

namespace game {

void InteractAnimation::Interact() {
    if (isInteracted) return;
    isInteracted = true;
    // Without an AnimationObject the sound still plays and the call still uses up the one shot.
    if (AnimationObject) {
        // The speed is set before Play so that the clip starts at it.
        if (ClipState* state = AnimationObject->State(Animation)) state->speed = animationSpeed;
        AnimationObject->Play(Animation);
    }
    PlayAt(AnimationAudio, *this, kVolume);
}

REGISTER_COMPONENT(InteractAnimation, t) {
    t.Field("AnimationObject", &InteractAnimation::AnimationObject);
    t.Field("Animation", &InteractAnimation::Animation);
    t.Field("animationSpeed", &InteractAnimation::animationSpeed);
    t.Field("AnimationAudio", &InteractAnimation::AnimationAudio);
    t.Operation("Interact", &InteractAnimation::Interact);
}

}  // namespace game
