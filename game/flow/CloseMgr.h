#pragma once
// A close button that appears late: a timer or an animation of its panel
// calls ShotCloseBT to show it.
#include "game/GameNamespace.h"
#include "platform/core/Component.h"

namespace game {

class CloseMgr : public Component {
public:
    void ShotCloseBT();
};

}  // namespace game
