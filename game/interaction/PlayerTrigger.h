#pragma once
// A volume that reacts when the player walks in or out. It needs a collider
// on its object; without one it says so once at start and stays inert.
#include "game/GameNamespace.h"
#include "platform/core/Component.h"

namespace game {

class PlayerTrigger : public Component {
public:
    void Start() override;

protected:
    // A collider of the player's, and this trigger works.
    bool Reacts(const Collider& other) const;
    bool inert_ = false;
};

}  // namespace game
