#pragma once
// The first time the player walks into its trigger, an animation plays with
// its sound (a door that slams, a shelf that falls).
#include <memory>

#include "game/GameNamespace.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

namespace eng {
class ClipPlayer;
}

namespace game {

class TriggerAnimation : public Component {
public:
    Ref<ClipPlayer> AnimationObject;
    std::shared_ptr<AudioClip> AnimationSound;
    float Volume = 0.5f;
    bool isPlayed = false;

    void Start() override;
    void OnTriggerEnter(Collider& other) override;

private:
    bool inert_ = false;
};

}  // namespace game
