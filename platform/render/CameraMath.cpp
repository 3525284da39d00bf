/*
 * Builds the projection and view matrices and runs points through them in both directions. World
 * to viewport multiplies by view and projection and divides by w; the way back inverts both and
 * works from the points on the near and far planes. Depth is in view units, not the -1..1 depth of
 * clip space.
 */
#include "platform/render/CameraMath.h"

namespace eng::CameraMath {

Mat4 Perspective(float fov, float aspect, float nearClip, float farClip) {
    if (!std::isfinite(fov)) fov = 60.0f;
    fov = Mathf::Clamp(fov, 0.01f, 179.0f);
    // Comparisons with NaN are false, so being finite is tested separately.
    if (!std::isfinite(aspect) || aspect <= 0.0f) aspect = 1.0f;
    if (!std::isfinite(nearClip) || nearClip <= 0.0f) nearClip = 0.01f;
    // Must come after near is settled: near 0.3 with far 0.1 becomes far 1000.3.
    if (!std::isfinite(farClip) || farClip <= nearClip) farClip = nearClip + 1000.0f;
    return glm::perspectiveLH_NO(fov * Mathf::Deg2Rad, aspect, nearClip, farClip);
}

Mat4 Orthographic(float halfHeight, float aspect, float nearClip, float farClip) {
    if (!std::isfinite(halfHeight) || halfHeight <= 0.0f) halfHeight = 5.0f;
    if (!std::isfinite(aspect) || aspect <= 0.0f) aspect = 1.0f;
    if (!std::isfinite(nearClip)) nearClip = 0.01f;
    if (!std::isfinite(farClip) || farClip <= nearClip) farClip = nearClip + 1000.0f;
    return glm::orthoLH_NO(-halfHeight * aspect, halfHeight * aspect, -halfHeight, halfHeight, nearClip, farClip);
}

Mat4 View(const Vec3& position, const Quat& rotation) {
    // Normalised because a quaternion of another length would bring scale into the matrix.
    const Mat4 world = glm::translate(Mat4(1.0f), position) * glm::mat4_cast(glm::normalize(rotation));
    return glm::inverse(world);
}

Vec3 WorldToViewportPoint(const Mat4& projection, const Mat4& view, const Vec3& world) {
    const Vec4 eye = view * Vec4(world, 1.0f);
    const Vec4 clip = projection * eye;
    // In perspective a point level with the camera has w 0, which must not be divided by.
    const float w = std::fabs(clip.w) > 1e-12f ? clip.w : 1e-12f;
    return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, eye.z};
}

namespace {
// The view-space points on the near and far planes under a viewport point.
void NearFar(const Mat4& projection, const Vec2& viewport, Vec3& nearP, Vec3& farP) {
    const Mat4 inv = glm::inverse(projection);
    const Vec2 ndc(viewport.x * 2.0f - 1.0f, viewport.y * 2.0f - 1.0f);
    const Vec4 n = inv * Vec4(ndc, -1.0f, 1.0f);
    const Vec4 f = inv * Vec4(ndc, 1.0f, 1.0f);
    nearP = Vec3(n) / n.w;
    farP = Vec3(f) / f.w;
}
}  // namespace

Vec3 ViewportToWorldPoint(const Mat4& projection, const Mat4& view, const Vec3& viewport) {
    Vec3 n, f;
    NearFar(projection, Vec2(viewport), n, f);
    const float dz = f.z - n.z;
    // t places the point at the asked view depth, for perspective and orthographic alike. It is
    // not clamped, so depths outside the two planes extrapolate.
    const float t = std::fabs(dz) > 1e-12f ? (viewport.z - n.z) / dz : 0.0f;
    const Vec3 eye = n + (f - n) * t;
    return Vec3(glm::inverse(view) * Vec4(eye, 1.0f));
}

Ray ViewportPointToRay(const Mat4& projection, const Mat4& view, const Vec2& viewport) {
    Vec3 n, f;
    NearFar(projection, viewport, n, f);
    const Mat4 toWorld = glm::inverse(view);
    Ray r;
    r.origin = Vec3(toWorld * Vec4(n, 1.0f));
    const Vec3 d = Vec3(toWorld * Vec4(f, 1.0f)) - r.origin;
    const float len = glm::length(d);
    r.direction = len > 1e-12f ? d / len : Vec3(0, 0, 1);
    return r;
}

}  // namespace eng::CameraMath
