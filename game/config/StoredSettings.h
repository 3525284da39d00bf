#pragma once
// Puts the player's stored settings on the renderer, the window, the final
// pass and the mixer when the game starts, before the options page has been
// opened: the engine keeps none of them across a restart. It sits beside
// the settings access of the main menu (after it, so the file is read).
#include "game/GameNamespace.h"
#include "platform/core/Component.h"

namespace game {

class StoredSettings : public Component {
public:
    void Start() override;
};

}  // namespace game
