#pragma once
// The six planes of a camera's view volume, for culling on the CPU (also in
// headless runs, where "is this renderer visible to some camera" must still
// have an answer).
#include "platform/core/Math.h"
#include "platform/render/Bounds.h"

namespace eng {

class Frustum {
public:
    Frustum() = default;
    // From a world-to-clip matrix with OpenGL's -1..1 depth range.
    explicit Frustum(const Mat4& viewProjection);
    bool Intersects(const Bounds& worldBox) const;
    enum class Overlap { Outside, Partly, Inside };
    Overlap Classify(const Bounds& worldBox) const;
    bool Contains(const Vec3& point) const;

private:
    Vec4 planes_[6]{};
};

}  // namespace eng
