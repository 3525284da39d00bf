#pragma once
// The arms breathe while idle and hold still while aiming (button "Fire2").
#include <string>

#include "game/GameNamespace.h"
#include "platform/anim/ClipPlayer.h"
#include "platform/core/Component.h"

namespace game {

class BreathAnim : public Component {
public:
    Ref<ClipPlayer> anim;
    std::string breathAnim = "Breath";
    std::string idleAnim = "BreathIdle";

    void Update() override;
};

}  // namespace game
