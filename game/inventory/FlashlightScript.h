#pragma once
// The flashlight in the player's hand: its key draws and lights it, its
// charge drains while lit and dims the light in 5 % steps, the HUD shows the
// charge once the flashlight has been picked up, and a battery from the
// inventory recharges it. The light comes on at an event inside the draw
// clip, so it lights when the hand has brought it up.
#include <memory>
#include <string>
#include <vector>

#include "game/GameNamespace.h"
#include "game/inventory/BatterySpritesClass.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/input/KeyCode.h"

namespace eng {
class ClipPlayer;
class Light;
}  // namespace eng

namespace game {

class InputManager;
class ItemSwitcher;
class ScriptManager;
class Vesk_GameManager;

class FlashlightScript : public Component {
public:
    Ref<ScriptManager> scriptManager;  // design-time (the registry above when empty)
    Ref<InputManager> inputManager;
    Ref<ItemSwitcher> switcher;        // the switcher above this item
    Ref<Vesk_GameManager> gameManager;
    BatterySpritesClass BatterySprites;
    int BatteryInvID = 0;
    int FlashlightInvID = 0;
    std::shared_ptr<AudioClip> ReloadBatteriesSound;
    Ref<SceneObject> BatterySpriteUI;  // the game manager's battery icon
    bool useAnimation = true;
    Ref<SceneObject> FlashlightGO;     // the model, with its clip player
    std::string DrawAnimation;
    std::string HideAnimation;
    std::string IdleAnimation;
    float DrawSpeed = 1.0f;  // not used
    float HideSpeed = 1.0f;  // not used
    Ref<Light> Flashlight;
    std::shared_ptr<AudioClip> ClickSound;
    float batteryLifeInSec = 300.0f;
    float batteryPercentage = 100.0f;
    KeyCode FlashlightKey = KeyCode::F;
    bool PickedFlashlight = false;
    int Batteries = 0;
    int MaxBatteries = 0;  // the battery record's carry limit; 0 = none
    bool canPickup = false;
    bool canReload = false;
    bool hide = false;
    bool eventOn = false;
    bool on = false;
    bool playAnim = false;
    bool isPlayed = true;

    static constexpr float kVolume = 0.75f;

    void Start() override;
    void Update() override;

    void Select();
    void Deselect();
    void LoaderSetItemEnabled();
    // True when it took the battery (the model out, a battery carried, the
    // charge below 90 %); only then may the caller use one up.
    bool ReloadBattery();
    void Event_FlashlightOn();
    void SendValues();
    void SetSavedValues(const std::vector<std::string>& values);

    // The brightness the light moves toward at the present charge.
    float TargetIntensity() const;

private:
    ClipPlayer* Clips() const;
    bool ClipPlaying() const;
    void Play(const std::string& clip);
    void Click();
    void ReadInventory();
    void UpdateModel();
    void UpdateBatteryCount();
    void UpdateIcon();
};

}  // namespace game
