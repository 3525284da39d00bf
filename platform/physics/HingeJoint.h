#pragma once
// Holds its object's rigid body on an axis through an anchor, optionally to
// another body, with angle limits and a motor.
#include "platform/physics/Joint.h"

namespace eng {

struct JointMotor {
    float targetVelocity = 0;  // degrees per second
    float force = 0;           // the most torque it may use
    bool freeSpin = false;     // push only, never brake
};

struct JointLimits {
    float min = 0;  // degrees
    float max = 0;
};

class HingeJoint : public Joint {
public:
    // Design-time fields; changes at run time take effect on the next fixed step.
    bool useLimits = false;
    JointLimits limits;
    bool useMotor = false;
    JointMotor motor;

    float angle() const;     // degrees from where it started
    float velocity() const;  // degrees per second

protected:
    detail::JointKind kind() const override;
    bool WriteSettings(detail::PhysJoint& j) const override;
};

}  // namespace eng
