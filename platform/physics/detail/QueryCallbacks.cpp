/*
 * Decides, before the exact shape tests, which objects a ray, sweep or overlap test looks at.
 * These overrides replace Bullet's own group and mask test, which has no say here.
 */
#include "platform/physics/detail/QueryCallbacks.h"

namespace eng::detail {

bool RayCallback::needsCollision(btBroadphaseProxy* proxy) const {
    const PhysObject* o = OwnerOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    return PairFilter::QueryAccepts(o, mask, triggers);
}

bool SweepCallback::needsCollision(btBroadphaseProxy* proxy) const {
    const PhysObject* o = OwnerOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    // With `self` set, the pair filter alone decides and mask and triggers are ignored; `filter`
    // must then be set.
    if (self) return filter->SolidFor(self, o);
    return PairFilter::QueryAccepts(o, mask, triggers);
}

bool OverlapCallback::needsCollision(btBroadphaseProxy* proxy) const {
    const auto* co = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (co == probe) return false;
    if (firstOnly && !found.empty()) return false;
    const PhysObject* o = OwnerOf(co);
    if (self) return filter->SolidFor(self, o);
    return PairFilter::QueryAccepts(o, mask, triggers);
}


}  // namespace eng::detail
