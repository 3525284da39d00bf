#pragma once
// A spot in the level that knows whether the player is near it and whether
// a monster has passed by. A clever monster that loses the player near one
// goes there and waits.
#include "game/GameNamespace.h"
#include "platform/core/Component.h"
#include "platform/core/Layers.h"

namespace game {

class PatrolPoint : public Component {
public:
    float radius = 3;
    LayerMask PlayerMask;
    LayerMask ZombieMask;
    bool InTrigger = false;        // the player is within `radius`
    bool zombieInTrigger = false;  // a monster has been within `radius` since the monster's AI last cleared it

    void Update() override;
};

}  // namespace game
