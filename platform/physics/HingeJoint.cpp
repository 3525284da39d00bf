/*
 * Loads hinge motors and limits from level data, passes the settings to the simulation's joint and
 * reads angle and speed back from it. The two codecs let the motor and limits fields be written as
 * nested objects. WriteSettings carries values in and joint_ gives them back; while there is no
 * joint, both readings are zero.
 */
#include "platform/physics/HingeJoint.h"

#include "platform/core/TypeRegistry.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/detail/PhysObject.h"

namespace eng {

// Level data stores a motor as {"targetVelocity", "force", "freeSpin"} and
// limits as {"min", "max"}; missing members keep their defaults.
template <>
struct FieldCodec<JointMotor> {
    // Members go straight into out: an object holding only force sets that and leaves the other
    // two as they were. The first member that fails stops the read, with those before it already
    // stored.
    static bool Read(const Json& j, JointMotor& out, LoadContext& ctx) {
        if (!j.is_object()) return ctx.Fail(std::string("expected an object, found ") + JsonTypeName(j));
        if (j.contains("targetVelocity") && !FieldCodec<float>::Read(j["targetVelocity"], out.targetVelocity, ctx))
            return false;
        if (j.contains("force") && !FieldCodec<float>::Read(j["force"], out.force, ctx)) return false;
        if (j.contains("freeSpin") && !FieldCodec<bool>::Read(j["freeSpin"], out.freeSpin, ctx)) return false;
        return true;
    }
    static void Remap(JointMotor&, const RemapTable&) {}
};

template <>
struct FieldCodec<JointLimits> {
    // Follows the motor's pattern: an object with only max at 90 leaves min at its default 0, for
    // a range of 0 to 90.
    static bool Read(const Json& j, JointLimits& out, LoadContext& ctx) {
        if (!j.is_object()) return ctx.Fail(std::string("expected an object, found ") + JsonTypeName(j));
        if (j.contains("min") && !FieldCodec<float>::Read(j["min"], out.min, ctx)) return false;
        if (j.contains("max") && !FieldCodec<float>::Read(j["max"], out.max, ctx)) return false;
        return true;
    }
    static void Remap(JointLimits&, const RemapTable&) {}
};

float HingeJoint::angle() const { return joint_ ? joint_->angle : 0.0f; }
float HingeJoint::velocity() const { return joint_ ? joint_->velocity : 0.0f; }

detail::JointKind HingeJoint::kind() const { return detail::JointKind::Hinge; }

bool HingeJoint::WriteSettings(detail::PhysJoint& j) const {
    // Compares before the copies overwrite the old values. A new setting has to join both the
    // comparison and the copies, or its run-time changes would go unreported.
    const bool changed = j.useLimits != useLimits || j.minAngle != limits.min || j.maxAngle != limits.max ||
                         j.useMotor != useMotor || j.targetVelocity != motor.targetVelocity || j.force != motor.force ||
                         j.freeSpin != motor.freeSpin;
    j.useLimits = useLimits;
    j.minAngle = limits.min;
    j.maxAngle = limits.max;
    j.useMotor = useMotor;
    j.targetVelocity = motor.targetVelocity;
    j.force = motor.force;
    j.freeSpin = motor.freeSpin;
    return changed;
}

REGISTER_COMPONENT(HingeJoint, t) {
    t.Base<Joint>();
    t.Field("useLimits", &HingeJoint::useLimits);
    t.Field("limits", &HingeJoint::limits);
    t.Field("useMotor", &HingeJoint::useMotor);
    t.Field("motor", &HingeJoint::motor);
}

}  // namespace eng
