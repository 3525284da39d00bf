/*
 * Answers ray, sphere and capsule queries against the Bullet world that `sim_` holds. Rays walk
 * the broadphase with `RayWalk`, which does its own shape tests, while sweeps and overlaps go
 * through Bullet's convex sweep and contact test with callbacks that filter and collect. Colliders
 * merged into a static group share one Bullet body, so each path turns a child index back into the
 * member it stands for. Results are gathered in a callback on the stack and handed over at the
 * end; a miss or rejected input gives false or an empty list and leaves a caller's `hit` as it
 * was.
 */
#include "platform/physics/detail/Queries.h"

#include "platform/physics/detail/BulletConvert.h"
#include "platform/physics/detail/Simulation.h"

#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>

#include <algorithm>
#include <cmath>

namespace eng::detail {
namespace {

// Bullet cannot sweep to infinity.
constexpr float kMaxQueryDistance = 100000.0f;
// Hits this close to a query's start count as starting inside.
constexpr btScalar kStartFraction = 1e-6;

// Shared gate for rays and sphere casts. `maxDistance` is changed in place, so callers must build
// the end point and scale distances from the clamped value: an infinite request becomes 100000.
// Infinity is accepted, but NaN, zero and negative distances are refused, as is a direction too
// short to normalise.
bool PrepareRay(const Vec3& origin, const Vec3& direction, float& maxDistance, Vec3& dir) {
    if (!IsFinite(origin) || !IsFinite(direction) || std::isnan(maxDistance)) return false;
    const float len = glm::length(direction);
    if (len < 1e-9f) return false;
    dir = direction / len;
    maxDistance = std::min(maxDistance, kMaxQueryDistance);
    return maxDistance > 0;
}

const btCollisionObject* ObjectOf(const btBroadphaseProxy* proxy) {
    // Bullet stores the collision object as the proxy's client pointer, which is what makes this
    // cast valid.
    return static_cast<const btCollisionObject*>(proxy->m_clientObject);
}

// The second user index is the tag that tells a static group's shared body from a body with a
// single collider. Only tagged bodies need a child index to find the collider that was met.
bool IsGroup(const btCollisionObject* co) { return co->getUserIndex2() == kOwnedByGroup; }

// Where a segment from + t * delta (t in 0..1) enters a box of half extents
// `half` placed at `t`. Starting inside is no hit.
bool RayBox(const btTransform& box, const btVector3& half, const btVector3& from, const btVector3& delta,
            btScalar& fraction, btVector3& normal) {
    // Slab test: the segment is clipped against the three pairs of faces, and it hits if the
    // latest entry comes before the earliest exit. With half extent 1, a start at x = -5 and a
    // delta of 10 along x, the x faces give 0.4 and 0.6, so the fraction is 0.4 and the normal is
    // -x.
    const btMatrix3x3& basis = box.getBasis();
    // A vector on the left of a Bullet matrix is multiplied by the transpose, which for a rotation
    // is the inverse.
    const btVector3 o = (from - box.getOrigin()) * basis;  // into the box's frame
    const btVector3 d = delta * basis;
    btScalar enter = -BT_LARGE_FLOAT, exit = BT_LARGE_FLOAT;
    int axis = -1;
    for (int i = 0; i < 3; ++i) {
        // Parallel to this pair of faces, so dividing would blow up. The segment either lies
        // between them for its whole length, and this axis sets no limit, or it can never enter.
        if (std::fabs(d[i]) < btScalar(1e-12)) {
            if (o[i] < -half[i] || o[i] > half[i]) return false;
            continue;
        }
        btScalar t1 = (-half[i] - o[i]) / d[i];
        btScalar t2 = (half[i] - o[i]) / d[i];
        if (t1 > t2) std::swap(t1, t2);
        // The axis with the latest entry is the face that is really crossed, so it also decides
        // the normal.
        if (t1 > enter) {
            enter = t1;
            axis = i;
        }
        exit = std::min(exit, t2);
        if (enter > exit) return false;
    }
    // `axis` stays -1 when no axis had any movement. A start inside gives a negative `enter`, a
    // box behind the start a negative `exit`, and a box past the end an `enter` above 1.
    if (axis < 0 || exit < 0 || enter > 1 || enter <= kStartFraction) return false;
    fraction = enter;
    btVector3 n(0, 0, 0);
    // The normal faces against the travel: moving towards +x enters through the -x face.
    n[axis] = d[axis] > 0 ? -1 : 1;
    normal = basis * n;
    return true;
}

// Solves |m + t * delta| = radius for the smaller t, with the factor 2 of the quadratic's middle
// term cancelled out. For radius 1 at the origin, a start at x = -5 and a delta of 10: c = 24, a =
// 100, b = -50, disc = 100, so t = (50 - 10) / 100 = 0.4.
bool RaySphere(const btVector3& centre, btScalar radius, const btVector3& from, const btVector3& delta,
               btScalar& fraction, btVector3& normal) {
    const btVector3 m = from - centre;
    const btScalar c = m.length2() - radius * radius;
    if (c <= 0) return false;  // starts inside
    const btScalar a = delta.length2();
    const btScalar b = m.dot(delta);
    const btScalar disc = b * b - a * c;
    if (disc < 0 || a <= 0) return false;
    const btScalar t = (-b - std::sqrt(disc)) / a;
    // A sphere behind the start gives a negative t and is dropped here too.
    if (t <= kStartFraction || t > 1) return false;
    fraction = t;
    // The hit point lies one radius from the centre, so dividing by the radius gives unit length
    // without a square root.
    normal = (m + delta * t) / radius;
    return true;
}

// Bullet's own ray test for the other shapes, nearest hit only.
struct NearestOnShape : btCollisionWorld::RayResultCallback {
    btVector3 normal{0, 1, 0};
    bool found = false;

