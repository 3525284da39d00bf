/*
 * Adds up mouse movement into two absolute angles, keeps them within limits and writes them as
 * local rotations built on the rotation stored at start. Start has to run first, since it finds
 * the player root, the camera and the settings source. Update takes over a changed sensitivity
 * even while the cursor is free, but turns the view only while it is locked. SetRotation replaces
 * just the stored sideways angle, which shows at the next Update that turns sideways.
 */
#include "game/player/MouseLook.h"

#include <exception>

#include "game/level/Vesk_GameManager.h"
#include "game/config/ParsePrimitives.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Camera.h"

namespace game {
namespace {
constexpr float kFallbackFieldOfView = 60.0f;
}

// Wraps by one full turn at most, then clamps: with limits -60 and 60, 370 becomes 10, while 300
// ends at 60.
float MouseLook::ClampAngle(float angle, float min, float max) {
    if (angle < -360.0f) angle += 360.0f;
    if (angle > 360.0f) angle -= 360.0f;
    return Mathf::Clamp(angle, min, max);
}

void MouseLook::Start() {
    if (SceneObject* gm = world().Find("GAMEMANAGER")) gameManager = gm->GetComponent<Vesk_GameManager>();
    player = &transform().root().object();
    if (isLocalCamera) {
        cmra = &object();
        Input::SetCursorVisible(false);
        Input::SetCursorLockState(CursorLockMode::Locked);
    } else {
        cmra = world().FindWithTag("MainCamera");
    }
    if (auto* body = GetComponent<RigidBody>()) body->SetFreezeRotation(true);
    // The turns in Update start from this fixed pose and not from the last frame's result, so
    // rounding errors do not build up.
    originalRotation = transform().localRotation();
    ReadSensitivity();
}

void MouseLook::ReadSensitivity() {
    if (!gameManager || !gameManager->ContainsSection("Game")) return;
    float s = 0;
    try {
        s = Kestrune::Parser::ParsePrimitives().ParseType<float>(gameManager->Deserialize("Game", "Sensitivity"));
    } catch (const std::exception&) {
        return;  // an unreadable value keeps the sensitivities we have
    }
    if (s == 0) return;
    // A sensitivity of 0 switches its axis off for good.
    if (sensitivityX != 0) sensitivityX = s;
    if (sensitivityY != 0) sensitivityY = s;
}

float MouseLook::FieldOfView() const {
    if (cmra)
        if (auto* cam = cmra->GetComponent<Camera>()) return cam->fieldOfView;
    return kFallbackFieldOfView;
}

void MouseLook::Update() {
    if (gameManager && gameManager->GetRefreshStatus()) ReadSensitivity();
    if (Input::cursorLockState() != CursorLockMode::Locked) return;
    const float fov = FieldOfView();
    switch (axes) {
    case RotationAxes::MouseXAndY:
        // With sensitivity 15 and a 60 degree view, one axis unit turns 15 / 30 * 60 = 30 degrees;
        // zoomed to 20 degrees it turns 10. The offset is added in degrees, unscaled.
        rotationX += Input::GetAxis("Mouse X") * sensitivityX / 30.0f * fov + offsetX;
        rotationY += Input::GetAxis("Mouse Y") * sensitivityY / 30.0f * fov + offsetY;
        rotationX = ClampAngle(rotationX, minimumX, maximumX);
        rotationY = ClampAngle(rotationY, minimumY, maximumY);
        if (player) player->transform().SetLocalRotation(originalRotation * Rotation::AngleAxis(rotationX, Vector3::Up()));
        transform().SetLocalRotation(originalRotation * Rotation::AngleAxis(rotationY, Vector3::Left()));
        break;
    case RotationAxes::MouseX:
        // Dividing by 60 makes a single-axis node turn half as far as the combined mode for the
        // same input.
        rotationX += Input::GetAxis("Mouse X") * sensitivityX / 60.0f * fov + offsetX;
        rotationX = ClampAngle(rotationX, minimumX, maximumX);
        transform().SetLocalRotation(originalRotation * Rotation::AngleAxis(rotationX, Vector3::Up()));
        break;
    case RotationAxes::MouseY:
        rotationY += Input::GetAxis("Mouse Y") * sensitivityY / 60.0f * fov + offsetY;
        rotationY = ClampAngle(rotationY, minimumY, maximumY);
        transform().SetLocalRotation(originalRotation * Rotation::AngleAxis(rotationY, Vector3::Left()));
        break;
    }
    // An offset counts for one turn. While the cursor is free Update returns earlier, so a pending
    // offset waits for the next locked frame.
    offsetX = 0;
    offsetY = 0;
}

REGISTER_COMPONENT(MouseLook, t) {
    t.Field("axes", &MouseLook::axes);
    t.Field("isLocalCamera", &MouseLook::isLocalCamera);
    t.Field("sensitivityX", &MouseLook::sensitivityX);
    t.Field("sensitivityY", &MouseLook::sensitivityY);
    t.Field("minimumX", &MouseLook::minimumX);
    t.Field("maximumX", &MouseLook::maximumX);
    t.Field("minimumY", &MouseLook::minimumY);
    t.Field("maximumY", &MouseLook::maximumY);
    t.Field("offsetY", &MouseLook::offsetY);
    t.Field("offsetX", &MouseLook::offsetX);
    t.Operation("SetRotation", &MouseLook::SetRotation);
}

}  // namespace game
