/*
 * Projects a world point through clip space to pixels, returning clip w as z, or all zeros when w
 * is nearly zero.
 */
#include "platform/ui/ScreenProjection.h"

#include <cmath>

namespace eng {

Vec3 WorldToScreenPoint(const Mat4& view, const Mat4& projection, Vec3 world, Vec2 screenSize) {
    const Vec4 clip = projection * view * Vec4(world, 1.0f);
    const float w = clip.w;
    if (std::fabs(w) < 1e-12f) return {0, 0, 0};
    const float nx = clip.x / w, ny = clip.y / w;
    return {(nx * 0.5f + 0.5f) * screenSize.x, (ny * 0.5f + 0.5f) * screenSize.y, w};
}

}  // namespace eng
