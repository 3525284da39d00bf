/*
 * Tells the player a key binding on use. Start takes the game manager and input table from the
 * ScriptManager, Update copies the current binding into Key, and UseObject sends the finished line
 * to the game manager. If Start lacks either reference, inert_ turns the other two into no-ops.
 */
#include "game/level/KeyHintManager.h"

#include "game/config/InputManager.h"
#include "game/flow/LocalizationManager.h"
#include "game/interaction/InteractionSupport.h"
#include "game/level/ScriptManager.h"
#include "game/level/Vesk_GameManager.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"

namespace game {

void KeyHintManager::Start() {
    if (!scriptManager) scriptManager = world().FindObjectOfType<ScriptManager>();
    if (scriptManager) {
        gameManager = scriptManager->GameManager;
        inputManager = scriptManager->inputManager;
    }
    if (!gameManager || !inputManager) {
        Log::Error(Where(*this) + " finds no player registry with its game manager and input table; it tells nothing");
        inert_ = true;
    }
}

void KeyHintManager::Update() {
    // The inert_ test must come first, since inputManager may be null then. An empty input table
    // is passed over and asked again next frame.
    if (inert_ || inputManager->InputsCount() == 0) return;
    // An action without a binding keeps the key it had.
    const KeyCode bound = inputManager->GetKeyCode(InputKey);
    if (bound != KeyCode::None) Key = bound;
}

// Key name and quotes are put in untranslated; the two texts around them are looked up separately
// at each call.
std::string KeyHintManager::HintLine() const {
    return ShownText("Press") + " \"" + std::string(KeyCodeName(Key)) + "\" " + ShownText(HintText);
}

void KeyHintManager::UseObject() {
    if (inert_) return;
    gameManager->ShowHint(HintLine());
}

REGISTER_COMPONENT(KeyHintManager, t) {
    t.Field("scriptManager", &KeyHintManager::scriptManager);
    t.Field("InputKey", &KeyHintManager::InputKey);
    t.Field("HintText", &KeyHintManager::HintText);
    t.Operation("UseObject", &KeyHintManager::UseObject);
}

}  // namespace game
