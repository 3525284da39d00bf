#pragma once
// Where a ray or cast met a collider.
#include "platform/core/Math.h"

namespace eng {

class Collider;
class RigidBody;
class SceneObject;
class Transform;

struct RaycastHit {
    Collider* collider = nullptr;
    Vec3 point{0, 0, 0};
    Vec3 normal{0, 0, 0};
    float distance = 0;

    RigidBody* rigidbody() const;
    SceneObject* gameObject() const;
    Transform* transform() const;
};

}  // namespace eng
