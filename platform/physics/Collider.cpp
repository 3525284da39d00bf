#include "platform/physics/Collider.h"

#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/detail/PhysicsScene.h"

namespace eng {

bool Bounds::Contains(const Vec3& p) const {
    const Vec3 lo = min(), hi = max();
    return p.x >= lo.x && p.y >= lo.y && p.z >= lo.z && p.x <= hi.x && p.y <= hi.y && p.z <= hi.z;
}

Bounds Collider::bounds() const {
    Bounds b;
    b.center = transform().position();
    if (!phys_) return b;
    Vec3 lo, hi;
    world().System<PhysicsWorld>().scene().Bounds(phys_, lo, hi);
    b.center = (lo + hi) * 0.5f;
    b.size = hi - lo;
    return b;
}

RigidBody* Collider::attachedRigidbody() const {
    for (const Transform* t = &transform(); t; t = t->parent())
        if (RigidBody* rb = t->object().GetComponent<RigidBody>(); rb && rb->simulated()) return rb;
    return nullptr;
}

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
