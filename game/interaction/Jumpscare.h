#pragma once
// The first time the player walks into its trigger, a figure's animation
// plays with its sound at the camera and the player's scare effects start.
#include <memory>

#include "game/GameNamespace.h"
#include "platform/audio/AudioClip.h"
#include "game/interaction/PlayerTrigger.h"

namespace eng {
class ClipPlayer;
}

namespace game {

class JumpscareEffects;

class Jumpscare : public PlayerTrigger {
public:
    Ref<JumpscareEffects> effects;  // run-time: the player's scare effects
    Ref<ClipPlayer> AnimationObject;
    std::shared_ptr<AudioClip> AnimationSound;
    float SoundVolume = 0.5f;
    float ScareLevelSec = 33.0f;
    bool isPlayed = false;

    void Start() override;
    void OnTriggerEnter(Collider& other) override;
};

}  // namespace game
