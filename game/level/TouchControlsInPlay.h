#pragma once
// The on-screen stick and buttons belong to play: they show while the player
// has control of his character and go away under the pause menu, a guide, a
// result panel and a level's intro, so that they never lie over a menu's own
// buttons or catch the finger meant for them. The inventory keeps them, since
// its button is the way out of it. Outside a level (the menus) nothing shows
// them.
#include "game/GameNamespace.h"
#include "platform/core/Component.h"

namespace game {

class Vesk_GameManager;

class TouchControlsInPlay : public Component {
public:
    void LateUpdate() override;
    void OnDisable() override;

    // Whether the player is playing now, by the level's game manager.
    static bool PlayerHasControl(const Vesk_GameManager* gm);
};

}  // namespace game
