#pragma once
// The start-up chain's first link: whatever scene a launch opens, the game
// goes through "loading" (its notice, then the menu) first.
#include "game/GameNamespace.h"
#include "platform/core/Component.h"

namespace game {

class StartScene : public Component {
public:
    // Once per process, after the first scene has loaded: when the active
    // scene is not "loading", load it. Later calls do nothing.
    static void Initialize();
    // A fresh process, for tests.
    static void ResetForTests();
};

}  // namespace game
