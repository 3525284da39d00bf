/*
 * Collects what Bullet finds during one query. The caller fills in the fields and hands the
 * callback to the world; Bullet asks needsCollision about a candidate and calls addSingleResult
 * for the hits on those let through. The results are then read from the callback itself, so each
 * query needs a fresh one.
 */
#pragma once
// Result callbacks of the scene's rays, sweeps and overlap tests: they apply
// layer masks, the trigger option and pair filters, and skip what a query
// starts inside. Only the physics library's .cpp files include this.
#include "platform/physics/detail/BulletConvert.h"
#include "platform/physics/detail/PairFilter.h"
#include "platform/physics/detail/PhysicsScene.h"

#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>

#include <algorithm>
#include <unordered_map>
#include <vector>

namespace eng::detail {

inline PhysObject* OwnerOf(const btCollisionObject* co) {
    return co ? static_cast<PhysObject*>(co->getUserPointer()) : nullptr;
}

// Rays that start inside a convex shape report it at distance 0; like the
// casts, they skip such colliders.
inline bool StartsInside(const btCollisionObject* co, btScalar fraction) {
    return fraction <= btScalar(1e-6) && co->getCollisionShape()->isConvex();
}

// With `all` off it ends with the nearest hit in `best`; with `all` on it gathers one hit per
// collider in `hits`, which is unordered, so a caller that wants them by distance must sort them.
struct RayCallback : btCollisionWorld::RayResultCallback {
    const PairFilter* filter = nullptr;
    uint32_t mask;
    bool triggers;
    bool all;
    btVector3 from, to;
    std::unordered_map<PhysObject*, RayHitInfo> hits;  // nearest per collider
    RayHitInfo best;
    // Hit fractions run from 0 to 1, so starting at 2 lets the first hit in, even one at the very
    // end of the ray.
    btScalar bestFraction = 2;

    RayCallback(uint32_t m, bool t, bool a, const btVector3& f, const btVector3& e)
        : mask(m), triggers(t), all(a), from(f), to(e) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override;

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        const btCollisionObject* co = r.m_collisionObject;
        // Returning the unchanged closest fraction leaves the ray at its full length, so what lies
        // behind a skipped collider is still found.
        if (StartsInside(co, r.m_hitFraction)) return m_closestHitFraction;
        PhysObject* o = OwnerOf(co);
        btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal : co->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        RayHitInfo h;
        h.object = o;
        h.point = FromBt(from.lerp(to, r.m_hitFraction));
        h.normal = glm::normalize(FromBt(n));
        h.distance = static_cast<float>(r.m_hitFraction * (to - from).length());
        if (all) {
            // A mesh or compound can report several hits on one ray; the nearest of them is kept
            // for its collider.
            auto it = hits.find(o);
            if (it == hits.end() || h.distance < it->second.distance) hits[o] = h;
            m_collisionObject = co;
            return m_closestHitFraction;  // keep looking
        }
        if (r.m_hitFraction < bestFraction) {
            bestFraction = r.m_hitFraction;
            best = h;
            // Lowering m_closestHitFraction shortens the ray for the rest of the query, so Bullet
            // can pass over whatever lies farther away.
            m_closestHitFraction = r.m_hitFraction;
            m_collisionObject = co;
        }
        return m_closestHitFraction;
    }
};

// Keeps the earliest hit of a moving convex shape. `dir` must be set before the sweep, since the
// sign of its dot product with the normal decides whether a surface counts.
struct SweepCallback : btCollisionWorld::ConvexResultCallback {
    const PairFilter* filter = nullptr;
    const PhysObject* self = nullptr;  // capsule sweeps: solid filter for this object
    uint32_t mask = 0;
    bool triggers = false;
    bool skipStartOverlaps = true;
    btVector3 dir;
    SweepHit hit;

    bool needsCollision(btBroadphaseProxy* proxy) const override;

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        const btCollisionObject* co = r.m_hitCollisionObject;
        btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal : co->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // A normal of almost no length cannot be normalised and gives no direction to test
        // against, so the hit is dropped.
        if (n.length2() < 1e-12) return m_closestHitFraction;
        n.normalize();
        // Moving away from (or along) what it touches is no hit.
        if (n.dot(dir) >= -1e-4) return m_closestHitFraction;
        if (skipStartOverlaps && r.m_hitFraction <= btScalar(1e-6)) return m_closestHitFraction;
        // `hit.fraction` starts at 1, so without the test for an empty hit a contact at exactly
        // the end of the sweep would be lost.
        if (r.m_hitFraction < hit.fraction || !hit.object) {
            hit.object = OwnerOf(co);
            hit.fraction = static_cast<float>(r.m_hitFraction);
            hit.point = FromBt(r.m_hitPointLocal);
            hit.normal = FromBt(n);
            m_closestHitFraction = r.m_hitFraction;
        }
        return m_closestHitFraction;
    }
};

// Works in two ways: with `self` set it records the deepest penetration for each object in `pens`,
// otherwise it lists each object touched once in `found`.
struct OverlapCallback : btCollisionWorld::ContactResultCallback {
    const PairFilter* filter = nullptr;
    const btCollisionObject* probe;
    const PhysObject* self = nullptr;
    uint32_t mask = 0;
    bool triggers = false;
    bool firstOnly = false;
    std::vector<PhysObject*> found;
    std::vector<Penetration> pens;

    bool needsCollision(btBroadphaseProxy* proxy) const override;

    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper* w1, int, int) override {
        // Bullet also reports points where the shapes are near but still apart; a positive
        // distance marks those.
        if (cp.getDistance() > 0) return 0;
        const bool probeIsA = w0->getCollisionObject() == probe;
        PhysObject* other = OwnerOf(probeIsA ? w1->getCollisionObject() : w0->getCollisionObject());
        if (!other) return 0;
        if (self) {
            // Bullet's normal points from B towards A. It already leads the probe out when the
            // probe is A, and is turned round when the probe is B.
            const Vec3 n = FromBt(cp.m_normalWorldOnB) * (probeIsA ? 1.0f : -1.0f);
            const float depth = static_cast<float>(-cp.getDistance());
            auto it = std::find_if(pens.begin(), pens.end(), [&](const Penetration& p) { return p.object == other; });
            if (it == pens.end()) pens.push_back({other, n, depth});
            else if (depth > it->depth) *it = {other, n, depth};
            return 0;
        }
        if (std::find(found.begin(), found.end(), other) == found.end()) found.push_back(other);
        return 0;
    }
};

}  // namespace eng::detail
