/*
 * Gives game code one stateless entry point to physics: the functions are static and act on
 * whichever world is current at the call. The queries end in a layer mask and a trigger choice,
 * both with defaults, so Raycast(origin, direction) alone is a ray without a length limit on the
 * default raycast layers. Raycast and Linecast come in two forms, one that fills a RaycastHit and
 * one that answers only yes or no.
 */
#pragma once
// Queries and settings of the current world's physics.
#include "platform/core/Math.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/RaycastHit.h"

#include <limits>
#include <vector>

namespace eng {

// A declaration is enough, as only pointers and references to it appear below.
class Collider;

// A layer mask as a number or as the core's LayerMask.
struct QueryMask {
    uint32_t value;
    // Neither constructor is explicit, so a uint32_t or a LayerMask can be passed straight to a
    // query.
    QueryMask(uint32_t v) : value(v) {}
    QueryMask(LayerMask m) : value(m.value) {}
};

class Physics {
public:
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    // Rays and casts skip colliders they start inside.
    static bool Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance = Infinity,
                        QueryMask layerMask = Layers::DefaultRaycastLayers, QueryTriggers triggers = QueryTriggers::UseGlobal);
    // Picked when the third argument is a distance and not a RaycastHit.
    static bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance = Infinity,
                        QueryMask layerMask = Layers::DefaultRaycastLayers, QueryTriggers triggers = QueryTriggers::UseGlobal);
    // Every collider on the ray, nearest first, one hit each.
    static std::vector<RaycastHit> RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance = Infinity,
                                              QueryMask layerMask = Layers::DefaultRaycastLayers,
                                              QueryTriggers triggers = QueryTriggers::UseGlobal);
    // The points set the length, so there is no maxDistance. Returns false when start and end
    // coincide.
    static bool Linecast(const Vec3& start, const Vec3& end, RaycastHit& hit,
                         QueryMask layerMask = Layers::DefaultRaycastLayers, QueryTriggers triggers = QueryTriggers::UseGlobal);
    // A number given third is a layer mask here, not a length as in Raycast.
    static bool Linecast(const Vec3& start, const Vec3& end, QueryMask layerMask = Layers::DefaultRaycastLayers,
                         QueryTriggers triggers = QueryTriggers::UseGlobal);
    static bool SphereCast(const Vec3& origin, float radius, const Vec3& direction, RaycastHit& hit,
                           float maxDistance = Infinity, QueryMask layerMask = Layers::DefaultRaycastLayers,
                           QueryTriggers triggers = QueryTriggers::UseGlobal);
    // The default mask is Layers::All, while the other queries start from DefaultRaycastLayers.
    static std::vector<Collider*> OverlapSphere(const Vec3& center, float radius, QueryMask layerMask = Layers::All,
                                                QueryTriggers triggers = QueryTriggers::UseGlobal);
    // With default masks this can say no where OverlapSphere returns colliders; pass the same mask
    // to both when they must agree.
    static bool CheckSphere(const Vec3& center, float radius, QueryMask layerMask = Layers::DefaultRaycastLayers,
                            QueryTriggers triggers = QueryTriggers::UseGlobal);

    // Per pair of colliders; undone with ignore = false.
    static void IgnoreCollision(Collider& a, Collider& b, bool ignore = true);
    // The order of the two does not matter: a pair ignored as (a, b) is also found as (b, a).
    static bool GetIgnoreCollision(const Collider& a, const Collider& b);
    // The layer collision matrix.
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    // True means that the two layers do not collide.
    static bool GetIgnoreLayerCollision(int layerA, int layerB);

    static Vec3 gravity();
    static void SetGravity(const Vec3& g);
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);
};

}  // namespace eng