    // The caller sets `m_closestHitFraction` to its limit first, and the value returned here is
    // the new limit for the rest of the test. A mesh is not convex, so its triangles still count
    // at the very start of the ray.
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        const btCollisionObject* co = r.m_collisionObject;
        // Rays that start inside a convex shape report it at distance 0; like the casts, they skip it.
        if (r.m_hitFraction <= kStartFraction && co->getCollisionShape()->isConvex()) return m_closestHitFraction;
        // Without `found`, a first hit lying exactly on the limit, such as at the end of the ray,
        // would be lost.
        if (r.m_hitFraction >= m_closestHitFraction && found) return m_closestHitFraction;
        found = true;
        m_closestHitFraction = r.m_hitFraction;
        normal = normalInWorldSpace ? r.m_hitNormalLocal : co->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        return m_closestHitFraction;
    }
};

// Walks the broadphase along a ray and tests each collider's shape itself:
// boxes and spheres exactly, the rest with Bullet; a static group's boxes
// through the group's own tree.
struct RayWalk : btBroadphaseRayCallback {
    const Registry& registry;
    uint32_t mask;
    bool triggers;
    bool all;
    btVector3 from, to, delta;
    // Above the largest real fraction of 1, so the first hit always replaces it.
    btScalar bestFraction = 2;
    RayHitInfo best;
    std::vector<RayHitInfo> hits;

