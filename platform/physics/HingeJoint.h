#pragma once
// Holds its object's rigid body on an axis through an anchor, optionally to
// another body, with angle limits and a motor.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace eng {

class RigidBody;
class PhysicsWorld;

namespace detail {
struct PhysHinge;
}

struct JointMotor {
    float targetVelocity = 0;  // degrees per second
    float force = 0;           // the most torque it may use
    bool freeSpin = false;     // push only, never brake
};

struct JointLimits {
    float min = 0;  // degrees
    float max = 0;
};

class HingeJoint : public Component {
public:
    // Design-time fields; changes at run time take effect on the next fixed step.
    Vec3 anchor{0, 0, 0};  // in the object's local space
    Vec3 axis{1, 0, 0};
    Ref<RigidBody> connectedBody;  // none: hinged to the world
    bool useLimits = false;
    JointLimits limits;
    bool useMotor = false;
    JointMotor motor;

    float angle() const;     // degrees from where it started
    float velocity() const;  // degrees per second
    bool InSimulation() const { return hinge_ != nullptr; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    detail::PhysHinge* hinge_ = nullptr;
    bool refused_ = false;
};

}  // namespace eng
