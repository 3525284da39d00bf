#include "game/level/ScriptManager.h"

#include "game/level/Vesk_GameManager.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeRegistry.h"

namespace game {

void ScriptManager::Awake() {
    interact = Ref<Component>(object().GetComponent("InteractManager"));
    if (GameManager) inventory = GameManager->inventoryScript;
    pFunctions = Ref<Component>(object().GetComponent("PlayerFunctions"));
}

void ScriptManager::Start() { SetScriptEnabledGlobal = true; }

REGISTER_COMPONENT(ScriptManager, t) {
    t.Field("inputManager", &ScriptManager::inputManager);
    t.Field("GameManager", &ScriptManager::GameManager);
    t.Field("MainCameraBlur", &ScriptManager::MainCameraBlur);
    t.Field("ArmsCameraBlur", &ScriptManager::ArmsCameraBlur);
}

}  // namespace game
