#pragma once
// A heal object in the level: using it gives health and removes it, unless
// it could not heal (health at its maximum, or none left).
#include <memory>

#include "game/GameNamespace.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

namespace game {

class HealthManager;

class Heal : public Component {
public:
    float HealAmout = 0;
    std::shared_ptr<AudioClip> HealSound;
    Ref<HealthManager> hm;

    void Start() override;
    // Sent by the interaction ray when the player uses the object.
    void UseObject();
};

}  // namespace game
