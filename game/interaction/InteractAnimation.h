#pragma once
// A one-shot animation with its sound, started from an event binding (a
// cupboard that swings open once the keypad grants access).
#include <memory>
#include <string>

#include "game/GameNamespace.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

namespace eng {
class ClipPlayer;
}

namespace game {

class InteractAnimation : public Component {
public:
    Ref<ClipPlayer> AnimationObject;
    std::string Animation;
    float animationSpeed = 1.0f;
    std::shared_ptr<AudioClip> AnimationAudio;
    bool isInteracted = false;

    static constexpr float kVolume = 0.75f;

    // The first call only.
    void Interact();
};

}  // namespace game
