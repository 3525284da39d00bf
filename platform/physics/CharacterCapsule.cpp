/*
 * Drives a character capsule by explicit moves: Move checks the distance, hands it to
 * PhysicsWorld, then keeps the resulting collision flags and velocity for the getters. The size
 * and centre setters refuse unusable values, store good ones and have PhysicsWorld place the
 * capsule again. The shape described to the simulation stands along Y at scale 1, whatever the
 * object's transform.
 */
#include "platform/physics/CharacterCapsule.h"

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/detail/SimTypes.h"

#include <cmath>

namespace eng {

void CharacterCapsule::DescribeShape(detail::ShapeSpec& spec, bool) const {
    spec.kind = detail::ShapeKind::Capsule;
    spec.radius = radius;
    spec.height = height;
    spec.direction = 1;
    spec.centre = center;
    spec.scale = Vec3(1);
}

// The offset is neither rotated nor scaled, in keeping with the upright, unscaled shape above.
Vec3 CharacterCapsule::worldCenter() const { return transform().position() + center; }

unsigned CharacterCapsule::Move(const Vec3& delta) {
    if (!IsFinite(delta)) {
        // Once until a good move comes: a broken caller would repeat it every frame.
        if (!reportedBadMove_)
            Log::Error("CharacterCapsule on '" + object().name + "' was asked to move by a distance that is not a number.");
        reportedBadMove_ = true;
        return flags_;
    }
    reportedBadMove_ = false;
    if (!InSimulation()) return CollisionFlags::None;
    // A skipped move zeroes the velocity but keeps the last flags, so a character standing still
    // on the ground stays grounded.
    if (glm::length(delta) < minMoveDistance) {
        velocity_ = Vec3(0);
        return flags_;
    }
    const Vec3 before = transform().position();
    flags_ = world().System<PhysicsWorld>().MoveCapsule(*this, delta);
    const float dt = Time::deltaTime();
    // Measured from the distance really covered, not from delta: asked for 0.2 but stopped after
    // 0.1 in 0.02 s, it gives 5 units per second. A zero time step gives zero instead of a
    // division by zero.
    velocity_ = dt > 0 ? (transform().position() - before) / dt : Vec3(0);
    return flags_;
}

void CharacterCapsule::SetHeight(float h) {
    // Zero is accepted as a height, while SetRadius refuses it.
    if (!std::isfinite(h) || h < 0) {
        Log::Error("CharacterCapsule on '" + object().name + "' was given a height that is not usable; it is kept.");
        return;
    }
    height = h;
    if (PhysicsWorld* pw = world().FindSystem<PhysicsWorld>()) pw->PlaceCapsule(*this);
}

void CharacterCapsule::SetRadius(float r) {
    if (!std::isfinite(r) || r <= 0) {
        Log::Error("CharacterCapsule on '" + object().name + "' was given a radius that is not usable; it is kept.");
        return;
    }
    radius = r;
    if (PhysicsWorld* pw = world().FindSystem<PhysicsWorld>()) pw->PlaceCapsule(*this);
}

void CharacterCapsule::SetCenter(const Vec3& c) {
    if (!IsFinite(c)) {
        Log::Error("CharacterCapsule on '" + object().name + "' was given a centre that is not a number; it is kept.");
        return;
    }
    center = c;
    if (PhysicsWorld* pw = world().FindSystem<PhysicsWorld>()) pw->PlaceCapsule(*this);
}

REGISTER_COMPONENT(CharacterCapsule, t) {
    t.Base<Collider>();
    t.Field("height", &CharacterCapsule::height);
    t.Field("radius", &CharacterCapsule::radius);
    t.Field("slopeLimit", &CharacterCapsule::slopeLimit);
    t.Field("stepOffset", &CharacterCapsule::stepOffset);
    t.Field("skinWidth", &CharacterCapsule::skinWidth);
    t.Field("minMoveDistance", &CharacterCapsule::minMoveDistance);
}

}  // namespace eng
