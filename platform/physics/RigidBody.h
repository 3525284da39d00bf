#pragma once
// Puts the colliders of its object under the simulation: dynamic bodies are
// moved by forces and write their transform; kinematic ones follow it.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/physics/PhysicsTypes.h"

namespace eng {

class Collider;

class RigidBody : public Component {
public:
    // Design-time fields; changes at run time take effect on the next fixed step.
    float mass = 1.0f;
    float drag = 0.0f;
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;
    int constraints = RigidbodyConstraints::None;  // RigidbodyConstraints bits

    bool freezeRotation() const {
        return (constraints & RigidbodyConstraints::FreezeRotation) == RigidbodyConstraints::FreezeRotation;
    }
    void SetFreezeRotation(bool freeze);

    Vec3 velocity() const;
    void SetVelocity(const Vec3& v);
    Vec3 angularVelocity() const;  // radians per second
    void SetAngularVelocity(const Vec3& w);
    Vec3 position() const;
    Quat rotation() const;
    Vec3 worldCenterOfMass() const;

    void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const Vec3& force, const Vec3& position, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);
    // Kinematic bodies are carried there over the next step; others are placed there.
    void MovePosition(const Vec3& p);
    void MoveRotation(const Quat& q);
    void WakeUp();
    bool IsSleeping() const;

    // The collider the body simulates with (the first one on its object).
    Collider* mainCollider() const;

    // Enabled and taking part in the simulation.
    bool simulated() const { return simulated_; }

    void OnEnable() override;
    void OnDisable() override;

private:
    bool simulated_ = false;
};

}  // namespace eng
