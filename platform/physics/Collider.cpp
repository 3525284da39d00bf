/*
 * Ties a collider to PhysicsWorld: enabling registers it, disabling or destroying unregisters it,
 * and queries about its simulated state go through the record in phys_.
 */
#include "platform/physics/Collider.h"

#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/detail/PhysObject.h"

namespace eng {

// A record alone is not enough: a registered collider counts only once its record is built.
bool Collider::InSimulation() const { return phys_ && phys_->built(); }

Bounds Collider::bounds() const {
    // Without a record the result is an empty box at the object's position, with center left out.
    if (!phys_) return Bounds{transform().position(), transform().position()};
    return world().System<PhysicsWorld>().ColliderBounds(*this);
}

RigidBody* Collider::attachedRigidbody() const {
    // Starts at the collider's own object, so the nearest simulated body wins; one that is not
    // simulated is passed over and the climb goes on.
    for (const Transform* t = &transform(); t; t = t->parent())
        if (RigidBody* rb = t->object().GetComponent<RigidBody>(); rb && rb->simulated()) return rb;
    return nullptr;
}

const std::string& Collider::tag() const { return object().tag; }
int Collider::layer() const { return object().layer; }

void Collider::OnEnable() { world().System<PhysicsWorld>().Register(*this); }

void Collider::OnDisable() {
    if (PhysicsWorld* p = world().FindSystem<PhysicsWorld>()) p->Unregister(*this);
}

void Collider::OnDestroy() {
    if (PhysicsWorld* p = world().FindSystem<PhysicsWorld>()) p->Unregister(*this);
}

REGISTER_COMPONENT(Collider, t) {
    t.Field("isTrigger", &Collider::isTrigger);
    t.Field("center", &Collider::center);
}

}  // namespace eng
