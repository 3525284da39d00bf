// The small helpers of the hit records handed to game code.
#include "platform/core/SceneObject.h"
#include "platform/physics/CapsuleHit.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/RaycastHit.h"

namespace eng {

// Asked of the collider at each call and not stored in the record; a record without a collider
// gives null.
RigidBody* RaycastHit::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }
SceneObject* RaycastHit::gameObject() const { return collider ? &collider->object() : nullptr; }
Transform* RaycastHit::transform() const { return collider ? &collider->transform() : nullptr; }

// In a collision hook this is the object that was touched, not the one whose component is being
// called.
SceneObject* Collision::gameObject() const { return collider ? &collider->object() : nullptr; }
Transform* Collision::transform() const { return collider ? &collider->transform() : nullptr; }

// Likewise the object that the capsule ran into; the moving capsule itself is in the capsule
// field.
SceneObject* CapsuleHit::gameObject() const { return collider ? &collider->object() : nullptr; }
Transform* CapsuleHit::transform() const { return collider ? &collider->transform() : nullptr; }

}  // namespace eng
