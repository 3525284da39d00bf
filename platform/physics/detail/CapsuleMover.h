#pragma once
// Collide-and-slide for an upright capsule: an up pass (step offset and any
// rise), a side pass that slides along what it meets, and a down pass that
// lands the capsule again. Steps up to the step offset are climbed; ground
// steeper than the slope limit is treated as a wall. Walking on level ground
// with nothing else within reach needs none of it: the move is made at once.
#include "platform/physics/detail/Queries.h"

#include <vector>

namespace eng::detail {

struct CapsuleShapeSettings {
    float height = 2.0f;
    float radius = 0.5f;
    float slopeLimit = 45.0f;  // degrees
    float stepOffset = 0.3f;
    float skinWidth = 0.08f;
};

struct CapsuleContact {
    PhysObject* object = nullptr;
    Vec3 point{0, 0, 0};
    Vec3 normal{0, 0, 0};
    Vec3 moveDirection{0, 0, 0};
    float moveLength = 0;  // how far the move had gone when it touched
};

struct CapsuleMoveResult {
    Vec3 centre{0, 0, 0};  // where the capsule's centre ended
    unsigned flags = CollisionFlags::None;
    std::vector<CapsuleContact> contacts;
};

class CapsuleMover {
public:
    CapsuleMover(const Simulation& sim, const PhysObject& self, const CapsuleShapeSettings& settings);

    // `centre` is the capsule's world centre; `delta` the wanted displacement.
    CapsuleMoveResult Move(const Vec3& centre, const Vec3& delta) const;
    // Pushes a capsule that starts inside solid geometry back out.
    Vec3 Depenetrate(const Vec3& centre) const;

private:
    struct Pass {
        Vec3 pos;
        bool hit = false;
        SweepHit sweep;
    };
    float Gap() const;
    float MinWalkableNormalY() const;
    bool Walkable(const SweepHit& hit) const;
    Pass SweepVertical(const Vec3& pos, float distance) const;
    Vec3 Slide(Vec3 pos, Vec3 disp, float stepFootY, CapsuleMoveResult& out, const Vec3& moveDir,
               float& travelled) const;
    void Record(CapsuleMoveResult& out, const SweepHit& hit, const Vec3& moveDir, float travelled) const;
    bool OnLevelGround(const Vec3& centre, const Vec3& delta, CapsuleMoveResult& out) const;

    const Simulation& sim_;
    Queries queries_;
    const PhysObject& self_;
    CapsuleShapeSettings s_;
};

}  // namespace eng::detail