    // Fills the base class fields that Bullet's broadphase reads to cull bounds. They are in terms
    // of the unit direction, so `m_lambda_max` is the length of the ray and not 1. A zero
    // component gets a huge inverse instead of a division by zero.
    RayWalk(const Registry& r, uint32_t m, bool t, bool a, const btVector3& f, const btVector3& e)
        : registry(r), mask(m), triggers(t), all(a), from(f), to(e), delta(e - f) {
        const btVector3 dir = delta.normalized();
        for (int i = 0; i < 3; ++i) {
            m_rayDirectionInverse[i] = dir[i] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / dir[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0;
        }
        m_lambda_max = dir.dot(delta);
    }

    // Keeps every hit in `all` mode, otherwise only the nearest. On equal fractions the first one
    // found stays.
    void Found(PhysObject* o, btScalar fraction, const btVector3& normal) {
        RayHitInfo h;
        h.object = o;
        h.point = FromBt(from.lerp(to, fraction));
        h.normal = glm::normalize(FromBt(normal));
        h.distance = static_cast<float>(fraction * delta.length());
        if (all) {
            hits.push_back(h);
            return;
        }
        if (fraction < bestFraction) {
            bestFraction = fraction;
            best = h;
        }
    }

    // The shape of `o` placed at `t` (its body's pose, or its child pose in a group).
    void TestShape(PhysObject* o, const btCollisionObject* co, const btTransform& t) {
        // In nearest mode the best hit so far shortens the ray for later shapes; `all` mode must
        // look along the full length.
        const btScalar limit = all ? btScalar(1) : std::min<btScalar>(1, bestFraction);
        btScalar fraction = 0;
        btVector3 normal;
        // The casts below rely on `shapeKind` matching the Bullet shape the object really holds;
        // change one and the other must follow.
        switch (o->shapeKind) {
        case ShapeKind::Box:
            if (RayBox(t, static_cast<const btBoxShape&>(*o->shape).getHalfExtentsWithMargin(), from, delta, fraction,
                       normal) &&
                fraction <= limit)
                Found(o, fraction, normal);
            return;
        case ShapeKind::Sphere:
            if (RaySphere(t.getOrigin(), static_cast<const btSphereShape&>(*o->shape).getRadius(), from, delta,
                          fraction, normal) &&
                fraction <= limit)
                Found(o, fraction, normal);
            return;
        default: {
            if (!co) return;  // only boxes share a group's body
            NearestOnShape cb;
            // Bullet starts from this limit, so parts of a mesh behind an earlier hit need no
            // further work.
            cb.m_closestHitFraction = limit;
            const btCollisionObjectWrapper wrap(nullptr, o->shape.get(), co, t, -1, -1);
            btCollisionWorld::rayTestSingleInternal(btTransform(btQuaternion::getIdentity(), from),
                                                    btTransform(btQuaternion::getIdentity(), to), &wrap, cb);
            if (cb.found) Found(o, cb.m_closestHitFraction, cb.normal);
            return;
        }
        }
    }

    // The group's boxes whose bounds the ray crosses.
    void WalkGroup(const StaticGroup& g, const btDbvtNode* node, const btTransform& groupPose) {
        // An empty group has no root node.
        if (!node) return;
        // Clips the segment to the node's bounds in fractions of `delta`. A node's bounds enclose
        // its children, so a miss here drops the whole branch.
        btScalar lo = 0, hi = 1;
        const btVector3& mins = node->volume.Mins();
        const btVector3& maxs = node->volume.Maxs();
        for (int i = 0; i < 3; ++i) {
            if (std::fabs(delta[i]) < btScalar(1e-12)) {
                if (from[i] < mins[i] || from[i] > maxs[i]) return;
                continue;
            }
            btScalar t1 = (mins[i] - from[i]) / delta[i], t2 = (maxs[i] - from[i]) / delta[i];
            if (t1 > t2) std::swap(t1, t2);
            lo = std::max(lo, t1);
            hi = std::min(hi, t2);
            if (lo > hi) return;
        }
        // The box cannot be entered before its bounds are, so a branch that begins beyond the best
        // hit has nothing nearer.
        if (!all && lo > bestFraction) return;
        if (!node->isleaf()) {
            WalkGroup(g, node->childs[0], groupPose);
            WalkGroup(g, node->childs[1], groupPose);
            return;
        }
        // A leaf carries the index of its child shape, and the same index is used for `members`
        // and for the child's pose, so the two must stay in step. A null member is skipped.
        const int child = node->dataAsInt;
        if (PhysObject* m = g.members[static_cast<size_t>(child)])
            TestShape(m, nullptr, groupPose * g.shape->getChildTransform(child));
    }

    bool process(const btBroadphaseProxy* proxy) override {
        const btCollisionObject* co = ObjectOf(proxy);
        PhysObject* o = registry.Resolve(co);
        // For a group this test runs once, on the object the registry gives for the shared body.
        // The members are not tested again on the way down, so they have to agree in whatever the
        // filter looks at.
        if (!PairFilter::QueryAccepts(o, mask, triggers)) return true;
        if (IsGroup(co)) {
            // The group's body sits at the origin, so its tree is in world space.
            const StaticGroup& g = *o->group;
            WalkGroup(g, g.shape->getDynamicAabbTree()->m_root, co->getWorldTransform());
        } else {
            TestShape(o, co, co->getWorldTransform());
        }
        return true;
    }
};

// Keeps the nearest hit of a convex sweep. It has two modes: with `self` set the solid filter
// decides and `mask` and `triggers` are unused, without it the query mask decides. `dir` must be
// set to the unit direction before the sweep, as hits are judged against it.
struct SweepCallback : btCollisionWorld::ConvexResultCallback {
    const Registry& registry;
    const PairFilter& filter;
    const PhysObject* self = nullptr;  // capsule sweeps: solid filter for this object
    uint32_t mask = 0;
    bool triggers = false;
    bool skipStartOverlaps = true;
    btVector3 dir;
    SweepHit hit;

