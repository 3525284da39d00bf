/*
 * Takes six planes out of the matrix and tests boxes and points against them. A clip-space point
 * is inside when x, y and z each lie between -w and w, so row3 plus or minus another row gives a
 * plane whose positive side is inside.
 */
#include "platform/render/Frustum.h"

namespace eng {

Frustum::Frustum(const Mat4& m) {
    const Vec4 row0(m[0][0], m[1][0], m[2][0], m[3][0]);
    const Vec4 row1(m[0][1], m[1][1], m[2][1], m[3][1]);
    const Vec4 row2(m[0][2], m[1][2], m[2][2], m[3][2]);
    const Vec4 row3(m[0][3], m[1][3], m[2][3], m[3][3]);
    planes_[0] = row3 + row0;
    planes_[1] = row3 - row0;
    planes_[2] = row3 + row1;
    planes_[3] = row3 - row1;
    planes_[4] = row3 + row2;
    planes_[5] = row3 - row2;
    // Unit normals turn the plane values into distances.
    for (auto& p : planes_) {
        const float len = glm::length(Vec3(p));
        if (len > 1e-20f) p /= len;
    }
}

bool Frustum::Intersects(const Bounds& b) const {
    const Vec3 c = b.center(), e = b.extents();
    for (const auto& p : planes_) {
        // How far the box reaches from its centre along the plane's normal.
        const float r = e.x * std::fabs(p.x) + e.y * std::fabs(p.y) + e.z * std::fabs(p.z);
        if (glm::dot(Vec3(p), c) + p.w < -r) return false;
    }
    // A box outside near a corner can still get here, as no single plane rejects it.
    return true;
}

Frustum::Overlap Frustum::Classify(const Bounds& b) const {
    const Vec3 c = b.center(), e = b.extents();
    bool inside = true;
    for (const auto& p : planes_) {
        const float r = e.x * std::fabs(p.x) + e.y * std::fabs(p.y) + e.z * std::fabs(p.z);
        const float d = glm::dot(Vec3(p), c) + p.w;
        if (d < -r) return Overlap::Outside;
        if (d < r) inside = false;
    }
    return inside ? Overlap::Inside : Overlap::Partly;
}

bool Frustum::Contains(const Vec3& point) const {
    for (const auto& p : planes_)
        if (glm::dot(Vec3(p), point) + p.w < 0.0f) return false;
    return true;
}

}  // namespace eng
