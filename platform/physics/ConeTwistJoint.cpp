/*
 * Names the joint's kind and copies its three angle limits into the simulation's joint.
 */
#include "platform/physics/ConeTwistJoint.h"

#include "platform/core/TypeRegistry.h"
#include "platform/physics/detail/PhysObject.h"

namespace eng {

detail::JointKind ConeTwistJoint::kind() const { return detail::JointKind::ConeTwist; }

bool ConeTwistJoint::WriteSettings(detail::PhysJoint& j) const {
    // Must be compared before the copies below make both sides equal: swingSpan1 going from 45 to
    // 30 returns true on this call and false on the next.
    const bool changed = j.swingSpan1 != swingSpan1 || j.swingSpan2 != swingSpan2 || j.twistSpan != twistSpan;
    j.swingSpan1 = swingSpan1;
    j.swingSpan2 = swingSpan2;
    j.twistSpan = twistSpan;
    return changed;
}

REGISTER_COMPONENT(ConeTwistJoint, t) {
    t.Base<Joint>();
    t.Field("swingAxis", &ConeTwistJoint::swingAxis);
    t.Field("swingSpan1", &ConeTwistJoint::swingSpan1);
    t.Field("swingSpan2", &ConeTwistJoint::swingSpan2);
    t.Field("twistSpan", &ConeTwistJoint::twistSpan);
}

}  // namespace eng
