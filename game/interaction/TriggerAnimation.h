#pragma once
// The first time the player walks into its trigger, an animation plays with
// its sound (a door that slams, a shelf that falls).
#include <memory>

#include "game/GameNamespace.h"
#include "platform/audio/AudioClip.h"
#include "game/interaction/PlayerTrigger.h"

namespace eng {
class ClipPlayer;
}

namespace game {

class TriggerAnimation : public PlayerTrigger {
public:
    Ref<ClipPlayer> AnimationObject;
    std::shared_ptr<AudioClip> AnimationSound;
    float Volume = 0.5f;
    bool isPlayed = false;

    void OnTriggerEnter(Collider& other) override;
};

}  // namespace game
