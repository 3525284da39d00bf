#pragma once
// Reveals the player and a button (and hides a camera) once the game clock,
// counted from the application's start on scaled time, reaches `timefinish`.
// A scene opened later than that reveals at once.
#include "game/GameNamespace.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace game {

class ManagerTime : public Component {
public:
    float timefinish = 0;
    float time = 0;  // seconds left
    Ref<SceneObject> button;
    Ref<SceneObject> player;
    Ref<SceneObject> Ui;  // not used
    Ref<SceneObject> camera;
    bool test = false;  // the reveal has happened

    void Start() override;
    void Update() override;
};

}  // namespace game
