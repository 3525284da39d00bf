#pragma once
// The monster's reach: a trigger volume in front of it that knows whether
// the player is inside. The physics step sets the flag again on every step
// the player stays, so the monster may clear it after each blow.
#include "game/GameNamespace.h"
#include "platform/core/Component.h"

namespace game {

class AttackTrigger : public Component {
public:
    bool PlayerInTrigger = false;

    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
};

}  // namespace game
