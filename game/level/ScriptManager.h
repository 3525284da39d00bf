#pragma once
// The registry on the player's camera holder (the first child of the first
// child of the player object) through which the player's components reach
// the level hub, the input table, the camera blurs and each other.
//
// Components of the player and interaction libraries sit above this one, so
// they are held by their common base and found by type name.
#include "game/GameNamespace.h"
#include "game/config/InputManager.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/BlurEffect.h"

namespace game {

class Vesk_GameManager;

class ScriptManager : public Component {
public:
    Ref<Component> itemSwitcher;          // design-time; the held-item switcher
    Ref<InputManager> inputManager;       // design-time
    Ref<Vesk_GameManager> GameManager;    // design-time
    Ref<BlurEffect> MainCameraBlur;       // design-time
    Ref<BlurEffect> ArmsCameraBlur;       // design-time
    Ref<Component> interact;              // the interaction ray on this object
    Ref<Component> inventory;             // the game manager's inventory
    Ref<Component> pFunctions;            // lean and zoom on this object
    bool SetScriptEnabledGlobal = false;  // on from start

    void Awake() override;
    void Start() override;
};

}  // namespace game
