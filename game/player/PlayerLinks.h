#pragma once
// How the player's components find the level's shared parts without
// depending on the level hub's code.
#include "game/GameNamespace.h"
#include "game/config/InputManager.h"
#include "platform/core/SceneObject.h"

namespace game {

class PlayerLinks {
public:
    // The input table of the script manager on `from` (or above it); without
    // one, the table on the level's game manager. Null when there is none.
    static InputManager* InputTable(const SceneObject& from);
    // The first component of the named type on `node` or below it.
    static Component* FindBelow(Transform& node, std::string_view typeName);
};

}  // namespace game
