#include "platform/physics/HingeJoint.h"

#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/detail/PhysicsScene.h"

namespace eng {

// Level data stores a motor as {"targetVelocity", "force", "freeSpin"} and
// limits as {"min", "max"}; missing members keep their defaults.
template <>
struct FieldCodec<JointMotor> {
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
    static bool Read(const Json& j, JointLimits& out, LoadContext& ctx) {
        if (!j.is_object()) return ctx.Fail(std::string("expected an object, found ") + JsonTypeName(j));
        if (j.contains("min") && !FieldCodec<float>::Read(j["min"], out.min, ctx)) return false;
        if (j.contains("max") && !FieldCodec<float>::Read(j["max"], out.max, ctx)) return false;
        return true;
    }
    static void Remap(JointLimits&, const RemapTable&) {}
};

float HingeJoint::angle() const { return hinge_ ? hinge_->angle : 0.0f; }
float HingeJoint::velocity() const { return hinge_ ? hinge_->velocity : 0.0f; }

void HingeJoint::OnEnable() {
    refused_ = false;
    world().System<PhysicsWorld>().RegisterHinge(*this);
}

void HingeJoint::OnDisable() {
    if (PhysicsWorld* pw = world().FindSystem<PhysicsWorld>()) pw->UnregisterHinge(*this);
}

REGISTER_COMPONENT(HingeJoint, t) {
    t.Field("anchor", &HingeJoint::anchor);
    t.Field("axis", &HingeJoint::axis);
    t.Field("connectedBody", &HingeJoint::connectedBody);
    t.Field("useLimits", &HingeJoint::useLimits);
    t.Field("limits", &HingeJoint::limits);
    t.Field("useMotor", &HingeJoint::useMotor);
    t.Field("motor", &HingeJoint::motor);
}

}  // namespace eng
