#pragma once
// An axis-aligned box in world space: what a collider or a renderer covers.
#include <cmath>

#include "platform/core/Math.h"

namespace eng {

struct Bounds {
    Vec3 min{0.0f};
    Vec3 max{0.0f};

    Vec3 center() const { return (min + max) * 0.5f; }
    Vec3 size() const { return max - min; }
    Vec3 extents() const { return (max - min) * 0.5f; }
    bool Contains(const Vec3& p) const {
        return p.x >= min.x && p.y >= min.y && p.z >= min.z && p.x <= max.x && p.y <= max.y && p.z <= max.z;
    }
    bool Intersects(const Bounds& o) const {
        return min.x <= o.max.x && max.x >= o.min.x && min.y <= o.max.y && max.y >= o.min.y && min.z <= o.max.z &&
               max.z >= o.min.z;
    }
    void Encapsulate(const Vec3& p) {
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
    // The box around this one after a (possibly rotating) transform.
    Bounds Transformed(const Mat4& m) const {
        Vec3 c = Vec3(m * Vec4(center(), 1.0f));
        Vec3 e = extents();
        Vec3 ext{0.0f};
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) ext[i] += std::fabs(m[j][i]) * e[j];
        return {c - ext, c + ext};
    }
};

}  // namespace eng
