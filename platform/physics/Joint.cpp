/*
 * Keeps a joint registered with PhysicsWorld from enabling to disabling.
 */
#include "platform/physics/Joint.h"

#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"

namespace eng {

void Joint::OnEnable() {
    // Cleared before registering, so a refusal from an earlier enabling does not carry over to
    // this one.
    refused_ = false;
    world().System<PhysicsWorld>().RegisterJoint(*this);
}

void Joint::OnDisable() {
    if (PhysicsWorld* pw = world().FindSystem<PhysicsWorld>()) pw->UnregisterJoint(*this);
}

REGISTER_COMPONENT(Joint, t) {
    t.Field("anchor", &Joint::anchor);
    t.Field("axis", &Joint::axis);
    t.Field("connectedBody", &Joint::connectedBody);
}

}  // namespace eng
