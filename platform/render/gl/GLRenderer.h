#pragma once
// The GL backend: draws a RenderFrame's cameras into an off-screen frame
// (forward lighting with fog and shadow-mapped spot lights, then each
// camera's image effects), lets overlays draw on top, and presents the frame
// to the window or reads it back for a screenshot.
//
// Needs a current GL context; all storage is kept between frames, so a
// steady frame allocates nothing.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/render/EffectShaders.h"
#include "platform/render/RenderFrame.h"
#include "platform/render/gl/GLTexture.h"
#include "platform/render/gl/RenderTarget.h"
#include "platform/render/gl/ShaderProgram.h"

namespace eng::gl {

struct RenderOptions {
    int msaaSamples = 0;          // 0, 2, 4 or 8
    int shadowAtlasSize = 2048;   // four tiles of half this size
    float shadowDistance = 40.0f; // spots farther than this (plus range) cast none; sun shadows reach this far
    bool stableShadowFit = true;  // sun shadows snap to whole texels so they do not shimmer as the eye moves
    bool shadows = true;
    float gamma = 1.0f;           // the finished frame goes through pow(c, 1 / gamma); 1 leaves it alone
    TextureSampling sampling;
};

struct RenderStats {
    int drawCalls = 0;
    int triangles = 0;
    int shadowCasters = 0;
    int shadowedLights = 0;
    // Shadow tiles drawn this frame, and those kept because nothing in the light's view moved.
    int shadowTilesDrawn = 0;
    int shadowTilesReused = 0;
};

class GLRenderer {
public:
    // Null, with a console error, when the shaders do not build.
    static std::unique_ptr<GLRenderer> Create();
    ~GLRenderer();

    void SetOptions(const RenderOptions& options);
    const RenderOptions& options() const { return options_; }

    // Draws every camera of the frame into the off-screen frame of the given
    // size (which follows the window). Sets each item's `visible`.
    void Render(RenderFrame& frame, int width, int height);
    // Binds the frame for overlays (the UI) with a full-size viewport.
    void BindForOverlay();
    // Runs the brightness step over the finished frame (cameras and
    // overlays), once, before it is shown or read.
    void FinishFrame();
    // Copies the frame to the window's framebuffer, scaled to its size.
    void Present(int windowWidth, int windowHeight);
    // The frame's pixels, RGBA, top row first.
    bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height);

    const RenderStats& stats() const { return stats_; }
    // Waits until the GPU has finished the frame (for timing).
    void Finish() const;

private:
    GLRenderer() = default;
    bool Init();
    bool EnsureTargets(int width, int height);
    void RenderShadows(RenderFrame& frame);
    void RenderCamera(RenderFrame& frame, const CameraData& cam);
    void DrawSky(const RenderFrame& frame, const CameraData& cam);
    void SelectLights(const RenderFrame& frame, const CameraData& cam);
    bool UseLit(int lightCount);
    // Switches to the program for `count` lights and gives it this camera's
    // uniforms if it has not had them yet.
    bool UseLitForCamera(int count);
    // Picks the lights that reach the box and uploads them when they differ
    // from the last item's.
    bool BindLightsFor(const Bounds& worldBox);
    void DrawItems(RenderFrame& frame, const CameraData& cam, bool transparent);
    void ApplyEffects(const RenderFrame& frame, const CameraData& cam);
    void RunEffect(const ImageEffectData& e, unsigned sourceTexture, unsigned destFbo);
    void Blur(const ImageEffectData& e, unsigned sourceTexture, unsigned destFbo);
    // The camera's part of the frame, for effects: pixels and 0..1.
    struct PixelRect {
        int x, y, w, h;
    };
    PixelRect CameraPixels(const CameraData& cam) const;
    void SetRect(const ShaderProgram& p, int location, const Vec4& rect) const;
    void FullScreen(const ShaderProgram& p) const;
    unsigned AccumulationFbo() const;
    void Resolve();
    unsigned BindTexture(int unit, const Texture* t, unsigned fallback);

    RenderOptions options_;
    RenderStats stats_;

    static constexpr int kMaxLights = 8;
    // One lit program per light count, built the first time it is needed.
    ShaderProgram lit_[kMaxLights + 1];
    ShaderProgram depth_, sky_, copy_, blur_, gamma_;
    struct LitLocations {
        int model, viewProj, normalMatrix, mainST, mainTex, shadowAtlas, color, emission, ambient, cameraPos, lit,
            receiveShadows, lightPos, lightDir, lightColor, lightSpot, shadowMatrix, shadowRect, shadowTexel, fog,
            fogColor;
    };
    LitLocations litLocations_[kMaxLights + 1]{};
    const LitLocations* L_ = nullptr;

    // This camera's candidate lights, most important first, packed for upload.
    static constexpr int kMaxCandidates = 32;
    int candidateCount_ = 0;
    Vec4 candPos_[kMaxCandidates], candDir_[kMaxCandidates], candColor_[kMaxCandidates], candSpot_[kMaxCandidates];
    uint64_t cameraStamp_ = 0;
    uint64_t litStamp_[kMaxLights + 1]{};
    const CameraData* camera_ = nullptr;
    const RenderFrame* frameData_ = nullptr;
    int boundLightCount_ = -1;
    uint32_t boundLightSet_ = 0;
    int receiveState_ = -1;
    int depthMVP_ = -1;
    struct EffectLocations {
        int skyInvViewProj, skyTop, skyHorizon, skyGround;
        int blurStep;
        int rectSky, rectCopy, rectBlur;
    } E_{};
    // The registered effect shaders, by id, built the first time each is drawn.
    struct EffectProgram {
        ShaderProgram program;
        int rect = -1, texel = -1;
        std::vector<int> properties;  // uniform locations, in the shader's order of properties
    };
    const EffectProgram* UseEffect(int id, const EffectShader& shader);
    unsigned FallbackTexture(EffectFallback f) const;
    std::vector<std::unique_ptr<EffectProgram>> effects_;
    PixelRect effectPixels_{0, 0, 1, 1};
    Vec4 effectRect_{0.0f, 0.0f, 1.0f, 1.0f};

    unsigned emptyVao_ = 0;
    unsigned whiteTex_ = 0, clearTex_ = 0, flatBumpTex_ = 0;
    unsigned shadowFbo_ = 0, shadowTex_ = 0;
    int shadowSize_ = 0;

    RenderTarget scene_[2];
    RenderTarget msaa_;
    RenderTarget half_[2];
    unsigned depthRb_ = 0, msaaDepthRb_ = 0;
    int current_ = 0;
    int width_ = 0, height_ = 0, samples_ = 0;
    bool resolved_ = true;
    uint64_t generation_ = 0;

    struct ShadowSlot {
        int light;
        Mat4 matrix;  // world to atlas 0..1
        Mat4 viewProj;
    };
    std::vector<ShadowSlot> shadowSlots_;
    static constexpr int kShadowTiles = 4;
    uint64_t tileSignature_[kShadowTiles]{};  // per atlas tile; 0: must be drawn
    std::vector<uint32_t> casters_;
    std::vector<int> lightOrder_;
    std::vector<std::pair<uint64_t, uint32_t>> sortKeys_;
    std::vector<std::pair<float, uint32_t>> blendKeys_;
    const Material* boundMaterial_ = nullptr;
};

}  // namespace eng::gl
