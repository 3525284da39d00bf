#pragma once
// What a collision hook receives: the other collider and where they met.
#include "platform/core/Math.h"

namespace eng {

class Collider;
class RigidBody;
class SceneObject;
class Transform;

struct ContactPoint {
    Vec3 point{0, 0, 0};
    Vec3 normal{0, 1, 0};  // out of the other collider, towards this one
};

struct Collision {
    Collider* collider = nullptr;    // the other collider
    RigidBody* rigidbody = nullptr;  // its body, if any
    Vec3 point{0, 0, 0};
    Vec3 normal{0, 1, 0};             // out of the other collider, towards this one
    Vec3 relativeVelocity{0, 0, 0};   // the other's velocity minus this one's, at the contact

    SceneObject* gameObject() const;
    Transform* transform() const;
    ContactPoint GetContact(int) const { return {point, normal}; }
    int contactCount() const { return collider ? 1 : 0; }
};

}  // namespace eng