    SweepCallback(const Registry& r, const PairFilter& f) : registry(r), filter(f) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const PhysObject* o = registry.Resolve(ObjectOf(proxy));
        if (self) return filter.SolidFor(self, o);
        return PairFilter::QueryAccepts(o, mask, triggers);
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        const btCollisionObject* co = r.m_hitCollisionObject;
        btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal : co->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // Too short to normalise, so it gives no usable direction. Returning the unchanged
        // fraction leaves the sweep as if this hit had not come up.
        if (n.length2() < 1e-12) return m_closestHitFraction;
        n.normalize();
        // Moving away from (or along) what it touches is no hit.
        if (n.dot(dir) >= -1e-4) return m_closestHitFraction;
        if (skipStartOverlaps && r.m_hitFraction <= kStartFraction) return m_closestHitFraction;
        // A static group names the box it met as the shape's child.
        const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        PhysObject* o = registry.Resolve(co, IsGroup(co) ? child : -1);
        if (!o) return m_closestHitFraction;
        // `hit.fraction` starts at 1, so without the second test a first hit at the very end of
        // the sweep would be missed.
        if (r.m_hitFraction < hit.fraction || !hit.object) {
            hit.object = o;
            hit.fraction = static_cast<float>(r.m_hitFraction);
            hit.point = FromBt(r.m_hitPointLocal);  // world space for convex sweeps
            hit.normal = FromBt(n);
            m_closestHitFraction = r.m_hitFraction;
        }
        return m_closestHitFraction;
    }
};

// Collects what a probe touches. With `self` set it fills `pens` with the deepest contact for each
// object, otherwise it fills `found` with each object once.
struct OverlapCallback : btCollisionWorld::ContactResultCallback {
    const Registry& registry;
    const PairFilter& filter;
    const btCollisionObject* probe;
    const PhysObject* self = nullptr;
    uint32_t mask = 0;
    bool triggers = false;
    bool firstOnly = false;
    std::vector<PhysObject*> found;
    std::vector<Penetration> pens;

    OverlapCallback(const Registry& r, const PairFilter& f, const btCollisionObject* p)
        : registry(r), filter(f), probe(p) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const btCollisionObject* co = ObjectOf(proxy);
        // The capsule's own body is in the world it is tested against, so it would otherwise meet
        // itself.
        if (co == probe) return false;
        // One object is enough for a yes or no answer, so further ones are refused before their
        // costly shape test.
        if (firstOnly && !found.empty()) return false;
        const PhysObject* o = registry.Resolve(co);
        if (self) return filter.SolidFor(self, o);
        return PairFilter::QueryAccepts(o, mask, triggers);
    }

    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        // Bullet also reports points that are near but still apart. A distance of 0 counts as
        // touching.
        if (cp.getDistance() > 0) return 0;
        // Bullet may pass the probe as either side, so the other object, its child index and the
        // normal's sign all depend on this.
        const bool probeIsA = w0->getCollisionObject() == probe;
        const btCollisionObject* co = probeIsA ? w1->getCollisionObject() : w0->getCollisionObject();
        PhysObject* other = registry.Resolve(co, IsGroup(co) ? (probeIsA ? index1 : index0) : -1);
        if (!other) return 0;
        if (self) {
            // Bullet's normal points from B to A. Flipping it when the probe is B makes it point
            // from the other object to the probe, the way the probe must move to get out.
            const Vec3 n = FromBt(cp.m_normalWorldOnB) * (probeIsA ? 1.0f : -1.0f);
            const float depth = static_cast<float>(-cp.getDistance());
            // One object can give several contact points. Of two with distances -0.02 and -0.05,
            // the entry ends with depth 0.05 and that point's normal.
            auto it = std::find_if(pens.begin(), pens.end(), [&](const Penetration& p) { return p.object == other; });
            if (it == pens.end()) pens.push_back({other, n, depth});
            else if (depth > it->depth) *it = {other, n, depth};
            return 0;
        }
        if (std::find(found.begin(), found.end(), other) == found.end()) found.push_back(other);
        return 0;
    }
};

