#pragma once
// Tells the console which reward of the timed unlock was claimed.
#include "game/GameNamespace.h"
#include "platform/core/Component.h"

namespace game {

class IntegrationTimedRewards : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;

private:
    int listener_ = 0;
};

}  // namespace game
