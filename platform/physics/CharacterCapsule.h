#pragma once
// The player's (and any walker's) upright capsule. It moves only when told
// to, sliding along walls and floors, climbing steps up to stepOffset and
// refusing ground steeper than slopeLimit. It stays upright whatever its
// object's rotation and pushes nothing by itself: each contact during a move
// reaches its object's components as OnCapsuleHit, and they may push.
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsTypes.h"

namespace eng {

class CharacterCapsule : public Collider {
public:
    // Design-time fields.
    float height = 2.0f;
    float radius = 0.5f;
    float slopeLimit = 45.0f;  // degrees
    float stepOffset = 0.3f;
    // Contact tolerance: the capsule keeps an eighth of it (1 mm to 1 cm)
    // clear of what it touches, so the next move starts free of it.
    float skinWidth = 0.08f;
    float minMoveDistance = 0.001f;  // shorter moves are skipped

    // Moves by `delta` (world units) and returns CollisionFlags of the move.
    // Contacts reach this object's components (OnCapsuleHit) before it returns.
    unsigned Move(const Vec3& delta);
    bool isGrounded() const { return (flags_ & CollisionFlags::Below) != 0; }
    unsigned collisionFlags() const { return flags_; }
    Vec3 velocity() const { return velocity_; }
    // The capsule's centre in world space.
    Vec3 worldCenter() const;

    // Crouching and the like: the change applies at once.
    void SetHeight(float h);
    void SetCenter(const Vec3& c);
    void SetRadius(float r);

protected:
    void DescribeShape(detail::ShapeSpec& spec, bool withMesh) const override;
    Vec4 SizeKey() const override { return Vec4(radius, height, 0, 0); }
    bool IsCharacter() const override { return true; }

private:
    unsigned flags_ = CollisionFlags::None;
    Vec3 velocity_{0, 0, 0};
    bool reportedBadMove_ = false;
};

}  // namespace eng
