/*
 * Leans the main camera sideways while a lean key is held and blends its field of view between
 * normal and zoomed. Each Update retries missing links, reads the keys, picks one lean side and
 * then adjusts the zoom. Without a main camera it stops before leaning and zooming.
 */
#include "game/player/PlayerFunctions.h"

#include "game/player/PlayerLinks.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"

namespace game {

void PlayerFunctions::Start() {
    if (!inputManager) inputManager = PlayerLinks::InputTable(object());
    MainCamera = Camera::main();
}

// Uses MainCamera without a test, so callers must have checked it. The ray starts at the camera's
// current, possibly leaned position and sees just the layers in LeanMask.
bool PlayerFunctions::Blocked(const Vec3& direction) const {
    return Physics::Raycast(MainCamera->transform().position(), direction, LeanMaxRay, LeanMask.value);
}

void PlayerFunctions::Update() {
    if (!inputManager) inputManager = PlayerLinks::InputTable(object());
    ReadBoundKeys(inputManager.get(), isSet, [this](const InputManager& im) {
        LeanLeft = im.GetKeyCode("LeanLeft");
        LeanRight = im.GetKeyCode("LeanRight");
    });
    if (!MainCamera) MainCamera = Camera::main();
    if (!MainCamera) return;

    // One lean step a frame: toward the side whose key is held and whose way
    // is free (right before left when both are), else back to rest. Two
    // steps a frame would pull every lean back to about half its reach.
    const Vec3 right = MainCamera->transform().right();
    // The key is tested first, so no ray is cast for a side that is not asked for.
    const bool leanRight = Input::GetKey(LeanRight) && !Blocked(right);
    const bool leanLeft = !leanRight && Input::GetKey(LeanLeft) && !Blocked(-right);
    Lean(leanRight ? LeanSide::Right : leanLeft ? LeanSide::Left : LeanSide::None);

    const float target = Input::GetKey(ZoomKey) ? ZoomFOV : NormalFOV;
    // A fraction of the remaining way, not a fixed step: at a blend of 0.1, going from 60 to 20
    // gives 56, then 52.4, so the zoom slows as it nears the target.
    const float blend = ZoomSpeed * Time::deltaTime();
    MainCamera->fieldOfView = Mathf::Lerp(MainCamera->fieldOfView, target, blend);
    // Starts from the main camera's new value, which puts the weapon camera one blend step closer
    // to the target.
    if (WeaponCamera) WeaponCamera->fieldOfView = Mathf::Lerp(MainCamera->fieldOfView, target, blend);
}

// Blends the camera's whole local pose toward the chosen side. The targets have y and z at 0, so
// eye height and view direction have to come from a parent node; anything else written to this
// local pose is pulled away.
void PlayerFunctions::Lean(LeanSide side) {
    if (!MainCamera) return;
    Transform& node = MainCamera->transform();
    const float dt = Time::deltaTime();
    const float a = dt * LeanSpeed;
    switch (side) {
    case LeanSide::Left:
        node.SetLocalRotation(Rotation::Slerp(node.localRotation(), Rotation::Euler(0, 0, LeanAngle), a));
        node.SetLocalPosition(Vector3::Lerp(node.localPosition(), Vec3(-LeanPos, 0, 0), a));
        break;
    case LeanSide::Right:
        node.SetLocalRotation(Rotation::Slerp(node.localRotation(), Rotation::Euler(0, 0, -LeanAngle), a));
        node.SetLocalPosition(Vector3::Lerp(node.localPosition(), Vec3(LeanPos, 0, 0), a));
        break;
    case LeanSide::None:
        // Only the roll uses LeanBackSpeed on the way back; the position returns at LeanSpeed, as
        // it went out.
        node.SetLocalRotation(Rotation::Slerp(node.localRotation(), Rotation::Identity(), dt * LeanBackSpeed));
        node.SetLocalPosition(Vector3::Lerp(node.localPosition(), Vec3(0, 0, 0), a));
        break;
    }
}

REGISTER_COMPONENT(PlayerFunctions, t) {
    t.Field("LeanMask", &PlayerFunctions::LeanMask);
    t.Field("LeanAngle", &PlayerFunctions::LeanAngle);
    t.Field("LeanPos", &PlayerFunctions::LeanPos);
    t.Field("LeanMaxRay", &PlayerFunctions::LeanMaxRay);
    t.Field("LeanSpeed", &PlayerFunctions::LeanSpeed);
    t.Field("LeanBackSpeed", &PlayerFunctions::LeanBackSpeed);
    t.Field("WeaponCamera", &PlayerFunctions::WeaponCamera);
    t.Field("ZoomSpeed", &PlayerFunctions::ZoomSpeed);
    t.Field("NormalFOV", &PlayerFunctions::NormalFOV);
    t.Field("ZoomFOV", &PlayerFunctions::ZoomFOV);
    t.Field("ZoomKey", &PlayerFunctions::ZoomKey);
}

}  // namespace game
