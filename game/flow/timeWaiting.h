#pragma once
// Shows a button once the game clock, counted from the application's start
// on scaled time, reaches `timefinish`.
#include "game/GameNamespace.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace game {

class timeWaiting : public Component {
public:
    float timefinish = 0;
    float time = 0;  // seconds left
    Ref<SceneObject> button;
    bool test = false;  // the button has been shown

    void Start() override;
    void Update() override;
};

}  // namespace game
