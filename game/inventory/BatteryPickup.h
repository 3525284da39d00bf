#pragma once
// A battery lying about: taken with the use key, it disappears only while
// the flashlight can take more batteries. The count itself goes through the
// ItemID on the same object.
#include <memory>

#include "game/GameNamespace.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

namespace game {

class FlashlightScript;

class BatteryPickup : public Component {
public:
    Ref<FlashlightScript> BatteryComponent;  // the player's flashlight, found at start
    int BatteryQuantity = 1;                 // not consumed
    std::shared_ptr<AudioClip> pickupSound;

    static constexpr float kVolume = 0.75f;

    void Start() override;
    void UseObject();
};

}  // namespace game
