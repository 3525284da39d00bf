#pragma once
// Turns the view: the player object around the vertical axis and this node
// (the camera holder) around the sideways axis, scaled by the camera's field
// of view so that a zoomed view turns more finely.
#include "game/GameNamespace.h"
#include "platform/core/Component.h"
#include "platform/core/FieldCodec.h"
#include "platform/core/Math.h"
#include "platform/core/SceneObject.h"

namespace game {

class Vesk_GameManager;

enum class RotationAxes { MouseXAndY = 0, MouseX = 1, MouseY = 2 };
ENUM_NAMES(RotationAxes, {"MouseXAndY", RotationAxes::MouseXAndY}, {"MouseX", RotationAxes::MouseX},
           {"MouseY", RotationAxes::MouseY})

class MouseLook : public Component {
public:
    Ref<Vesk_GameManager> gameManager;  // found at start on "GAMEMANAGER"
    Ref<SceneObject> player;
    RotationAxes axes = RotationAxes::MouseXAndY;
    bool isLocalCamera = false;
    float sensitivityX = 15.0f;
    float sensitivityY = 15.0f;
    float minimumX = -60.0f;
    float maximumX = 60.0f;
    float minimumY = -60.0f;
    float maximumY = 60.0f;
    float offsetY = 0.0f;
    float offsetX = 0.0f;
    float rotationX = 0.0f;
    Ref<SceneObject> cmra;
    float rotationY = 0.0f;
    Quat originalRotation{1, 0, 0, 0};

    void Start() override;
    void Update() override;

    void SetRotation(float r) { rotationX = r; }
    static float ClampAngle(float angle, float min, float max);

private:
    void ReadSensitivity();
    float FieldOfView() const;
};

}  // namespace game
