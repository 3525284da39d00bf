#pragma once
// Holds its object's rigid body to another body (or the world) at an anchor,
// free to turn within a cone around its axis and to twist about it a little:
// a shoulder, a hip, a ragdoll's bones. The limits are measured from the pose
// the bodies had when the joint was built.
#include "platform/physics/Joint.h"

namespace eng {

class ConeTwistJoint : public Joint {
public:
    // Design-time fields. `axis` (from Joint) is the twist axis; together with
    // `swingAxis` it fixes the cone's frame, both in the object's local space.
    Vec3 swingAxis{0, 1, 0};
    // Degrees, 0 to 179; 0 locks that way of turning. Changes at run time take
    // effect on the next fixed step.
    float swingSpan1 = 45;  // the axis swinging towards swingAxis
    float swingSpan2 = 45;  // the axis swinging towards axis x swingAxis
    float twistSpan = 20;   // turning about the axis itself

protected:
    detail::JointKind kind() const override;
    Vec3 secondAxis() const override { return swingAxis; }
    bool WriteSettings(detail::PhysJoint& j) const override;
};

}  // namespace eng
