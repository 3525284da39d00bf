/*
 * Gathers the references that the player's components share. Awake fills in those that can be
 * found from this object or the game manager, and the rest are set as fields.
 */
#include "game/level/ScriptManager.h"

#include "game/config/InputManager.h"
#include "game/interaction/InteractManager.h"
#include "game/inventory/Inventory.h"
#include "game/inventory/ItemSwitcher.h"
#include "game/level/Vesk_GameManager.h"
#include "game/player/PlayerFunctions.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/BlurEffect.h"

namespace game {

void ScriptManager::Awake() {
    // Copied once, so the game manager must have its inventoryScript by now; a later change there
    // does not arrive here.
    if (GameManager) inventory = GameManager->inventoryScript;
    pFunctions = GetComponent<PlayerFunctions>();
    interact = GetComponent<InteractManager>();
    // A switcher set by hand is kept; the search only fills an empty field.
    if (!itemSwitcher) itemSwitcher = object().GetComponentInChildren<ItemSwitcher>(true);
}

void ScriptManager::Start() { SetScriptEnabledGlobal = true; }

REGISTER_COMPONENT(ScriptManager, t) {
    t.Field("inputManager", &ScriptManager::inputManager);
    t.Field("GameManager", &ScriptManager::GameManager);
    t.Field("MainCameraBlur", &ScriptManager::MainCameraBlur);
    t.Field("ArmsCameraBlur", &ScriptManager::ArmsCameraBlur);
    t.Field("itemSwitcher", &ScriptManager::itemSwitcher);
}

}  // namespace game
