#pragma once
// Zooms the main camera while the bound "Zoom" key is held.
#include "game/GameNamespace.h"
#include "game/config/InputManager.h"
#include "platform/core/Component.h"
#include "platform/input/KeyCode.h"
#include "platform/render/Camera.h"

namespace game {

class ZoomEffect : public Component {
public:
    Ref<InputManager> inputManager;
    float ZoomSpeed = 5.0f;
    float NormalFOV = 0.0f;
    float ZoomFOV = 0.0f;
    KeyCode ZoomKey = KeyCode::None;
    Ref<Camera> MainCamera;

    void Start() override;
    void Update() override;
};

}  // namespace game
