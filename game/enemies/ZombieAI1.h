#pragma once
// The monster whose blows come from its attack clip: in reach it stops and
// plays the attack, but deals damage only when something calls its
// AttackPlayer (an event on the attack clip), and it leaves the reach flag
// to the reach volume, which clears it when the player steps out.
#include "game/enemies/ZombieAI.h"

namespace game {

class ZombieAI1 : public ZombieAI {
protected:
    void StrikeInReach() override {}
};

}  // namespace game
