#include "platform/physics/detail/CapsuleMover.h"

#include "platform/physics/detail/BulletConvert.h"
#include "platform/physics/detail/Simulation.h"

#include <cmath>

namespace eng::detail {
namespace {

constexpr int kSlideIterations = 4;
constexpr float kTinyMove = 1e-6f;

Vec3 Flatten(const Vec3& v) { return Vec3(v.x, 0, v.z); }

}  // namespace

CapsuleMover::CapsuleMover(const Simulation& sim, const PhysObject& self, const CapsuleShapeSettings& settings)
    : sim_(sim), queries_(sim), self_(self), s_(settings) {
    s_.radius = std::max(0.001f, s_.radius);
    s_.height = std::max(2 * s_.radius, s_.height);
    s_.stepOffset = Mathf::Clamp(s_.stepOffset, 0.0f, s_.height);
}

// The capsule stops this far short of what it meets, so that the next sweep
// starts clear of it.
float CapsuleMover::Gap() const { return Mathf::Clamp(s_.skinWidth * 0.125f, 0.001f, 0.01f); }

float CapsuleMover::MinWalkableNormalY() const {
    return std::cos(Mathf::Clamp(s_.slopeLimit, 0.0f, 90.0f) * Mathf::Deg2Rad) - 1e-4f;
}

bool CapsuleMover::Walkable(const SweepHit& hit) const {
    return hit.normal.y >= MinWalkableNormalY();
}

CapsuleMover::Pass CapsuleMover::SweepVertical(const Vec3& pos, float distance) const {
    Pass p;
    p.pos = pos;
    if (std::fabs(distance) < kTinyMove) return p;
    const Vec3 to = pos + Vec3(0, distance, 0);
    if (!queries_.SweepCapsule(self_, s_.radius, s_.height, pos, to, p.sweep)) {
        p.pos = to;
        return p;
    }
    p.hit = true;
    const float len = std::fabs(distance);
    const float move = std::max(0.0f, p.sweep.fraction * len - Gap());
    p.pos = pos + Vec3(0, distance > 0 ? move : -move, 0);
    return p;
}

void CapsuleMover::Record(CapsuleMoveResult& out, const SweepHit& hit, const Vec3& moveDir, float travelled) const {
    CapsuleContact c;
    c.object = hit.object;
    c.point = hit.point;
    c.normal = hit.normal;
    c.moveDirection = moveDir;
    c.moveLength = travelled;
    out.contacts.push_back(c);
}

Vec3 CapsuleMover::Slide(Vec3 pos, Vec3 disp, float stepFootY, CapsuleMoveResult& out, const Vec3& moveDir,
                         float& travelled) const {
    const Vec3 firstDir = Vector3::Normalized(disp);
    Vec3 prevNormal(0);
    bool havePrev = false;
    const float minY = MinWalkableNormalY();
    for (int i = 0; i < kSlideIterations; ++i) {
        const float len = glm::length(disp);
        if (len < kTinyMove) break;
        const Vec3 dir = disp / len;
        SweepHit hit;
        if (!queries_.SweepCapsule(self_, s_.radius, s_.height, pos, pos + disp, hit)) {
            pos += disp;
            travelled += len;
            break;
        }
        const float move = std::max(0.0f, hit.fraction * len - Gap());
        pos += dir * move;
        travelled += move;
        Record(out, hit, moveDir, travelled);

        // Ground the capsule may walk up: a gentle face whose contact is no
        // higher than a step. Everything else blocks like a vertical wall.
        // The sweep's normal at an edge points from the edge to the capsule's
        // centre, not along the ground's; a short probe ray just inside the
        // contact, towards the capsule's axis, finds the face actually there.
        Vec3 n = hit.normal;
        bool walkable = false;
        if (n.y >= minY && hit.point.y <= stepFootY + Gap()) {
            RayHitInfo face;
            const Vec3 axis(pos.x, hit.point.y, pos.z);
            const Vec3 inward = Vector3::Normalized(axis - hit.point);
            const Vec3 origin = hit.point + inward * 0.02f + Vec3(0, 0.05f, 0);
            walkable = queries_.Raycast(origin, Vec3(0, -1, 0), 0.1f, Layers::All, false, face) &&
                       face.object == hit.object && face.normal.y >= minY;
        }
        if (walkable) {
            out.flags |= CollisionFlags::Below;
        } else {
            out.flags |= CollisionFlags::Sides;
            // Upward faces too steep to walk act as vertical walls, so the
            // slide cannot climb them; faces looking down (a ceiling's edge)
            // keep their normal and slide the capsule under them.
            if (n.y > 0) {
                n = Flatten(n);
                if (glm::length(n) < 1e-4f) break;
                n = glm::normalize(n);
            }
        }
        Vec3 rest = dir * (len - move);
        rest -= n * glm::dot(rest, n);
        if (havePrev && glm::dot(rest, prevNormal) < 0) {
            // In a corner: only the crease between the two faces is free.
            Vec3 crease = glm::cross(prevNormal, n);
            if (glm::length(crease) < 1e-4f) break;
            crease = glm::normalize(crease);
            rest = crease * glm::dot(rest, crease);
        }
        if (glm::dot(rest, firstDir) <= 0) break;  // never slide backwards
        prevNormal = n;
        havePrev = true;
        disp = rest;
    }
    return pos;
}

Vec3 CapsuleMover::Depenetrate(const Vec3& centre) const {
    Vec3 pos = centre;
    for (const Penetration& p : queries_.CapsulePenetrations(self_))
        if (p.depth > 0 && IsFinite(p.normal)) pos += p.normal * (p.depth + Gap());
    return pos;
}

// On the flat top of a still box with nothing else solid within reach of the
// move (the step up included), every pass of the full move ends the same way:
// the capsule slides the whole way and lands on that top again. Most walking
// is this, so it is answered with one look at the broadphase.
bool CapsuleMover::OnLevelGround(const Vec3& centre, const Vec3& delta, CapsuleMoveResult& out) const {
    if (delta.y > 0) return false;
    const Vec3 side = Flatten(delta);
    const Vec3 end = centre + side;
    const float half = s_.height * 0.5f;
    const float pad = Gap() + 0.01f;
    const Vec3 reach(s_.radius + pad, half + pad, s_.radius + pad);
    const Vec3 lo = glm::min(centre, end) - reach;
    const Vec3 hi = glm::max(centre, end) + reach + Vec3(0, s_.stepOffset, 0);
    PhysObject* near[2];
    if (queries_.SolidsNear(self_, lo, hi, near, 1) != 1) return false;
    const PhysObject& ground = *near[0];
    if (ground.shapeKind != ShapeKind::Box || ground.spec.kind != BodyKind::Static) return false;

    const btTransform t = sim_.WorldTransform(ground);
    const btMatrix3x3& basis = t.getBasis();
    const btVector3 extent = static_cast<const btBoxShape&>(*ground.shape).getHalfExtentsWithMargin();
    int up = -1;  // the box axis that points straight up or down
    for (int k = 0; k < 3; ++k)
        if (std::fabs(basis[1][k]) > btScalar(1 - 1e-6)) up = k;
    if (up < 0) return false;
    const float top = static_cast<float>(t.getOrigin().y() + extent[up]);
    const float above = centre.y - half - top;
    if (above < -1e-4f || above > 2 * Gap() + 1e-3f) return false;
    // Both ends over the top face: the rounded bottom rests on the face, never on an edge.
    for (const Vec3& p : {centre, end}) {
        const btVector3 local = (ToBt(p) - t.getOrigin()) * basis;
        for (int k = 0; k < 3; ++k)
            if (k != up && std::fabs(local[k]) > extent[k] - btScalar(1e-3)) return false;
    }

    out.centre = Vec3(end.x, top + half + Gap(), end.z);
    out.flags = CollisionFlags::Below;
    CapsuleContact c;
    c.object = near[0];
    c.point = Vec3(end.x, top, end.z);
    c.normal = Vec3(0, 1, 0);
    c.moveDirection = Vector3::Normalized(delta);
    c.moveLength = glm::length(side) + std::max(0.0f, above - Gap());
    out.contacts.push_back(c);
    return true;
}

CapsuleMoveResult CapsuleMover::Move(const Vec3& centre, const Vec3& delta) const {
    CapsuleMoveResult out;
    out.centre = centre;
    if (!IsFinite(centre) || !IsFinite(delta)) return out;
    if (OnLevelGround(centre, delta, out)) return out;
    const Vec3 start = Depenetrate(centre);
    const Vec3 moveDir = Vector3::Normalized(delta);
    const Vec3 side = Flatten(delta);
    const float rise = std::max(delta.y, 0.0f);
    const float fall = std::max(-delta.y, 0.0f);
    const float startFootY = start.y - s_.height * 0.5f;

    for (int attempt = 0; attempt < 2; ++attempt) {
        // The second attempt runs without the step when the first stepped onto
        // ground too steep to stand on.
        const float stepUp = (attempt == 0 && glm::length(side) > kTinyMove) ? s_.stepOffset : 0.0f;
        CapsuleMoveResult r;
        float travelled = 0;
        Vec3 pos = start;
        float stepped = 0;
        float risen = 0;  // of the wanted rise, how much happened

        if (rise + stepUp > kTinyMove) {
            const Pass up = SweepVertical(pos, rise + stepUp);
            const float climbed = up.pos.y - pos.y;
            if (up.hit && rise > 0) {
                r.flags |= CollisionFlags::Above;
                Record(r, up.sweep, moveDir, climbed);
            }
            stepped = std::min(stepUp, climbed);
            risen = std::max(0.0f, climbed - stepped);
            travelled += risen;
            pos = up.pos;
        }
        // Where the feet are allowed to get to: the rise plus one step.
        const float stepTopY = startFootY + risen + s_.stepOffset;

        pos = Slide(pos, side, startFootY + risen + stepUp, r, moveDir, travelled);

        const float down = stepped + fall;
        if (down > kTinyMove) {
            const Pass dn = SweepVertical(pos, -down);
            if (dn.hit) {
                const bool steep = !Walkable(dn.sweep);
                // Landing higher than a step (on the edge of something taller) undoes the step.
                if (attempt == 0 && stepped > 0 && dn.sweep.point.y > stepTopY + Gap()) continue;
                if (attempt == 0 && stepped > 0 && steep && dn.pos.y > start.y + risen + Gap()) {
                    RayHitInfo face;
                    const Vec3 axis(dn.pos.x, dn.sweep.point.y, dn.pos.z);
                    const Vec3 inward = Vector3::Normalized(axis - dn.sweep.point);
                    const Vec3 origin = dn.sweep.point + inward * 0.02f + Vec3(0, 0.05f, 0);
                    // Landing on a step's edge leaves no face under the probe; that is no slope.
                    const bool faceFound = queries_.Raycast(origin, Vec3(0, -1, 0), 0.1f, Layers::All, false, face) &&
                                           face.object == dn.sweep.object;
                    if (faceFound && face.normal.y < MinWalkableNormalY()) continue;
                }
                r.flags |= CollisionFlags::Below;
                travelled += std::max(0.0f, std::fabs(dn.pos.y - pos.y) - stepped);
                Record(r, dn.sweep, moveDir, travelled);
            }
            pos = dn.pos;
        }
        r.centre = pos;
        return r;
    }
    return out;
}

}  // namespace eng::detail
