#pragma once
// Leaning around corners with the bound lean keys, and zooming the view with
// the secondary mouse button.
#include "game/GameNamespace.h"
#include "game/config/InputManager.h"
#include "platform/core/Component.h"
#include "platform/core/Layers.h"
#include "platform/input/KeyCode.h"
#include "platform/render/Camera.h"

namespace game {

enum class LeanSide { None, Right, Left };

class PlayerFunctions : public Component {
public:
    Ref<InputManager> inputManager;
    LayerMask LeanMask;
    float LeanAngle = 0.0f;
    float LeanPos = 0.0f;
    float LeanMaxRay = 0.0f;
    float LeanSpeed = 0.0f;
    float LeanBackSpeed = 0.0f;
    Ref<Camera> WeaponCamera;
    float ZoomSpeed = 5.0f;
    float NormalFOV = 0.0f;
    float ZoomFOV = 0.0f;
    KeyCode ZoomKey = KeyCode::Mouse1;
    KeyCode LeanRight = KeyCode::None;
    KeyCode LeanLeft = KeyCode::None;
    Ref<Camera> MainCamera;
    bool isSet = false;

    void Start() override;
    void Update() override;

    // Moves the main camera's node one frame toward a lean, or back upright.
    void Lean(LeanSide side);

private:
    bool Blocked(const Vec3& direction) const;
};

}  // namespace game
