/*
 * Forwards velocity, force and sleep calls to the world's PhysicsWorld, which holds the simulated
 * state; the component keeps just its settings and whether it is enabled. Position, rotation and
 * moves go through the transform instead. Without a PhysicsWorld, reads give zero, false or the
 * transform's position, and writes do nothing. Enabling or disabling has the object's bodies
 * refreshed.
 */
#include "platform/physics/RigidBody.h"

#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/physics/CharacterCapsule.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"

namespace eng {
namespace {

PhysicsWorld* PhysicsOf(const RigidBody& rb) { return rb.world().FindSystem<PhysicsWorld>(); }

}  // namespace

// Sets or clears just the FreezeRotation bits, so other constraints survive, then hands the body
// to ApplyBody.
void RigidBody::SetFreezeRotation(bool freeze) {
    if (freeze) constraints |= RigidbodyConstraints::FreezeRotation;
    else constraints &= ~static_cast<int>(RigidbodyConstraints::FreezeRotation);
    if (PhysicsWorld* pw = PhysicsOf(*this)) pw->ApplyBody(*this);
}

// Skips disabled colliders and character capsules. The first solid collider wins even behind a
// trigger: with a trigger then a solid one, the solid is returned. A trigger is the fallback, and
// null means none qualifies.
Collider* RigidBody::mainCollider() const {
    Collider* first = nullptr;
    for (Collider* c : object().GetComponents<Collider>()) {
        if (!c->enabled() || dynamic_cast<CharacterCapsule*>(c)) continue;
        if (!c->isTrigger) return c;
        if (!first) first = c;
    }
    return first;
}

Vec3 RigidBody::velocity() const {
    const PhysicsWorld* pw = PhysicsOf(*this);
    return pw ? pw->Velocity(*this) : Vec3(0);
}

void RigidBody::SetVelocity(const Vec3& v) {
    if (PhysicsWorld* pw = PhysicsOf(*this)) pw->SetVelocity(*this, v);
}

Vec3 RigidBody::angularVelocity() const {
    const PhysicsWorld* pw = PhysicsOf(*this);
    return pw ? pw->AngularVelocity(*this) : Vec3(0);
}

void RigidBody::SetAngularVelocity(const Vec3& w) {
    if (PhysicsWorld* pw = PhysicsOf(*this)) pw->SetAngularVelocity(*this, w);
}

Vec3 RigidBody::position() const { return transform().position(); }
Quat RigidBody::rotation() const { return transform().rotation(); }

Vec3 RigidBody::worldCenterOfMass() const {
    const PhysicsWorld* pw = PhysicsOf(*this);
    return pw ? pw->WorldCenterOfMass(*this) : transform().position();
}

void RigidBody::AddForce(const Vec3& force, ForceMode mode) {
    if (PhysicsWorld* pw = PhysicsOf(*this)) pw->AddForce(*this, force, mode);
}

// Turns the force from the body's axes into world axes by its current rotation.
void RigidBody::AddRelativeForce(const Vec3& force, ForceMode mode) {
    AddForce(transform().rotation() * force, mode);
}

void RigidBody::AddForceAtPosition(const Vec3& force, const Vec3& position, ForceMode mode) {
    if (PhysicsWorld* pw = PhysicsOf(*this)) pw->AddForceAtPosition(*this, force, position, mode);
}

void RigidBody::AddTorque(const Vec3& torque, ForceMode mode) {
    if (PhysicsWorld* pw = PhysicsOf(*this)) pw->AddTorque(*this, torque, mode);
}

void RigidBody::MovePosition(const Vec3& p) {
    // A NaN or infinite position is dropped, so the transform keeps its last pose.
    if (IsFinite(p)) transform().SetPosition(p);
}

void RigidBody::MoveRotation(const Quat& q) {
    // Normalized because a quaternion of any other length is not a pure rotation.
    if (IsFinite(q)) transform().SetRotation(glm::normalize(q));
}

void RigidBody::WakeUp() {
    if (PhysicsWorld* pw = PhysicsOf(*this)) pw->WakeUp(*this);
}

bool RigidBody::IsSleeping() const {
    const PhysicsWorld* pw = PhysicsOf(*this);
    return pw && pw->IsSleeping(*this);
}

void RigidBody::OnEnable() {
    // Set before the refresh, so that code reading simulated() during it sees the new state.
    simulated_ = true;
    world().System<PhysicsWorld>().RefreshBodies(object());
}

void RigidBody::OnDisable() {
    simulated_ = false;
    // The lookup may find no physics, and then there is nothing to refresh.
    if (PhysicsWorld* pw = world().FindSystem<PhysicsWorld>()) pw->RefreshBodies(object());
}

REGISTER_COMPONENT(RigidBody, t) {
    t.Field("mass", &RigidBody::mass);
    t.Field("drag", &RigidBody::drag);
    t.Field("angularDrag", &RigidBody::angularDrag);
    t.Field("useGravity", &RigidBody::useGravity);
    t.Field("isKinematic", &RigidBody::isKinematic);
    t.Field("constraints", &RigidBody::constraints);
    t.Operation("WakeUp", &RigidBody::WakeUp);
}

}  // namespace eng
