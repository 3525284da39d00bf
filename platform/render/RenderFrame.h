#pragma once
// Everything the GL backend needs to draw one frame, as plain data: the
// scene components fill it each frame (reusing its storage), tests and the
// benchmark fill it by hand.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace eng {

enum class LightType { Spot, Directional, Point };
enum class CameraClear { Skybox, SolidColor, Depth, Nothing };
enum class FogMode { Linear, Exponential, ExponentialSquared };

struct FogSettings {
    bool enabled = false;
    FogMode mode = FogMode::ExponentialSquared;
    Color color{0.5f, 0.5f, 0.5f, 1.0f};
    float density = 0.01f;
    float start = 0.0f;
    float end = 300.0f;
};

struct EnvironmentData {
    Color ambient{0.2f, 0.2f, 0.2f, 1.0f};
    float ambientIntensity = 1.0f;
    FogSettings fog;
    // The skybox clear has no sky texture: a gradient from ground to sky.
    Color skyTop{0.30f, 0.36f, 0.45f, 1.0f};
    Color skyHorizon{0.15f, 0.16f, 0.18f, 1.0f};
};

struct LightData {
    LightType type = LightType::Point;
    Vec3 position{0.0f};
    Vec3 direction{0.0f, 0.0f, 1.0f};  // where the light shines (spot, directional)
    Color color = Color::White();
    float intensity = 1.0f;
    float range = 10.0f;
    float spotAngle = 30.0f;  // full cone angle in degrees
    bool shadows = false;
    float shadowStrength = 1.0f;
    float shadowBias = 0.05f;
    uint32_t cullingMask = 0xffffffffu;
};

struct DrawItem {
    const Mesh* mesh = nullptr;
    const Material* material = nullptr;
    Mat4 model{1.0f};
    uint32_t layerBit = 1u;  // 1 << layer
    bool castShadows = true;
    bool receiveShadows = true;
    // The world box, when the caller has it already (else it is made from the mesh's).
    Bounds bounds;
    bool hasBounds = false;
    // Set by the renderer: the item passed some camera's mask and frustum.
    bool visible = false;
};

enum class ImageEffectKind { Blur, Shader };

struct ImageEffectData {
    ImageEffectKind kind = ImageEffectKind::Blur;
    // Blur
    int iterations = 3;
    float blurSpread = 0.6f;
    // Shader: a registered effect shader (EffectShaders id; one that is no
    // shader copies the picture unchanged), drawn with the properties of
    // `material`; properties it lacks, or all without one, take their defaults.
    int shader = -1;
    const Material* material = nullptr;
};

struct CameraData {
    Mat4 view{1.0f};        // world to camera
    Mat4 projection{1.0f};  // camera to clip
    Vec3 position{0.0f};
    float depth = 0.0f;
    // Normalised viewport rectangle: x, y from the bottom left, width, height.
    Vec4 rect{0.0f, 0.0f, 1.0f, 1.0f};
    CameraClear clear = CameraClear::Skybox;
    Color background{0.19f, 0.30f, 0.47f, 1.0f};
    uint32_t cullingMask = 0xffffffffu;
    float farClip = 1000.0f;
    // This camera's image effects: RenderFrame::effects[firstEffect, +effectCount).
    uint32_t firstEffect = 0;
    uint32_t effectCount = 0;
    // When the frame is culled: the items it may see are
    // RenderFrame::visibleItems[firstVisible, +visibleCount).
    uint32_t firstVisible = 0;
    uint32_t visibleCount = 0;
};

struct RenderFrame {
    EnvironmentData environment;
    std::vector<LightData> lights;
    std::vector<DrawItem> items;
    std::vector<CameraData> cameras;  // drawn in order of depth
    std::vector<ImageEffectData> effects;
    // Culled already (by the scene's renderer): each camera names the items
    // that passed its mask and view volume, and the backend draws only those.
    // Otherwise the backend tests every item itself.
    bool culled = false;
    std::vector<uint32_t> visibleItems;

    // Keeps the storage for the next frame.
    void Clear() {
        lights.clear();
        items.clear();
        cameras.clear();
        effects.clear();
        visibleItems.clear();
        culled = false;
    }
    // Appends an effect to the last camera added.
    void AddEffect(const ImageEffectData& e) {
        if (cameras.empty()) return;
        CameraData& c = cameras.back();
        if (c.effectCount == 0) c.firstEffect = static_cast<uint32_t>(effects.size());
        effects.push_back(e);
        ++c.effectCount;
    }
};

}  // namespace eng
