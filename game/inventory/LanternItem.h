#pragma once
// A lantern: once it is in the inventory, the flashlight key shows and hides
// it on its own, outside the switcher (which notices on its next physics
// step). The first press after the level starts only arms the key.
#include <string>

#include "game/GameNamespace.h"
#include "platform/core/Component.h"
#include "platform/input/KeyCode.h"

namespace eng {
class ClipPlayer;
}

namespace game {

class InputManager;
class Inventory;
class ScriptManager;

class LanternItem : public Component {
public:
    Ref<ScriptManager> scriptManager;  // design-time (the registry above when empty)
    Ref<InputManager> inputManager;
    Ref<Inventory> inventory;
    float oilTimeInSec = 300.0f;    // not used
    float oilPercentage = 100.0f;   // not used
    int itemSwitcherID = 0;         // not used
    int LanternInventoryID = 0;
    int LanternOilID = 0;           // not used
    Ref<SceneObject> LanternGO;
    std::string DrawAnimation;
    std::string HideAnimation;
    float DrawSpeed = 1.0f;  // not used
    float HideSpeed = 1.0f;  // not used
    KeyCode OilReloadKey = KeyCode::R;  // not used
    KeyCode UseLantern = KeyCode::F;
    bool isSelected = false;
    bool IsPressed = false;
    bool playAnim = false;

    void Start() override;
    void Update() override;

    void Select();
    void Deselect();
    Routine DeselectCoroutine();

private:
    ClipPlayer* Clips() const;
    bool ClipPlaying() const;
};

}  // namespace game
