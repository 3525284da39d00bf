#pragma once
// Every question asked of a physics world: rays, sphere casts and overlaps
// for game code, capsule sweeps, penetrations and the blockers near a
// capsule for the character capsule. They apply layer masks, the trigger
// option and the pair filter, and skip what they start inside.
#include "platform/physics/detail/SimTypes.h"

#include <cstdint>
#include <vector>

namespace eng::detail {

class Simulation;

class Queries {
public:
    explicit Queries(const Simulation& sim) : sim_(sim) {}

    bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, uint32_t mask, bool hitTriggers,
                 RayHitInfo& hit) const;
    // Every collider on the ray, nearest first, one hit each.
    std::vector<RayHitInfo> RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance, uint32_t mask,
                                       bool hitTriggers) const;
    bool SphereCast(const Vec3& origin, float radius, const Vec3& direction, float maxDistance, uint32_t mask,
                    bool hitTriggers, RayHitInfo& hit) const;
    std::vector<PhysObject*> OverlapSphere(const Vec3& centre, float radius, uint32_t mask, bool hitTriggers) const;
    bool CheckSphere(const Vec3& centre, float radius, uint32_t mask, bool hitTriggers) const;

    // Sweeps an upright capsule (centre to centre) against everything solid
    // that `self` may touch. Hits the capsule moves away from are skipped, so
    // it can leave surfaces it starts touching.
    bool SweepCapsule(const PhysObject& self, float radius, float height, const Vec3& from, const Vec3& to,
                      SweepHit& hit) const;
    std::vector<Penetration> CapsulePenetrations(const PhysObject& self) const;
    // The colliders solid to `self` whose bounds may reach into the box from
    // `min` to `max`: at most `most` + 1 of them are listed (so "more than
    // `most`" can be told), and the count is returned.
    int SolidsNear(const PhysObject& self, const Vec3& min, const Vec3& max, PhysObject** out, int most) const;

private:
    std::vector<PhysObject*> SphereOverlap(const Vec3& centre, float radius, uint32_t mask, bool hitTriggers,
                                           bool firstOnly) const;

    const Simulation& sim_;
};

}  // namespace eng::detail
