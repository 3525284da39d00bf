#pragma once
// Which pairs of physics objects meet: the layer collision matrix, pairs
// switched off one by one, and what queries and the capsule may touch.
#include "platform/physics/detail/PhysObject.h"

#include <cstdint>
#include <set>
#include <utility>

namespace eng::detail {

class PairFilter {
public:
    PairFilter();

    bool LayersCollide(int a, int b) const;
    // False when nothing changed (or the layers are out of range).
    bool SetLayersCollide(int a, int b, bool collide);
    bool PairIgnored(const PhysObject* a, const PhysObject* b) const;
    bool SetPairIgnored(const PhysObject* a, const PhysObject* b, bool ignore);
    void Forget(const PhysObject* o);

    // Which pairs the simulation looks at: query-only colliders meet only
    // dynamic bodies and capsules; triggers need a body (or the
    // capsule) on one side; solid pairs need a dynamic body. The capsule
    // finds static geometry with its own sweeps.
    static bool PairMatters(const PhysObject* a, const PhysObject* b);
    // The whole rule the broadphase applies.
    bool Collide(const PhysObject* a, const PhysObject* b) const;
    // A query with this mask and trigger option sees the object.
    static bool QueryAccepts(const PhysObject* o, uint32_t mask, bool hitTriggers);
    // The object blocks the capsule `self`.
    bool SolidFor(const PhysObject* self, const PhysObject* o) const;

private:
    using Key = std::pair<const PhysObject*, const PhysObject*>;
    static Key MakeKey(const PhysObject* a, const PhysObject* b) { return a < b ? Key{a, b} : Key{b, a}; }

    uint32_t matrix_[32];
    std::set<Key> ignored_;
};

}  // namespace eng::detail
