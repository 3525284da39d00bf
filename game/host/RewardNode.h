#pragma once
// The persistent object the host addresses its "RewardSuccess" callback to.
// It forwards to whichever bridge is live at the moment of the callback.
#include "game/GameNamespace.h"
#include "platform/core/Component.h"

namespace game {

class RewardNode : public Component {
public:
    void Start() override;
    void Update() override;

    // From the host: the player earned the pending reward.
    void RewardSuccess();
    // A rewarded video whose completion does nothing (a check of the host).
    void test();
};

}  // namespace game
