#include "platform/physics/Collider.h"

#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/detail/PhysicsScene.h"

namespace eng {

Bounds Collider::bounds() const {
    Bounds b{transform().position(), transform().position()};
    if (!phys_) return b;
    world().System<PhysicsWorld>().scene().Bounds(phys_, b.min, b.max);
    return b;
}

RigidBody* Collider::attachedRigidbody() const {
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
