#pragma once
// A lamp a wall switch drives, on the object carrying its light and its
// flicker animation. Its glass (the renderer on the light's parent) glows
// while the light shines.
#include "game/GameNamespace.h"
#include "platform/core/Component.h"

namespace game {

class WallLamp : public Component {
public:
    bool isFilckering = false;
    bool isOn = false;

    void Start() override;
    void Update() override;

    void LightState(bool State);
};

}  // namespace game
