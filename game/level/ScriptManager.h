#pragma once
// The registry on the player's camera holder (the first child of the first
// child of the player object) through which the player's components reach
// the level hub, the input table, the camera blurs and each other.
#include "game/GameNamespace.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace eng {
class BlurEffect;
}

namespace game {

class InputManager;
class InteractManager;
class Inventory;
class ItemSwitcher;
class PlayerFunctions;
class Vesk_GameManager;

class ScriptManager : public Component {
public:
    Ref<ItemSwitcher> itemSwitcher;       // design-time (the one under the registry when empty)
    Ref<InputManager> inputManager;       // design-time
    Ref<Vesk_GameManager> GameManager;    // design-time
    Ref<BlurEffect> MainCameraBlur;       // design-time
    Ref<BlurEffect> ArmsCameraBlur;       // design-time
    Ref<InteractManager> interact;        // the interaction ray on this object
    Ref<Inventory> inventory;             // the game manager's inventory
    Ref<PlayerFunctions> pFunctions;      // lean and zoom on this object
    bool SetScriptEnabledGlobal = false;  // on from start

    void Awake() override;
    void Start() override;
};

}  // namespace game
