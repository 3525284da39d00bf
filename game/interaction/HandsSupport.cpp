/*
 * Free functions with no state of their own: each works from the component, registry, camera or
 * collider handed to it. CrosshairVisible and IgnorePlayer accept a null registry or player and
 * then do nothing, so callers may pass on a failed lookup unchecked.
 */
#include "game/interaction/HandsSupport.h"

#include <cmath>

#include "game/level/ScriptManager.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"

namespace game {

ScriptManager* FindRegistry(const Component& c) { return c.object().GetComponentInParent<ScriptManager>(); }

void CrosshairVisible(ScriptManager* registry, bool state) {
    if (registry && registry->interact) registry->interact->CallOperation("CrosshairVisible", Arg(state));
}

bool AimRay(const Camera& cam, float range, const LayerMask& mask, RaycastHit& hit) {
    const Ray ray = cam.ViewportPointToRay({0.5f, 0.5f, 0.0f});
    return Physics::Raycast(ray.origin, ray.direction, hit, range, mask);
}

void TurnBySwipe(Transform& held, const Transform& cam, float speed, float deadzone) {
    auto swipe = [deadzone](const char* axis) {
        const float v = Input::GetAxis(axis);
        return std::fabs(v) > deadzone ? v : 0.0f;
    };
    const float x = swipe("Mouse X");
    const float y = swipe("Mouse Y");
    if (x == 0 && y == 0) return;
    // With speed 2 and deadzone 0.1, a swipe of x 0.5 and y 0.05 turns the object by -1 degree
    // about the camera's up axis and not at all about its right axis.
    const Quat turn = Rotation::AngleAxis(-x * speed, cam.up()) * Rotation::AngleAxis(y * speed, cam.right());
    // The turn stands on the left so that it is applied about world axes; on the right it would
    // follow the object's own tilted axes.
    held.SetRotation(turn * held.rotation());
}

Collider* PlayerCollider(const Component& c) {
    return c.transform().root().object().GetComponent<Collider>();
}

void IgnorePlayer(SceneObject& object, Collider* player, bool ignore) {
    if (!player) return;
    // The test against the player matters when the object hangs below the player's root and the
    // search could meet that same collider.
    for (Collider* own : object.GetComponentsInChildren<Collider>(true))
        if (own != player) Physics::IgnoreCollision(*own, *player, ignore);
}

}  // namespace game
