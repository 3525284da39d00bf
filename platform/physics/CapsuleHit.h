#pragma once
// A contact of the character capsule during one Move.
#include "platform/core/Math.h"

namespace eng {

class CharacterCapsule;
class Collider;
class RigidBody;
class SceneObject;
class Transform;

struct CapsuleHit {
    CharacterCapsule* capsule = nullptr;
    Collider* collider = nullptr;    // what was touched
    RigidBody* rigidbody = nullptr;  // its body, if any
    Vec3 point{0, 0, 0};
    Vec3 normal{0, 0, 0};
    Vec3 moveDirection{0, 0, 0};  // of the whole move
    float moveLength = 0;         // how far the move had gone at the contact

    SceneObject* gameObject() const;
    Transform* transform() const;
};

}  // namespace eng