// The colliders solid to a capsule whose bounds reach into a box.
struct NearWalk : btBroadphaseAabbCallback {
    const Registry& registry;
    const PairFilter& filter;
    const PhysObject& self;
    btVector3 min, max;
    PhysObject** out;
    int most;
    int count = 0;

    NearWalk(const Registry& r, const PairFilter& f, const PhysObject& s, const btVector3& lo, const btVector3& hi,
             PhysObject** o, int m)
        : registry(r), filter(f), self(s), min(lo), max(hi), out(o), most(m) {}

    void Add(PhysObject* o) {
        if (count <= most) out[count] = o;
        ++count;
    }

    void WalkGroup(const StaticGroup& g, const btDbvtNode* node) {
        // Once more than `most` have been counted the caller's question is settled, so the rest of
        // the tree is left alone.
        if (!node || count > most) return;
        if (!TestAabbAgainstAabb2(node->volume.Mins(), node->volume.Maxs(), min, max)) return;
        if (!node->isleaf()) {
            WalkGroup(g, node->childs[0]);
            WalkGroup(g, node->childs[1]);
            return;
        }
        if (PhysObject* m = g.members[static_cast<size_t>(node->dataAsInt)]) Add(m);
    }

    bool process(const btBroadphaseProxy* proxy) override {
        const btCollisionObject* co = ObjectOf(proxy);
        PhysObject* o = registry.Resolve(co);
        // As with rays, a group is filtered once as a whole, then its members are picked by their
        // bounds.
        if (!filter.SolidFor(&self, o)) return true;
        if (IsGroup(co)) WalkGroup(*o->group, o->group->shape->getDynamicAabbTree()->m_root);
        else Add(o);
        return count <= most;
    }
};

}  // namespace

bool Queries::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, uint32_t mask, bool hitTriggers,
                      RayHitInfo& hit) const {
    Vec3 dir;
    if (!PrepareRay(origin, direction, maxDistance, dir)) return false;
    const btVector3 from = ToBt(origin), to = ToBt(origin + dir * maxDistance);
    RayWalk walk(sim_.registry(), mask, hitTriggers, false, from, to);
    sim_.bullet().broadphase.rayTest(from, to, walk);
    if (!walk.best.object) return false;
    hit = walk.best;
    return true;
}

std::vector<RayHitInfo> Queries::RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                                            uint32_t mask, bool hitTriggers) const {
    Vec3 dir;
    if (!PrepareRay(origin, direction, maxDistance, dir)) return {};
    const btVector3 from = ToBt(origin), to = ToBt(origin + dir * maxDistance);
    RayWalk walk(sim_.registry(), mask, hitTriggers, true, from, to);
    sim_.bullet().broadphase.rayTest(from, to, walk);
    // The broadphase visits bodies in no useful order. Hits at equal distance may come out either
    // way round.
    std::sort(walk.hits.begin(), walk.hits.end(),
              [](const RayHitInfo& a, const RayHitInfo& b) { return a.distance < b.distance; });
    // A member of a local is not moved on return by itself; without the move the list would be
    // copied.
    return std::move(walk.hits);
}

bool Queries::SphereCast(const Vec3& origin, float radius, const Vec3& direction, float maxDistance, uint32_t mask,
                         bool hitTriggers, RayHitInfo& hit) const {
    Vec3 dir;
    // Written as `!(radius > 0)` so that NaN is refused as well as zero and negative sizes.
    if (!PrepareRay(origin, direction, maxDistance, dir) || !(radius > 0) || !std::isfinite(radius)) return false;
    btSphereShape sphere(radius);
    SweepCallback cb(sim_.registry(), sim_.filter());
    cb.mask = mask;
    cb.triggers = hitTriggers;
    cb.dir = ToBt(dir);
    const btTransform from(btQuaternion::getIdentity(), ToBt(origin));
    const btTransform to(btQuaternion::getIdentity(), ToBt(origin + dir * maxDistance));
    sim_.bullet().world.convexSweepTest(&sphere, from, to, cb, 0);
    if (!cb.hit.object) return false;
    hit.object = cb.hit.object;
    hit.point = cb.hit.point;
    hit.normal = cb.hit.normal;
    // This is how far the sphere's centre travels before touching, not the distance from `origin`
    // to `point`. It uses the clamped length, so an infinite cast hit at fraction 0.5 reports
    // 50000.
    hit.distance = cb.hit.fraction * maxDistance;
    return true;
}

