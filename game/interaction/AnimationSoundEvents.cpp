/*
 * An animation event passes a name, and each entry of that name with a clip is played at this
 * object, so duplicates sound together. A spent "Once" entry is skipped without stopping the
 * search.
 */
#include "game/interaction/AnimationSoundEvents.h"

#include "game/interaction/InteractionSupport.h"
#include "platform/core/TypeRegistry.h"

namespace game {

void AnimationSoundEvents::EventPlaySound(const std::string& SoundEvent) {
    for (events& e : SoundEvents) {
        if (e.eventName != SoundEvent || !e.eventSound) continue;
        if (e.playMode == SoundMode::Once) {
            if (e.isPlayed) continue;
            e.isPlayed = true;
        }
        PlayAt(e.eventSound, *this, soundVolume);
    }
}

REGISTER_COMPONENT(AnimationSoundEvents, t) {
    t.Field("soundVolume", &AnimationSoundEvents::soundVolume);
    t.Field("SoundEvents", &AnimationSoundEvents::SoundEvents);
    t.Operation("EventPlaySound", &AnimationSoundEvents::EventPlaySound);
}

}  // namespace game
