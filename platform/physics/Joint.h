#pragma once
// The base of the joints: holds its object's rigid body at an anchor, to
// another body or to the world. The simulation builds the joint in the first
// fixed step after it is enabled, from the poses the bodies have then: that
// pose is the joint's rest pose.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace eng {

class RigidBody;
class PhysicsWorld;

namespace detail {
struct PhysJoint;
enum class JointKind;
}  // namespace detail

class Joint : public Component {
public:
    // Design-time fields, read when the joint is built.
    Vec3 anchor{0, 0, 0};  // in the object's local space
    Vec3 axis{1, 0, 0};    // in the object's local space
    Ref<RigidBody> connectedBody;  // none: held to the world

    bool InSimulation() const { return joint_ != nullptr; }

    void OnEnable() override;
    void OnDisable() override;

protected:
    friend class PhysicsWorld;
    virtual detail::JointKind kind() const = 0;
    // A second direction for joints that need a full frame (in the object's local space).
    virtual Vec3 secondAxis() const { return Vec3(0, 1, 0); }
    // Copies the settings that may change at run time into the simulation's
    // joint; true when any of them changed.
    virtual bool WriteSettings(detail::PhysJoint& j) const = 0;

    detail::PhysJoint* joint_ = nullptr;
    bool refused_ = false;  // reported once
};

}  // namespace eng
