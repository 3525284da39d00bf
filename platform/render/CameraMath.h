#pragma once
// Projection helpers for our left-handed space (+Z forward, +Y up): the
// matrices the renderer uses and the conversions between world, viewport and
// screen points. Screen points are in pixels from the bottom-left corner,
// viewport points in 0..1; the z of a projected point is its distance in
// front of the camera.
#include "platform/core/Math.h"

namespace eng {

struct Ray {
    Vec3 origin{0.0f};
    Vec3 direction{0.0f, 0.0f, 1.0f};
    Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

namespace CameraMath {
// Field of view is vertical, in degrees. Bad values are clamped to something drawable.
Mat4 Perspective(float fovDegrees, float aspect, float nearClip, float farClip);
Mat4 Orthographic(float halfHeight, float aspect, float nearClip, float farClip);
// World to camera, from the camera's position and rotation (scale ignored).
Mat4 View(const Vec3& position, const Quat& rotation);

Vec3 WorldToViewportPoint(const Mat4& projection, const Mat4& view, const Vec3& world);
Vec3 ViewportToWorldPoint(const Mat4& projection, const Mat4& view, const Vec3& viewport);
// From the near plane through the viewport point.
Ray ViewportPointToRay(const Mat4& projection, const Mat4& view, const Vec2& viewport);
}  // namespace CameraMath

}  // namespace eng
