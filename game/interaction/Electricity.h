#pragma once
// The level's mains power, on the object "GAMEMANAGER": a lever's or a fuse
// box's events switch it up or down, and light switches ask it whether they
// may work. A lamp may show the state: its glass glows and the light on its
// first child shines while the power is on.
#include <string>

#include "game/GameNamespace.h"
#include "platform/core/Component.h"

namespace game {

class Vesk_GameManager;

class Electricity : public Component {
public:
    Ref<Vesk_GameManager> gameManager;  // run-time: the game manager on this object
    Ref<SceneObject> LampIndicator;
    bool isPoweredOn = false;

    void Start() override;

    void SwitcherUp();
    void SwitcherDown();
    // A switch was used without power: the hint says so.
    void ElectricityOff(const std::string& Hint);

private:
    void ShowPower(bool on);
};

}  // namespace game
