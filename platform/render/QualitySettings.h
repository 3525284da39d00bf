#pragma once
// The graphics options the game's options menu stores, and named presets of
// them. The renderer applies anti-aliasing, anisotropic filtering, texture
// size reduction, v-sync, shadow resolution, shadow distance and shadow
// projection (stable fit keeps sun shadows from shimmering); the skin weights
// and shadow cascades are kept and read back only (nothing here draws skinned
// meshes, and the sun's shadow is a single cascade).
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

enum class AnisotropicFiltering { Disable = 0, Enable = 1, ForceEnable = 2 };
enum class SkinWeights { OneBone = 0, TwoBones = 1, FourBones = 2 };
enum class ShadowResolution { Low = 0, Medium = 1, High = 2, VeryHigh = 3 };
enum class ShadowProjection { CloseFit = 0, StableFit = 1 };

struct QualityLevel {
    std::string name;
    int antiAliasing = 0;  // samples: 0, 2, 4, 8
    AnisotropicFiltering anisotropicFiltering = AnisotropicFiltering::Enable;
    int masterTextureLimit = 0;  // 0 full, 1 half, 2 quarter, 3 eighth
    SkinWeights skinWeights = SkinWeights::TwoBones;
    int vSyncCount = 1;          // 0, 1, 2
    ShadowResolution shadowResolution = ShadowResolution::Medium;
    int shadowCascades = 0;      // 0, 2, 4 (stored as a count)
    ShadowProjection shadowProjection = ShadowProjection::StableFit;
    float shadowDistance = 20.0f;
    bool shadows = true;
};

class QualitySettings {
public:
    static const std::vector<std::string>& names();
    static int GetQualityLevel();
    // Applies the preset's values; an index out of range is ignored with a warning.
    static void SetQualityLevel(int index, bool applyExpensiveChanges = true);

    static int antiAliasing();
    static void SetAntiAliasing(int samples);  // rounded down to 0, 2, 4 or 8
    static AnisotropicFiltering anisotropicFiltering();
    static void SetAnisotropicFiltering(AnisotropicFiltering mode);
    static int masterTextureLimit();
    static void SetMasterTextureLimit(int limit);  // clamped to 0..3
    static SkinWeights skinWeights();
    static void SetSkinWeights(SkinWeights weights);
    static int vSyncCount();
    static void SetVSyncCount(int count);  // clamped to 0..2
    static ShadowResolution shadowResolution();
    static void SetShadowResolution(ShadowResolution resolution);
    static int shadowCascades();
    static void SetShadowCascades(int cascades);  // 0, 2 or 4
    static ShadowProjection shadowProjection();
    static void SetShadowProjection(ShadowProjection projection);
    static float shadowDistance();
    static void SetShadowDistance(float distance);  // not finite or negative: ignored
    static bool shadows();
    static void SetShadows(bool on);
    // The player's brightness, a gamma applied to the finished frame: 1 as
    // drawn, above 1 brighter shadows, below 1 darker; clamped to
    // kMinBrightness..kMaxBrightness. Not part of any preset.
    static constexpr float kMinBrightness = 0.5f;
    static constexpr float kMaxBrightness = 2.5f;
    static float brightness();
    static void SetBrightness(float gamma);  // not finite: ignored

    // Current values as one record, and the shadow map size they mean.
    static QualityLevel Current();
    static int ShadowAtlasSize();
    // Goes up on every change, so the renderer re-applies only then.
    static uint64_t version();
    // Back to the default level; for tests and a fresh start.
    static void Reset();
};

}  // namespace eng
