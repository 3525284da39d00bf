#pragma once
// A thing in the level that, when used, tells the player which key does an
// action: "Press "Q" to pick things up", with the key the player has bound.
#include <string>

#include "game/GameNamespace.h"
#include "platform/core/Component.h"
#include "platform/input/KeyCode.h"

namespace game {

class InputManager;
class ScriptManager;
class Vesk_GameManager;

class KeyHintManager : public Component {
public:
    Ref<ScriptManager> scriptManager;  // the player's registry (the scene's own when left empty)
    std::string InputKey;              // the action whose key is told
    std::string HintText;              // what follows the key
    KeyCode Key = KeyCode::None;       // run-time: the action's current key
    // Run-time, from the registry.
    Ref<Vesk_GameManager> gameManager;
    Ref<InputManager> inputManager;

    void Start() override;
    void Update() override;
    void UseObject();

    // "Press "Q" " followed by the hint, each part in the current language.
    std::string HintLine() const;

private:
    bool inert_ = false;
};

}  // namespace game