std::vector<PhysObject*> Queries::SphereOverlap(const Vec3& centre, float radius, uint32_t mask, bool hitTriggers,
                                                bool firstOnly) const {
    if (!IsFinite(centre) || !(radius > 0) || !std::isfinite(radius)) return {};
    btSphereShape sphere(radius);
    // The probe is never added to the world; it and its shape only have to outlive the contact
    // test.
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(centre)));
    OverlapCallback cb(sim_.registry(), sim_.filter(), &probe);
    cb.mask = mask;
    cb.triggers = hitTriggers;
    cb.firstOnly = firstOnly;
    sim_.bullet().world.contactTest(&probe, cb);
    return std::move(cb.found);
}

std::vector<PhysObject*> Queries::OverlapSphere(const Vec3& centre, float radius, uint32_t mask,
                                                bool hitTriggers) const {
    return SphereOverlap(centre, radius, mask, hitTriggers, false);
}

bool Queries::CheckSphere(const Vec3& centre, float radius, uint32_t mask, bool hitTriggers) const {
    return !SphereOverlap(centre, radius, mask, hitTriggers, true).empty();
}

bool Queries::SweepCapsule(const PhysObject& self, float radius, float height, const Vec3& from, const Vec3& to,
                           SweepHit& hit) const {
    const Vec3 d = to - from;
    const float len = glm::length(d);
    // A move this short has no reliable direction to judge hits by. NaN passes the length
    // comparison and is caught by the finite checks.
    if (len < 1e-7f || !IsFinite(from) || !IsFinite(to)) return false;
    // Bullet's capsule height covers only the part between the cap centres: 1.8 end to end with
    // radius 0.3 gives 1.2. A height below twice the radius becomes a plain sphere.
    btCapsuleShape capsule(radius, std::max(0.0f, height - 2 * radius));
    SweepCallback cb(sim_.registry(), sim_.filter());
    cb.self = &self;
    // A capsule already touching a wall must still be stopped when it moves into it, so hits at
    // the start are kept. The direction test lets it slide: on a floor with normal +y, a level
    // move gives a dot product of 0 and is skipped, a downward one gives -1 and counts.
    cb.skipStartOverlaps = false;
    cb.dir = ToBt(d / len);
    sim_.bullet().world.convexSweepTest(&capsule, btTransform(btQuaternion::getIdentity(), ToBt(from)),
                                        btTransform(btQuaternion::getIdentity(), ToBt(to)), cb, 0);
    if (!cb.hit.object) return false;
    hit = cb.hit;
    return true;
}

std::vector<Penetration> Queries::CapsulePenetrations(const PhysObject& self) const {
    // Uses the capsule's own body as the probe, in its present pose, so there is nothing to test
    // while it is out of the world.
    if (!self.inWorld || !self.rb) return {};
    OverlapCallback cb(sim_.registry(), sim_.filter(), self.rb.get());
    cb.self = &self;
    sim_.bullet().world.contactTest(self.rb.get(), cb);
    return std::move(cb.pens);
}

// Compares bounds only, so a listed collider may still be clear of the capsule itself. A result
// above `most` means there were more than `most`; it is not an exact total, since the walk through
// a group stops early.
int Queries::SolidsNear(const PhysObject& self, const Vec3& min, const Vec3& max, PhysObject** out, int most) const {
    NearWalk walk(sim_.registry(), sim_.filter(), self, ToBt(min), ToBt(max), out, most);
    sim_.bullet().broadphase.aabbTest(ToBt(min), ToBt(max), walk);
    return walk.count;
}

}  // namespace eng::detail
