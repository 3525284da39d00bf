/*
 * Registers each enabled camera with the world's renderer and converts points between world,
 * viewport and screen. The matrices are built afresh from the fields, the transform and the screen
 * size on every call, so nothing is cached and a changed field counts at once. Screen conversions
 * go through viewport space, where rect places the camera's part of the screen; CameraMath does
 * the projection itself.
 */
#include "platform/render/Camera.h"

#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"

namespace eng {

Camera* Camera::main() {
    World* w = World::CurrentOrNull();
    if (!w) return nullptr;
    Renderer* r = w->FindSystem<Renderer>();
    return r ? r->mainCamera() : nullptr;
}

void Camera::OnEnable() { world().System<Renderer>().Add(this); }
void Camera::OnDisable() {
    // The lookup can give null, and then there is nothing to remove.
    if (Renderer* r = world().FindSystem<Renderer>()) r->Remove(this);
}

// At least one pixel, so that aspect never divides by zero even when rect has no width or height.
int Camera::pixelWidth() const { return std::max(1, static_cast<int>(Screen::width() * Mathf::Clamp01(rect.z))); }
int Camera::pixelHeight() const { return std::max(1, static_cast<int>(Screen::height() * Mathf::Clamp01(rect.w))); }
float Camera::aspect() const { return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight()); }

Mat4 Camera::projectionMatrix() const {
    if (orthographic) return CameraMath::Orthographic(orthographicSize, aspect(), nearClipPlane, farClipPlane);
    return CameraMath::Perspective(fieldOfView, aspect(), nearClipPlane, farClipPlane);
}

Mat4 Camera::worldToCameraMatrix() const {
    return CameraMath::View(transform().position(), transform().rotation());
}

Vec3 Camera::WorldToViewportPoint(const Vec3& world) const {
    return CameraMath::WorldToViewportPoint(projectionMatrix(), worldToCameraMatrix(), world);
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const {
    const Vec3 v = WorldToViewportPoint(world);
    // With rect x 0.5 and width 0.5 on a screen 1920 pixels wide, viewport x 0.5 lands at (0.5 +
    // 0.25) * 1920 = 1440.
    return {(rect.x + v.x * rect.z) * Screen::width(), (rect.y + v.y * rect.w) * Screen::height(), v.z};
}

Vec3 Camera::ViewportToWorldPoint(const Vec3& viewport) const {
    return CameraMath::ViewportToWorldPoint(projectionMatrix(), worldToCameraMatrix(), viewport);
}

namespace {
Vec3 ScreenToViewport(const Camera& c, const Vec3& s) {
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    // A width or height of zero or less counts as 1 to keep the division below defined. Undoes
    // WorldToScreenPoint: pixel 1440 of 1920 gives (0.75 - 0.5) / 0.5 = 0.5.
    const float rw = c.rect.z > 0.0f ? c.rect.z : 1.0f, rh = c.rect.w > 0.0f ? c.rect.w : 1.0f;
    return {(s.x / w - c.rect.x) / rw, (s.y / h - c.rect.y) / rh, s.z};
}
}  // namespace

Vec3 Camera::ScreenToWorldPoint(const Vec3& screen) const { return ViewportToWorldPoint(ScreenToViewport(*this, screen)); }

Ray Camera::ViewportPointToRay(const Vec3& viewport) const {
    return CameraMath::ViewportPointToRay(projectionMatrix(), worldToCameraMatrix(), Vec2(viewport));
}

Ray Camera::ScreenPointToRay(const Vec3& screen) const { return ViewportPointToRay(ScreenToViewport(*this, screen)); }

void Camera::Describe(CameraData& c) const {
    c.view = worldToCameraMatrix();
    c.projection = projectionMatrix();
    c.position = transform().position();
    c.depth = depth;
    c.rect = rect;
    // A NaN or infinite entry falls back to the full screen's value: 0 for x and y, 1 for width
    // and height.
    for (int i = 0; i < 4; ++i)
        if (!std::isfinite(c.rect[i])) c.rect[i] = i < 2 ? 0.0f : 1.0f;
    c.clear = clearFlags;
    c.background = backgroundColor;
    c.cullingMask = cullingMask.value;
    c.farClip = farClipPlane;
    c.firstEffect = 0;
    c.effectCount = 0;
}

REGISTER_COMPONENT(Camera, t) {
    t.Field("fieldOfView", &Camera::fieldOfView);
    t.Field("nearClipPlane", &Camera::nearClipPlane);
    t.Field("farClipPlane", &Camera::farClipPlane);
    t.Field("depth", &Camera::depth);
    t.Field("cullingMask", &Camera::cullingMask);
    t.Field("clearFlags", &Camera::clearFlags);
    t.Field("backgroundColor", &Camera::backgroundColor);
    t.Field("rect", &Camera::rect);
    t.Field("orthographic", &Camera::orthographic);
    t.Field("orthographicSize", &Camera::orthographicSize);
}

}  // namespace eng
