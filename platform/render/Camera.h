#pragma once
// A view into the world. Cameras draw in order of depth; each clears as its
// clear mode says, draws the layers in its culling mask, then runs the image
// effects on its object in component order.
#include "platform/core/Component.h"
#include "platform/core/FieldCodec.h"
#include "platform/core/Layers.h"
#include "platform/render/CameraMath.h"
#include "platform/render/RenderFrame.h"

namespace eng {

ENUM_NAMES(CameraClear, {"Skybox", CameraClear::Skybox}, {"SolidColor", CameraClear::SolidColor},
           {"Color", CameraClear::SolidColor}, {"Depth", CameraClear::Depth}, {"DepthOnly", CameraClear::Depth},
           {"Nothing", CameraClear::Nothing})

class Camera : public Component {
public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    float depth = 0.0f;
    LayerMask cullingMask = LayerMask::Everything();
    CameraClear clearFlags = CameraClear::Skybox;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    Vec4 rect{0.0f, 0.0f, 1.0f, 1.0f};  // normalised x, y (from bottom left), width, height
    bool orthographic = false;
    float orthographicSize = 5.0f;

    // The first enabled camera tagged "MainCamera" in the current world, or null.
    static Camera* main();

    void OnEnable() override;
    void OnDisable() override;

    // Size of this camera's part of the screen.
    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;
    Mat4 projectionMatrix() const;
    Mat4 worldToCameraMatrix() const;

    // Viewport points are 0..1 from the bottom left; screen points in pixels
    // from the bottom left; z is the distance in front of the camera.
    Vec3 WorldToViewportPoint(const Vec3& world) const;
    Vec3 WorldToScreenPoint(const Vec3& world) const;
    Vec3 ViewportToWorldPoint(const Vec3& viewport) const;
    Vec3 ScreenToWorldPoint(const Vec3& screen) const;
    Ray ViewportPointToRay(const Vec3& viewport) const;
    Ray ScreenPointToRay(const Vec3& screen) const;

    // Fills the renderer's description of this camera (not its effects).
    void Describe(CameraData& out) const;
};

}  // namespace eng
