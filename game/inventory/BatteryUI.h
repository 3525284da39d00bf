#pragma once
// A battery counter of its own with a reload key: a level may use it in
// place of the inventory's batteries. Nothing in the game adds to it but
// AddBattery.
#include <memory>
#include <string>

#include "game/GameNamespace.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/input/KeyCode.h"

namespace game {

class FlashlightScript;
class ScriptManager;
class Vesk_GameManager;

class BatteryUI : public Component {
public:
    Ref<ScriptManager> scriptManager;
    Ref<Vesk_GameManager> gameManager;
    Ref<FlashlightScript> Flashlight;
    std::shared_ptr<AudioClip> ReloadBatteriesSound;
    KeyCode BatteryReloadKey = KeyCode::B;
    int MinBatteries = 0;
    int MaxBatteries = 5;
    std::string MaxBatteryText = "You have Max Batteries";
    std::string PickupText = "Battery +1";
    int Batteries = 0;
    bool canPickup = false;

    static constexpr float kVolume = 0.75f;

    void Start() override;
    void Update() override;
    void AddBattery(int quantity);
};

}  // namespace game
