/*
 * Forwards static calls to the PhysicsWorld of the current World. That world is looked up again on
 * each call, so nothing is kept here and a call made after the current world changes goes to the
 * new one. Masks are unwrapped from QueryMask to a plain uint32_t on the way. Only Linecast does
 * arithmetic of its own, turning two points into a ray of limited length.
 */
#include "platform/physics/Physics.h"

#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"

namespace eng {
namespace {

PhysicsWorld& Current() { return World::Current().System<PhysicsWorld>(); }

}  // namespace

bool Physics::Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance,
                      QueryMask layerMask, QueryTriggers triggers) {
    return Current().Raycast(origin, direction, hit, maxDistance, layerMask.value, triggers);
}

bool Physics::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, QueryMask layerMask,
                      QueryTriggers triggers) {
    // Filled by the query and then dropped, as this overload answers only yes or no.
    RaycastHit hit;
    return Current().Raycast(origin, direction, hit, maxDistance, layerMask.value, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                                            QueryMask layerMask, QueryTriggers triggers) {
    return Current().RaycastAll(origin, direction, maxDistance, layerMask.value, triggers);
}

bool Physics::Linecast(const Vec3& start, const Vec3& end, RaycastHit& hit, QueryMask layerMask,
                       QueryTriggers triggers) {
    const Vec3 d = end - start;
    const float len = glm::length(d);
    // The negated test refuses a length that is not a number as well as zero, before anything is
    // divided by it. hit is left as it was.
    if (!(len > 0)) return false;
    // With a unit direction, len limits the ray to the end point: from (0,0,0) to (0,3,4) it runs
    // along (0,0.6,0.8) for at most 5.
    return Current().Raycast(start, d / len, hit, len, layerMask.value, triggers);
}

bool Physics::Linecast(const Vec3& start, const Vec3& end, QueryMask layerMask, QueryTriggers triggers) {
    RaycastHit hit;
    // Passing hit third picks the overload above, which also deals with points that coincide.
    return Linecast(start, end, hit, layerMask.value, triggers);
}

bool Physics::SphereCast(const Vec3& origin, float radius, const Vec3& direction, RaycastHit& hit, float maxDistance,
                         QueryMask layerMask, QueryTriggers triggers) {
    return Current().SphereCast(origin, radius, direction, hit, maxDistance, layerMask.value, triggers);
}

std::vector<Collider*> Physics::OverlapSphere(const Vec3& center, float radius, QueryMask layerMask,
                                              QueryTriggers triggers) {
    return Current().OverlapSphere(center, radius, layerMask.value, triggers);
}

bool Physics::CheckSphere(const Vec3& center, float radius, QueryMask layerMask, QueryTriggers triggers) {
    return Current().CheckSphere(center, radius, layerMask.value, triggers);
}

void Physics::IgnoreCollision(Collider& a, Collider& b, bool ignore) { Current().IgnoreCollision(a, b, ignore); }
bool Physics::GetIgnoreCollision(const Collider& a, const Collider& b) { return Current().GetIgnoreCollision(a, b); }
void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    Current().IgnoreLayerCollision(layerA, layerB, ignore);
}
bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
    return Current().GetIgnoreLayerCollision(layerA, layerB);
}
Vec3 Physics::gravity() { return Current().gravity(); }
void Physics::SetGravity(const Vec3& g) { Current().SetGravity(g); }
bool Physics::queriesHitTriggers() { return Current().queriesHitTriggers(); }
void Physics::SetQueriesHitTriggers(bool hit) { Current().SetQueriesHitTriggers(hit); }

}  // namespace eng
