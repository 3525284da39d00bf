/*
 * Draws a frame of meshes, lights and cameras into off-screen targets with OpenGL, then copies the
 * result to the window or to memory. Render sizes the targets, draws shadow tiles into one atlas
 * and then runs the cameras in depth order; each picks its lights, draws opaque and then blended
 * items, and applies its image effects. The picture builds up in msaa_ when multisampling is on,
 * else in scene_[current_]; resolved_ tells whether scene_ is up to date. Overlays come after
 * Render and before FinishFrame, whose gamma pass works on the resolved picture; Present or
 * ReadPixels comes last. GL state and the bound-state members carry over between methods, so the
 * order of calls matters.
 */
#include "platform/render/gl/GLRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstring>

#include "platform/core/Log.h"
#include "platform/render/CameraMath.h"
#include "platform/render/EffectShaders.h"
#include "platform/render/Frustum.h"
#include "platform/render/gl/GLContextState.h"
#include "platform/render/gl/GLMesh.h"
#include "platform/render/gl/ShaderSources.h"

namespace eng::gl {
namespace {

// Sizes the shadow uniform arrays and caps how many lights get a tile. The atlas is split two by
// two, so a higher number needs a new layout in both RenderShadows and UseLitForCamera.
constexpr int kMaxShadows = 4;
static_assert(kMaxShadows <= 4, "the atlas has four tiles");

// Makes a texture of one texel, to be bound where no image is available. The filters are set
// because GL's default minifying filter expects mipmaps, and without them the texture would be
// incomplete and not sample its colour. The new texture stays bound on the active unit.
unsigned MakeSolidTexture(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    GLuint t = 0;
    const uint8_t px[4] = {r, g, b, a};
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    return t;
}

Vec3 Rgb(const Color& c, float k = 1.0f) { return {c.r * k, c.g * k, c.b * k}; }

// Tile signatures: a running mix of what a shadow tile was drawn from.
constexpr uint64_t kSignatureSeed = 0x84222325cbf29ce4ull;
// Each value is folded into the running hash, so the result depends on the order as well as the
// content. The shift brings high bits down to where the next multiply can spread them again.
uint64_t Mix(uint64_t h, uint64_t v) {
    h = (h ^ v) * 0x9e3779b97f4a7c15ull;
    return h ^ (h >> 31);
}
// Hashes the exact bits of the sixteen floats, two per word. The smallest change in a matrix gives
// different input, which at worst redraws a tile without need.
uint64_t Mix(uint64_t h, const Mat4& m) {
    uint64_t words[8];
    std::memcpy(words, glm::value_ptr(m), sizeof words);
    for (uint64_t w : words) h = Mix(h, w);
    return h;
}

// An item's own bounds are taken as they are, so they must already be in world space; otherwise
// the mesh's local box is carried there by the model matrix.
Bounds WorldBox(const DrawItem& item) {
    return item.hasBounds ? item.bounds : item.mesh->bounds().Transformed(item.model);
}

// Lights that matter most come first: directional ones, then by brightness
// over distance from the camera.
float LightImportance(const LightData& l, const Vec3& eye) {
    // Far above what ordinary lamps score, so directional lights are picked first whatever their
    // intensity.
    if (l.type == LightType::Directional) return 1e30f;
    const float d = glm::length(l.position - eye);
    // A negative score makes SelectLights drop the light. With a range of 10 the cut-off is 10 *
    // 1.5 + 50 = 65 units from the camera.
    if (d > l.range * 1.5f + 50.0f) return -1.0f;
    return l.intensity * std::max(l.range, 0.01f) / (1.0f + d);
}

}  // namespace

// Needs a current GL context. When a built-in shader does not build, the half-made renderer is
// destroyed and the caller gets null.
std::unique_ptr<GLRenderer> GLRenderer::Create() {
    std::unique_ptr<GLRenderer> r(new GLRenderer());
    if (!r->Init()) return nullptr;
    return r;
}

// Keeps one lit program per light count and builds it the first time that count is needed. On
// success the program is in use and L_ points at its locations; on failure L_ still points at the
// earlier program's.
bool GLRenderer::UseLit(int count) {
    count = std::clamp(count, 0, kMaxLights);
    ShaderProgram& p = lit_[count];
    if (!p.valid()) {
        // GLSL has no arrays of length zero, so the array size is kept apart from the count: with
        // no lights, LIGHT_COUNT is 0 and LIGHT_ARRAY is 1.
        const std::string defines = "#define LIGHT_COUNT " + std::to_string(count) + "\n#define LIGHT_ARRAY " +
                                    std::to_string(std::max(count, 1)) + "\n";
        if (!p.Build("Lit" + std::to_string(count), ShaderSources::kLitVertex, ShaderSources::kLitFragment, defines))
            return false;
        // Filled by position, so this list must stay in the order in which the struct declares its
        // members.
        litLocations_[count] = {p.Location("uModel"),      p.Location("uViewProj"),     p.Location("uNormalMatrix"),
                                p.Location("uMainST"),     p.Location("uMainTex"),      p.Location("uShadowAtlas"),
                                p.Location("uColor"),      p.Location("uEmission"),     p.Location("uAmbient"),
                                p.Location("uCameraPos"),  p.Location("uLit"),          p.Location("uReceiveShadows"),
                                p.Location("uLightPos"),   p.Location("uLightDir"),     p.Location("uLightColor"),
                                p.Location("uLightSpot"),  p.Location("uShadowMatrix"), p.Location("uShadowRect"),
                                p.Location("uShadowTexel"), p.Location("uFog"),         p.Location("uFogColor")};
        // Sampler units are stored in the program, so setting them once after the build is enough:
        // unit 0 for the main texture, unit 1 for the shadow atlas that RenderCamera binds.
        p.Use();
        glUniform1i(litLocations_[count].mainTex, 0);
        glUniform1i(litLocations_[count].shadowAtlas, 1);
    }
    p.Use();
    L_ = &litLocations_[count];
    return true;
}

// Builds the fixed programs and the small textures. Light counts other than one wait until
// BindLightsFor asks for them.
bool GLRenderer::Init() {
    using namespace ShaderSources;
    // Remembers which context the GL names below belong to; the destructor checks it before
    // deleting them.
    generation_ = GLContextState::Generation();
    bool ok = UseLit(1);
    // The build stands before "&& ok" so that it still runs after an earlier failure, and one
    // start reports all the broken shaders.
    ok = depth_.Build("ShadowDepth", kDepthVertex, kDepthFragment) && ok;
    ok = sky_.Build("Sky", kFullScreenVertex, kSkyFragment) && ok;
    ok = copy_.Build("Copy", kFullScreenVertex, kCopyFragment) && ok;
    ok = blur_.Build("Blur", kFullScreenVertex, kBlurFragment) && ok;
    ok = gamma_.Build("Gamma", kFullScreenVertex, kGammaFragment) && ok;
    if (!ok) return false;

    depthMVP_ = depth_.Location("uMVP");
    E_ = {sky_.Location("uInvViewProj"), sky_.Location("uSkyTop"), sky_.Location("uSkyHorizon"),
          sky_.Location("uGround"),      blur_.Location("uStep"),  sky_.Location("uRect"),
          copy_.Location("uRect"),       blur_.Location("uRect")};
    // Full-screen programs start with a rectangle covering the whole frame. Code that narrows the
    // copy program's rectangle must put it back, because Blur's first pass counts on it.
    for (auto [program, location] : {std::pair{&sky_, E_.rectSky}, {&copy_, E_.rectCopy}, {&blur_, E_.rectBlur}})
        SetRect(*program, location, Vec4(0, 0, 1, 1));
    SetRect(gamma_, gamma_.Location("uRect"), Vec4(0, 0, 1, 1));
    for (const ShaderProgram* fx : {&copy_, &blur_, &gamma_}) {
        fx->Use();
        glUniform1i(fx->Location("uSource"), 0);
    }

    // Core-profile GL refuses to draw without a vertex array object, even when no attributes are
    // read, so FullScreen binds this empty one.
    glGenVertexArrays(1, &emptyVao_);
    whiteTex_ = MakeSolidTexture(255, 255, 255, 255);
    clearTex_ = MakeSolidTexture(0, 0, 0, 0);
    // Read as a normal map, this colour is a normal pointing straight out of the surface, since
    // 128 maps to about 0 and 255 to 1.
    flatBumpTex_ = MakeSolidTexture(128, 128, 255, 255);
    shadowSlots_.reserve(kMaxShadows);
    lightOrder_.reserve(64);
    return true;
}

// GL names mean something only in the context that made them. Once that context is gone they are
// left alone, as deleting them could hit objects of a newer one.
GLRenderer::~GLRenderer() {
    if (!GLContextState::Alive(generation_)) return;
    if (emptyVao_) glDeleteVertexArrays(1, &emptyVao_);
    // glDeleteTextures ignores zeros, so a shadow atlas that was not created needs no test of its
    // own.
    const GLuint textures[] = {whiteTex_, clearTex_, flatBumpTex_, shadowTex_};
    glDeleteTextures(4, textures);
    if (shadowFbo_) glDeleteFramebuffers(1, &shadowFbo_);
    if (depthRb_) glDeleteRenderbuffers(1, &depthRb_);
    if (msaaDepthRb_) glDeleteRenderbuffers(1, &msaaDepthRb_);
}

// Stores a cleaned copy without touching the GPU. New sizes take effect at the next Render, when
// EnsureTargets and RenderShadows compare them with what they hold.
void GLRenderer::SetOptions(const RenderOptions& o) {
    options_ = o;
    int s = o.msaaSamples;
    // Rounds down to a supported step: 6 becomes 4, 3 becomes 2, and 1 or less turns multisampling
    // off.
    options_.msaaSamples = s >= 8 ? 8 : s >= 4 ? 4 : s >= 2 ? 2 : 0;
    options_.shadowAtlasSize = std::clamp(o.shadowAtlasSize, 256, 8192);
    // A distance that is negative or not a number would spoil the comparisons and the box size in
    // RenderShadows, so it becomes zero.
    if (!std::isfinite(options_.shadowDistance) || options_.shadowDistance < 0.0f) options_.shadowDistance = 0.0f;
}

// Makes the frame's targets match the wanted size and sample count, and returns at once when they
// already do. Rebuilding throws away the old picture.
bool GLRenderer::EnsureTargets(int width, int height) {
    width = std::clamp(width, 1, 16384);
    height = std::clamp(height, 1, 16384);
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    const int samples = std::min(options_.msaaSamples, static_cast<int>(maxSamples));
    if (width == width_ && height == height_ && samples == samples_ && scene_[0].fbo()) return true;
    if (depthRb_) glDeleteRenderbuffers(1, &depthRb_);
    if (msaaDepthRb_) glDeleteRenderbuffers(1, &msaaDepthRb_);
    depthRb_ = msaaDepthRb_ = 0;
    depthRb_ = RenderTarget::MakeDepthBuffer(width, height, 0);
    // The two colour targets share one depth buffer. They take turns as source and destination of
    // full-screen passes, which run with the depth test off.
    bool ok = scene_[0].Create(width, height, 0, depthRb_) && scene_[1].Create(width, height, 0, depthRb_);
    // Half-size targets for Blur. The floor of 1 keeps a frame one pixel wide or high from asking
    // for an empty target.
    const int hw = std::max(1, width / 2), hh = std::max(1, height / 2);
    ok = ok && half_[0].Create(hw, hh, 0, 0) && half_[1].Create(hw, hh, 0, 0);
    msaa_.Release();
    if (ok && samples > 1) {
        msaaDepthRb_ = RenderTarget::MakeDepthBuffer(width, height, samples);
        if (!msaa_.Create(width, height, samples, msaaDepthRb_)) {
            Log::Warning("Renderer: no multisampled frame; drawing without anti-aliasing");
        }
    }
    width_ = width;
    height_ = height;
    // Records what was obtained, not what was asked for. Without a multisampled target this is 0,
    // and the tests for samples_ > 1 elsewhere fall back to drawing straight into scene_.
    samples_ = msaa_.fbo() ? samples : 0;
    current_ = 0;
    return ok;
}

// The target that cameras and overlays draw into. Fetch it anew after an effect or gamma pass,
// because current_ may have flipped.
unsigned GLRenderer::AccumulationFbo() const { return samples_ > 1 ? msaa_.fbo() : scene_[current_].fbo(); }

// Averages the multisampled colour into scene_[current_], where shaders and copies can read it. It
// does nothing when scene_ is already up to date, so drawing into msaa_ must clear resolved_, and
// a finished effect in scene_ is not overwritten.
void GLRenderer::Resolve() {
    if (samples_ > 1 && !resolved_) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, msaa_.fbo());
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, scene_[current_].fbo());
        glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    resolved_ = true;
}

unsigned GLRenderer::BindTexture(int unit, const Texture* t, unsigned fallback) {
    // Uploads bind the texture on the active unit, so pick the unit first.
    glActiveTexture(GL_TEXTURE0 + unit);
    unsigned id = fallback;
    if (t) {
        // A texture that cannot be prepared is treated like a missing one and shows the fallback.
        if (GLTexture* g = GLTexture::Prepare(*t, options_.sampling)) id = g->id();
    }
    glBindTexture(GL_TEXTURE_2D, id);
    return id;
}

// Draws the whole frame but leaves gamma and presenting to the caller. Visibility is cleared
// before anything can fail, so no item keeps a mark from an earlier frame.
void GLRenderer::Render(RenderFrame& frame, int width, int height) {
    stats_ = {};
    for (auto& item : frame.items) item.visible = false;
    if (!EnsureTargets(width, height)) return;

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);
    RenderShadows(frame);

    // A fresh frame starts black; cameras that clear nothing draw over it.
    current_ = 0;
    glBindFramebuffer(GL_FRAMEBUFFER, AccumulationFbo());
    glViewport(0, 0, width_, height_);
    // glClear obeys the depth mask, so depth writes must be on or the old depth values would stay.
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    resolved_ = samples_ <= 1;

    // Cameras by depth; equal depths keep the order they were given in.
    sortKeys_.clear();
    for (uint32_t i = 0; i < frame.cameras.size(); ++i) {
        const float d = frame.cameras[i].depth;
        int32_t bits = 0;
        std::memcpy(&bits, &d, sizeof bits);
        // Turns the float's bits into an integer that sorts the same way. Negative numbers have
        // all bits flipped, others get the top bit set: -1 gives 0x407FFFFF, 0 gives 0x80000000
        // and 1 gives 0xBF800000. The camera's index in the low half breaks ties.
        const uint32_t ordered = bits < 0 ? ~static_cast<uint32_t>(bits) : static_cast<uint32_t>(bits) | 0x80000000u;
        sortKeys_.push_back({(static_cast<uint64_t>(ordered) << 32) | i, i});
    }
    std::sort(sortKeys_.begin(), sortKeys_.end());
    // The key list is reused by the item sort, so walk a copy of the order.
    uint32_t order[64];
    // The order array is fixed in size, so cameras after the 64th in depth order are not drawn.
    const size_t cameraCount = std::min<size_t>(sortKeys_.size(), 64);
    for (size_t i = 0; i < cameraCount; ++i) order[i] = sortKeys_[i].second;
    for (size_t i = 0; i < cameraCount; ++i) RenderCamera(frame, frame.cameras[order[i]]);

    glBindVertexArray(0);
}

// Runs in two steps: first it chooses up to four lights and their matrices, then it draws the
// casters of each into its atlas tile. Lights are taken in list order, not by importance, and
// distances are measured from the first camera in the list.
void GLRenderer::RenderShadows(RenderFrame& frame) {
    shadowSlots_.clear();
    if (!options_.shadows || frame.cameras.empty()) return;
    const Vec3 eye = frame.cameras.front().position;
    // Moves clip coordinates from -1..1 to the 0..1 used for texture coordinates and stored depth:
    // -1 * 0.5 + 0.5 = 0 and 1 * 0.5 + 0.5 = 1.
    const Mat4 bias = glm::translate(Mat4(1.0f), Vec3(0.5f)) * glm::scale(Mat4(1.0f), Vec3(0.5f));
    const int tileSize = std::max(1, options_.shadowAtlasSize / 2);
    for (int i = 0; i < static_cast<int>(frame.lights.size()) && shadowSlots_.size() < kMaxShadows; ++i) {
        const LightData& l = frame.lights[i];
        if (!l.shadows) continue;
        const Vec3 dir = glm::length(l.direction) > 1e-6f ? glm::normalize(l.direction) : Vec3(0, 0, 1);
        // Looking almost straight up or down, the usual up vector is nearly parallel to the view
        // and gives no stable rotation, so Z takes its place.
        const Quat look = Rotation::LookRotation(dir, std::fabs(dir.y) > 0.99f ? Vec3(0, 0, 1) : Vec3(0, 1, 0));
        Mat4 vp;
        if (l.type == LightType::Spot) {
            // Skips a spot light when even the near edge of its reach is beyond the shadow
            // distance. A lamp 60 away with range 10 comes no closer than 50, so a distance of 40
            // leaves it out.
            if (l.range <= 0.0f || glm::length(l.position - eye) - l.range > options_.shadowDistance) continue;
            // Grows with the range to save depth precision: range 20 gives 0.1, and range 10 or
            // less gives the floor of 0.05.
            const float nearClip = std::max(0.05f, l.range * 0.005f);
            vp = CameraMath::Perspective(std::clamp(l.spotAngle, 1.0f, 170.0f), 1.0f, nearClip, l.range) *
                 CameraMath::View(l.position, look);
        } else if (l.type == LightType::Directional) {
            // A box around the eye, as deep as the shadow distance, seen from the sun.
            const float half = std::max(options_.shadowDistance, 1.0f) * 0.5f;
            // Stands far back so that casters between the sun and the eye are caught. With a
            // shadow distance of 50, half is 25: the view starts 100 units behind the eye and
            // reaches 200 deep, on a square 50 wide.
            Mat4 view = CameraMath::View(eye - dir * (half * 4.0f), look);
            if (options_.stableShadowFit) {
                // Move the box in whole shadow texels only.
                const float texel = 2.0f * half / static_cast<float>(tileSize);
                Vec4 origin = view * Vec4(0, 0, 0, 1);
                // Rounds the world origin's place in light space down to a whole texel and shifts
                // the view by the difference. A box 50 wide on a tile of 1024 has texels of about
                // 0.049 units. Without this, shadow edges would shimmer as the camera moves.
                const Vec2 snapped = glm::floor(Vec2(origin) / texel) * texel;
                view = glm::translate(Mat4(1.0f), Vec3(snapped - Vec2(origin), 0.0f)) * view;
            }
            vp = CameraMath::Orthographic(half, 1.0f, 0.0f, half * 8.0f) * view;
        } else {
            continue;  // point lights light without shadows
        }
        // The position in this list is also the tile number and the slot number that SelectLights
        // hands to the shader.
        shadowSlots_.push_back({i, bias * vp, vp});
    }
    stats_.shadowedLights = static_cast<int>(shadowSlots_.size());
    if (shadowSlots_.empty()) return;

    const int size = options_.shadowAtlasSize;
    // The texture's storage is made again only when the atlas size changes; otherwise the tiles
    // stay from frame to frame, which is what makes reuse possible.
    if (shadowSize_ != size || !shadowTex_) {
        if (!shadowTex_) glGenTextures(1, &shadowTex_);
        glBindTexture(GL_TEXTURE_2D, shadowTex_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
                     nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // Makes the sampler return the result of comparing a reference depth with the stored one,
        // not the depth itself.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        if (!shadowFbo_) glGenFramebuffers(1, &shadowFbo_);
        glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTex_, 0);
        const GLenum none = GL_NONE;
        // This framebuffer has depth only. Without saying that no colour is drawn or read, some GL
        // versions treat it as incomplete.
        glDrawBuffers(1, &none);
        glReadBuffer(GL_NONE);
        shadowSize_ = size;
        for (uint64_t& t : tileSignature_) t = 0;  // a new atlas holds nothing yet
    }
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glDepthMask(GL_TRUE);
    // glClear ignores the viewport but obeys the scissor box, so this is what keeps the clearing
    // of one tile from wiping the other three.
    glEnable(GL_SCISSOR_TEST);
    // Thin single-sided walls must still block light: draw both faces.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depths slightly away from the light, more on steep slopes, so that lit
    // surfaces do not shadow themselves in stripes.
    glPolygonOffset(1.5f, 3.0f);
    depth_.Use();
    for (size_t s = 0; s < shadowSlots_.size(); ++s) {
        // The casters this light sees; when they and the light stand where
        // they stood when its tile was drawn, the tile is still right.
        const Frustum frustum(shadowSlots_[s].viewProj);
        const uint32_t mask = frame.lights[shadowSlots_[s].light].cullingMask;
        // Starts from the light's culling mask and matrix; the loop then adds the mesh, its
        // version and the model matrix of each caster. Anything new that changes how a tile looks
        // must be mixed in too, or old shadows will stay on screen.
        uint64_t signature = Mix(Mix(kSignatureSeed, mask), shadowSlots_[s].viewProj);
        casters_.clear();
        for (uint32_t i = 0; i < frame.items.size(); ++i) {
            const DrawItem& item = frame.items[i];
            if (!item.castShadows || !item.mesh || !item.material || !(item.layerBit & mask)) continue;
            if (item.material->transparent() || item.material->shader == ShaderKind::Text) continue;
            if (!frustum.Intersects(WorldBox(item))) continue;
            casters_.push_back(i);
            signature = Mix(Mix(Mix(signature, reinterpret_cast<uintptr_t>(item.mesh)), item.mesh->version()),
                            item.model);
        }
        // Signatures belong to tile positions, not to lights, so a light that moves to another
        // slot is normally drawn again.
        if (signature == tileSignature_[s]) {
            ++stats_.shadowTilesReused;
            continue;
        }
        tileSignature_[s] = signature;
        ++stats_.shadowTilesDrawn;
        // Fills the atlas row by row: slot 1 is at (tileSize, 0) and slot 2 at (0, tileSize). The
        // rectangles in UseLitForCamera must follow the same layout.
        const int x = static_cast<int>(s % 2) * tileSize, y = static_cast<int>(s / 2) * tileSize;
        glViewport(x, y, tileSize, tileSize);
        glScissor(x, y, tileSize, tileSize);
        glClear(GL_DEPTH_BUFFER_BIT);
        for (uint32_t i : casters_) {
            const DrawItem& item = frame.items[i];
            GLMesh* m = GLMesh::Prepare(*item.mesh);
            if (!m) continue;
            const Mat4 mvp = shadowSlots_[s].viewProj * item.model;
            glUniformMatrix4fv(depthMVP_, 1, GL_FALSE, glm::value_ptr(mvp));
            m->Bind();
            m->Draw();
            ++stats_.drawCalls;
            ++stats_.shadowCasters;
        }
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDisable(GL_SCISSOR_TEST);
}

// Ranks the lights for one camera and packs the best into the cand arrays in the layout the shader
// gets. BindLightsFor later picks from these for each item, so the packing is done once per
// camera. Lights that score zero or less are left out.
void GLRenderer::SelectLights(const RenderFrame& frame, const CameraData& cam) {
    lightOrder_.clear();
    for (int i = 0; i < static_cast<int>(frame.lights.size()); ++i)
        if (LightImportance(frame.lights[i], cam.position) > 0.0f) lightOrder_.push_back(i);
    std::sort(lightOrder_.begin(), lightOrder_.end(), [&](int a, int b) {
        return LightImportance(frame.lights[a], cam.position) > LightImportance(frame.lights[b], cam.position);
    });
    candidateCount_ = std::min<int>(static_cast<int>(lightOrder_.size()), kMaxCandidates);
    for (int k = 0; k < candidateCount_; ++k) {
        const LightData& l = frame.lights[lightOrder_[k]];
        // The type travels as a number: 0 for spot, 1 for directional, 2 for the rest.
        // BindLightsFor relies on the 1 to spare directional lights its range test.
        const float type = l.type == LightType::Spot ? 0.0f : l.type == LightType::Directional ? 1.0f : 2.0f;
        const Vec3 d = glm::length(l.direction) > 1e-6f ? glm::normalize(l.direction) : Vec3(0, 0, 1);
        const float range = std::max(l.range, 1e-3f);
        candPos_[k] = Vec4(l.position, type);
        // Keeping one over the range squared lets a distance test be done with a multiplication,
        // without a square root. The floor on range prevents division by zero.
        candDir_[k] = Vec4(d, 1.0f / (range * range));
        // Stays at -1 for a light that has no shadow tile.
        float slot = -1.0f;
        for (size_t s = 0; s < shadowSlots_.size(); ++s)
            if (shadowSlots_[s].light == lightOrder_[k]) slot = static_cast<float>(s);
        const float intensity = std::isfinite(l.intensity) ? std::max(l.intensity, 0.0f) : 0.0f;
        candColor_[k] = Vec4(Rgb(l.color, intensity), slot);
        const float half = std::clamp(l.spotAngle, 1.0f, 179.0f) * 0.5f * Mathf::Deg2Rad;
        // The inner cone is 72 percent of the outer. A spot angle of 60 gives half angles of 30
        // and 21.6 degrees, cosines of about 0.866 and 0.930, and a stored reciprocal of about
        // 15.7. For very narrow cones the cosines nearly meet, and the floor limits the reciprocal
        // to 10000.
        const float cosOuter = std::cos(half), cosInner = std::cos(half * 0.72f);
        candSpot_[k] = Vec4(cosOuter, 1.0f / std::max(cosInner - cosOuter, 1e-4f), Mathf::Clamp01(l.shadowStrength),
                            0.01f + std::max(l.shadowBias, 0.0f) * 0.3f);
    }
}

// Switches to the lit program for this many lights and uploads the camera's values the first time
// that program is used for this camera. RenderCamera must have set camera_ and frameData_ and
// raised cameraStamp_ first.
bool GLRenderer::UseLitForCamera(int count) {
    if (!UseLit(count)) return false;
    boundMaterial_ = nullptr;  // uniforms belong to each program
    receiveState_ = -1;
    // Uniforms survive a change of program, so a program already stamped for this camera still
    // holds the right matrices, shadows and fog.
    if (litStamp_[count] == cameraStamp_) return true;
    litStamp_[count] = cameraStamp_;
    const CameraData& cam = *camera_;
    const RenderFrame& frame = *frameData_;
    const Mat4 vp = cam.projection * cam.view;
    glUniformMatrix4fv(L_->viewProj, 1, GL_FALSE, glm::value_ptr(vp));
    if (!shadowSlots_.empty()) {
        Mat4 mats[kMaxShadows];
        Vec4 rects[kMaxShadows];
        for (size_t s = 0; s < shadowSlots_.size(); ++s) {
            mats[s] = shadowSlots_[s].matrix;
            // Offset and size of the tile as fractions of the atlas; slot 3 gives (0.5, 0.5, 0.5,
            // 0.5).
            rects[s] = Vec4((s % 2) * 0.5f, (s / 2) * 0.5f, 0.5f, 0.5f);
        }
        const int n = static_cast<int>(shadowSlots_.size());
        glUniformMatrix4fv(L_->shadowMatrix, n, GL_FALSE, glm::value_ptr(mats[0]));
        glUniform4fv(L_->shadowRect, n, glm::value_ptr(rects[0]));
        glUniform1f(L_->shadowTexel, 1.0f / static_cast<float>(std::max(shadowSize_, 1)));
    }
    const Vec3 ambient = Rgb(frame.environment.ambient, frame.environment.ambientIntensity);
    glUniform3fv(L_->ambient, 1, glm::value_ptr(ambient));
    glUniform3fv(L_->cameraPos, 1, glm::value_ptr(cam.position));
    const FogSettings& f = frame.environment.fog;
    // Fog travels as a number: 0 off, 1 linear, 2 exponential, 3 for the remaining mode.
    const float mode = !f.enabled ? 0.0f : f.mode == FogMode::Linear ? 1.0f : f.mode == FogMode::Exponential ? 2.0f : 3.0f;
    glUniform4f(L_->fog, mode, f.start, f.end, f.density);
    glUniform3fv(L_->fogColor, 1, glm::value_ptr(Rgb(f.color)));
    return true;
}

// Call this before setting an item's other uniforms, because a different light count switches the
// program. Returns false when that program cannot be used, and the caller then skips the item.
bool GLRenderer::BindLightsFor(const Bounds& box) {
    // Each object gets the (at most eight) most important lights that can
    // reach it, so a house full of lamps lights every room from its own.
    int picked[kMaxLights];
    int count = 0;
    uint32_t set = 0;
    for (int k = 0; k < candidateCount_ && count < kMaxLights; ++k) {
        if (candPos_[k].w != 1.0f) {
            const Vec3 p(candPos_[k]);
            // Measures from the light to the nearest point of the box, which is zero when the
            // light is inside. With range 10, a point 8 away gives 64 * 0.01 = 0.64 and the light
            // stays; 11 away gives 1.21 and it is passed over.
            const Vec3 nearest = glm::clamp(p, box.min, box.max);
            const float d2 = glm::dot(nearest - p, nearest - p);
            if (d2 * candDir_[k].w > 1.0f) continue;  // beyond its range
        }
        picked[count++] = k;
        // One bit per candidate. Picks are made in rising order, so equal sets mean equal arrays
        // and the upload can be skipped. The bits must fit in 32, which limits how far
        // kMaxCandidates can grow.
        set |= 1u << k;
    }
    if (count != boundLightCount_) {
        if (!UseLitForCamera(count)) return false;
        boundLightCount_ = count;
        boundLightSet_ = ~set;  // force the upload below
    }
    if (set != boundLightSet_ && count > 0) {
        Vec4 pos[kMaxLights], dir[kMaxLights], color[kMaxLights], spot[kMaxLights];
        for (int i = 0; i < count; ++i) {
            pos[i] = candPos_[picked[i]];
            dir[i] = candDir_[picked[i]];
            color[i] = candColor_[picked[i]];
            spot[i] = candSpot_[picked[i]];
        }
        glUniform4fv(L_->lightPos, count, glm::value_ptr(pos[0]));
        glUniform4fv(L_->lightDir, count, glm::value_ptr(dir[0]));
        glUniform4fv(L_->lightColor, count, glm::value_ptr(color[0]));
        glUniform4fv(L_->lightSpot, count, glm::value_ptr(spot[0]));
    }
    boundLightSet_ = set;
    return true;
}

// Paints the background with depth test and depth writes off, so that whatever is drawn next
// covers it. Culling is left off here; DrawItems sets it for the first material it draws.
void GLRenderer::DrawSky(const RenderFrame& frame, const CameraData& cam) {
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);  // the full-screen triangle winds the other way
    sky_.Use();
    // Undoes projection and view, which lets the shader turn a place on the screen back into a
    // direction in the world.
    const Mat4 inv = glm::inverse(cam.projection * cam.view);
    glUniformMatrix4fv(E_.skyInvViewProj, 1, GL_FALSE, glm::value_ptr(inv));
    const auto& env = frame.environment;
    glUniform3fv(E_.skyTop, 1, glm::value_ptr(Rgb(env.skyTop)));
    glUniform3fv(E_.skyHorizon, 1, glm::value_ptr(Rgb(env.skyHorizon)));
    glUniform3fv(E_.skyGround, 1, glm::value_ptr(Rgb(env.skyHorizon, 0.5f)));
    FullScreen(sky_);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
}

// Draws one camera's view over what earlier cameras left in the frame. The viewport places the
// picture, and the scissor box keeps the clears inside the camera's rectangle.
void GLRenderer::RenderCamera(RenderFrame& frame, const CameraData& cam) {
    glBindFramebuffer(GL_FRAMEBUFFER, AccumulationFbo());
    if (samples_ > 1) resolved_ = false;
    const PixelRect px = CameraPixels(cam);
    const int x = px.x, y = px.y, w = px.w, h = px.h;
    glViewport(x, y, w, h);
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, w, h);
    glDepthMask(GL_TRUE);
    switch (cam.clear) {
        case CameraClear::SolidColor:
            glClearColor(cam.background.r, cam.background.g, cam.background.b, cam.background.a);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClear::Skybox:
            // Colour needs no clearing, as the sky pass covers the camera's whole rectangle.
            glClear(GL_DEPTH_BUFFER_BIT);
            DrawSky(frame, cam);
            break;
        case CameraClear::Depth:
            glClear(GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClear::Nothing:
            break;
    }

    SelectLights(frame, cam);
    // A new stamp makes the values held by all lit programs out of date, so each uploads again
    // when this camera first uses it.
    ++cameraStamp_;
    camera_ = &cam;
    frameData_ = &frame;
    // No item can have -1 lights, so the first one is sure to select a program and upload its
    // lights.
    boundLightCount_ = -1;
    // Bound again for each camera because the image effects of an earlier one put their own
    // textures on unit 1 and up.
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowTex_ ? shadowTex_ : 0);
    boundMaterial_ = nullptr;
    // Opaque items go first so that blended ones have finished colours behind them and depth to be
    // tested against.
    DrawItems(frame, cam, false);
    DrawItems(frame, cam, true);
    // Blits and the half-size blur passes obey the scissor box too, so it must be off before the
    // effects run.
    glDisable(GL_SCISSOR_TEST);

    if (cam.effectCount > 0) ApplyEffects(frame, cam);
}

// Makes one pass over the items, either opaque or blended: it collects and sorts the ones this
// camera sees, then draws them while skipping state that is already set.
void GLRenderer::DrawItems(RenderFrame& frame, const CameraData& cam, bool transparent) {
    const Frustum frustum(cam.projection * cam.view);
    sortKeys_.clear();
    blendKeys_.clear();
    // A culled frame names what this camera may see; otherwise every item is tested here.
    const uint32_t count = frame.culled ? cam.visibleCount : static_cast<uint32_t>(frame.items.size());
    for (uint32_t k = 0; k < count; ++k) {
        const uint32_t i = frame.culled ? frame.visibleItems[cam.firstVisible + k] : k;
        // An index from the visibility list that lies past the items is ignored.
        if (i >= frame.items.size()) continue;
        DrawItem& item = frame.items[i];
        if (!item.mesh || !item.material || item.mesh->empty() || !(item.layerBit & cam.cullingMask)) continue;
        if (item.material->shader == ShaderKind::Effect) continue;
        const bool blended = item.material->transparent();
        if (blended != transparent) continue;
        const Bounds wb = WorldBox(item);
        if (!frame.culled && !frustum.Intersects(wb)) continue;
        // Only ever set here, so after Render it means that at least one camera accepted the item.
        item.visible = true;
        if (transparent) {
            // The distance is negated so that the ascending sort puts the farthest first, as
            // blending over the background needs.
            blendKeys_.push_back({-glm::length(wb.center() - cam.position), i});
        } else {
            // Near to far in coarse steps (a software rasteriser gains most
            // from early depth rejection), then by material and mesh within
            // a step so state changes stay rare.
            const float dist = glm::length(wb.center() - cam.position) - glm::length(wb.extents());
            // Steps are half a unit deep: 10.3 units gives 20.6 and so step 20. Everything from
            // 2047.5 units on shares the last step, 4095, the largest that fits the key's top 12
            // bits.
            const uint64_t bucket = static_cast<uint64_t>(std::clamp(dist * 2.0f, 0.0f, 4095.0f));
            const uint64_t matBits = (reinterpret_cast<uintptr_t>(item.material) >> 4) & 0xffffffu;
            const uint64_t meshBits = (reinterpret_cast<uintptr_t>(item.mesh) >> 4) & 0xfffffffu;
            // Packs 12 bits of distance, 24 of material and 28 of mesh into 64. Cut-off pointers
            // may collide, but that only affects grouping, because the draw loop compares the full
            // pointers.
            const uint64_t key = (bucket << 52) | (matBits << 28) | meshBits;
            sortKeys_.push_back({key, i});
        }
    }
    if (transparent) {
        if (blendKeys_.empty()) return;
        std::sort(blendKeys_.begin(), blendKeys_.end());
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        // Blended items are still hidden by opaque ones but do not write depth, so they cannot
        // hide each other.
        glDepthMask(GL_FALSE);
    } else {
        std::sort(sortKeys_.begin(), sortKeys_.end());
    }
    const size_t n = transparent ? blendKeys_.size() : sortKeys_.size();
    const GLMesh* boundMesh = nullptr;
    int cullState = -1;
    for (size_t k = 0; k < n; ++k) {
        const DrawItem& item = frame.items[transparent ? blendKeys_[k].second : sortKeys_[k].second];
        GLMesh* mesh = GLMesh::Prepare(*item.mesh);
        if (!mesh) continue;
        // Must come before the material test: switching the program clears boundMaterial_ and
        // receiveState_, which makes the lines below fill in the new program's uniforms.
        if (!BindLightsFor(WorldBox(item))) continue;
        const Material* m = item.material;
        if (m != boundMaterial_) {
            boundMaterial_ = m;
            const Color c = m->color();
            glUniform4f(L_->color, c.r, c.g, c.b, c.a);
            const Color e = m->emissionColor();
            glUniform3f(L_->emission, e.r, e.g, e.b);
            const Vec2 s = m->mainTextureScale(), o = m->mainTextureOffset();
            glUniform4f(L_->mainST, s.x, s.y, o.x, o.y);
            glUniform1i(L_->lit, m->shader == ShaderKind::Standard ? 1 : 0);
            BindTexture(0, m->mainTexture().get(), whiteTex_);
            // Text is drawn from both sides; other materials hide their back faces.
            const int wantCull = m->shader == ShaderKind::Text ? 0 : 1;
            if (wantCull != cullState) {
                if (wantCull) glEnable(GL_CULL_FACE); else glDisable(GL_CULL_FACE);
                cullState = wantCull;
            }
        }
        const int receive = item.receiveShadows ? 1 : 0;
        if (receive != receiveState_) {
            glUniform1i(L_->receiveShadows, receive);
            receiveState_ = receive;
        }
        glUniformMatrix4fv(L_->model, 1, GL_FALSE, glm::value_ptr(item.model));
        // The inverse transpose keeps normals at right angles to the surface under uneven scaling.
        // A scale of 2 along X multiplies a normal's X by 0.5, where the model matrix itself would
        // double it.
        const glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(item.model)));
        glUniformMatrix3fv(L_->normalMatrix, 1, GL_FALSE, glm::value_ptr(normal));
        if (mesh != boundMesh) {
            mesh->Bind();
            boundMesh = mesh;
        }
        mesh->Draw();
        ++stats_.drawCalls;
        stats_.triangles += mesh->indexCount() / 3;
    }
    if (transparent) {
        glDisable(GL_BLEND);
        // Put back at once, because the next camera's depth clear would have no effect with writes
        // off.
        glDepthMask(GL_TRUE);
    }
    glEnable(GL_CULL_FACE);
}

// Leaves the program in use, and callers count on that when they call FullScreen straight
// afterwards.
void GLRenderer::SetRect(const ShaderProgram& p, int location, const Vec4& rect) const {
    p.Use();
    glUniform4f(location, rect.x, rect.y, rect.z, rect.w);
}

// Turns the camera's fractional rectangle into pixels inside the frame. At 1920 wide, x 0.5 and
// width 0.5 give 960 and 960; a width reaching past the edge is cut there, and an empty one still
// gives one pixel.
GLRenderer::PixelRect GLRenderer::CameraPixels(const CameraData& cam) const {
    const Vec4 r = glm::clamp(cam.rect, Vec4(0.0f), Vec4(1.0f));
    const int x = static_cast<int>(r.x * width_), y = static_cast<int>(r.y * height_);
    return {x, y, std::max(1, std::min(width_ - x, static_cast<int>(r.z * width_))),
            std::max(1, std::min(height_ - y, static_cast<int>(r.w * height_)))};
}

// Draws one triangle from no vertex data, so the vertex shader has to make up the positions
// itself. The parameter is not used: the right program must already be in use.
void GLRenderer::FullScreen(const ShaderProgram&) const {
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

// Runs the camera's effects as a chain in which each reads the result of the one before. A texture
// must not be read and written in the same pass, so the two scene_ targets swap roles after each
// step.
void GLRenderer::ApplyEffects(const RenderFrame& frame, const CameraData& cam) {
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    // Effects change the camera's part of the frame only.
    effectPixels_ = CameraPixels(cam);
    // The same rectangle as fractions of the frame, for the shaders: the right half of the frame
    // is (0.5, 0, 0.5, 1).
    effectRect_ = Vec4(static_cast<float>(effectPixels_.x) / width_, static_cast<float>(effectPixels_.y) / height_,
                       static_cast<float>(effectPixels_.w) / width_, static_cast<float>(effectPixels_.h) / height_);
    const bool partial = effectPixels_.x != 0 || effectPixels_.y != 0 || effectPixels_.w != width_ ||
                         effectPixels_.h != height_;
    for (uint32_t i = 0; i < cam.effectCount; ++i) {
        const uint32_t index = cam.firstEffect + i;
        if (index >= frame.effects.size()) break;
        const ImageEffectData& e = frame.effects[index];
        // Copies the samples down before the first effect. Later steps find resolved_ set, so the
        // result of the previous effect is kept.
        Resolve();
        const unsigned src = scene_[current_].texture();
        const bool last = i + 1 == cam.effectCount;
        // With multisampling the last result goes back into msaa_, because that is where the next
        // camera or overlay goes on drawing. Clearing resolved_ makes the next reader fetch it
        // from there.
        if (samples_ > 1 && last) {
            RunEffect(e, src, msaa_.fbo());
            resolved_ = false;
        } else {
            if (partial) {
                // The rest of the frame must survive the swap of targets.
                glBindFramebuffer(GL_READ_FRAMEBUFFER, scene_[current_].fbo());
                glBindFramebuffer(GL_DRAW_FRAMEBUFFER, scene_[1 - current_].fbo());
                glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
            }
            RunEffect(e, src, scene_[1 - current_].fbo());
            current_ = 1 - current_;
        }
        ++stats_.drawCalls;
    }
    effectRect_ = Vec4(0, 0, 1, 1);
    effectPixels_ = {0, 0, width_, height_};
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
}

// Draws src through one effect into the camera's part of dest. src must not be the texture behind
// dest.
void GLRenderer::RunEffect(const ImageEffectData& e, unsigned src, unsigned dest) {
    if (e.kind == ImageEffectKind::Blur) {
        Blur(e, src, dest);
        return;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, dest);
    glViewport(effectPixels_.x, effectPixels_.y, effectPixels_.w, effectPixels_.h);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, src);
    // A shader that is not registered, or does not build, copies the picture through unchanged.
    const EffectShader* shader = EffectShaders::Get(e.shader);
    const EffectProgram* fx = shader ? UseEffect(e.shader, *shader) : nullptr;
    if (!fx) {
        SetRect(copy_, E_.rectCopy, effectRect_);
        FullScreen(copy_);
        SetRect(copy_, E_.rectCopy, Vec4(0, 0, 1, 1));
        return;
    }
    glUniform4f(fx->rect, effectRect_.x, effectRect_.y, effectRect_.z, effectRect_.w);
    glUniform2f(fx->texel, 1.0f / width_, 1.0f / height_);
    const Material* m = e.material;
    // Unit 0 holds the source picture. Texture properties count up from 1 in list order, the same
    // way UseEffect numbered the samplers; the two loops must stay in step.
    int unit = 1;
    for (size_t i = 0; i < shader->properties.size(); ++i) {
        const EffectProperty& p = shader->properties[i];
        const int location = fx->properties[i];
        switch (p.kind) {
            case EffectProperty::Kind::Float: {
                const float v = m ? m->GetFloat(p.name, p.defaultFloat) : p.defaultFloat;
                // A value that is infinite or not a number is replaced by the property's default
                // before it reaches the shader.
                glUniform1f(location, std::isfinite(v) ? v : p.defaultFloat);
                break;
            }
            case EffectProperty::Kind::Color: {
                const Color c = m && m->HasProperty(p.name) ? m->GetColor(p.name) : p.defaultColor;
                glUniform4f(location, c.r, c.g, c.b, c.a);
                break;
            }
            case EffectProperty::Kind::Texture:
                BindTexture(unit++, m ? m->GetTexture(p.name).get() : nullptr, FallbackTexture(p.fallback));
                break;
        }
    }
    glActiveTexture(GL_TEXTURE0);
    FullScreen(fx->program);
}

// Returns the program for an effect, already in use, or null when it did not build. Programs are
// held by pointer, so growing the list does not move those already handed out.
const GLRenderer::EffectProgram* GLRenderer::UseEffect(int id, const EffectShader& shader) {
    if (effects_.size() <= static_cast<size_t>(id)) effects_.resize(static_cast<size_t>(id) + 1);
    std::unique_ptr<EffectProgram>& slot = effects_[static_cast<size_t>(id)];
    if (!slot) {
        // Built the first time it is drawn; one that does not build has said
        // why on the console and is not tried again.
        slot = std::make_unique<EffectProgram>();
        if (slot->program.Build(shader.name, ShaderSources::kFullScreenVertex, shader.fragment.c_str())) {
            slot->program.Use();
            glUniform1i(slot->program.Location("uSource"), 0);
            slot->rect = slot->program.Location("uRect");
            slot->texel = slot->program.Location("uTexel");
            int unit = 1;
            for (const EffectProperty& p : shader.properties) {
                slot->properties.push_back(slot->program.Location(p.uniform.c_str()));
                if (p.kind == EffectProperty::Kind::Texture) glUniform1i(slot->properties.back(), unit++);
            }
        }
    }
    // The entry stays even when the build failed, and this test is how later calls recognise that.
    if (!slot->program.valid()) return nullptr;
    slot->program.Use();
    return slot.get();
}

unsigned GLRenderer::FallbackTexture(EffectFallback f) const {
    switch (f) {
        case EffectFallback::White: return whiteTex_;
        case EffectFallback::FlatNormal: return flatBumpTex_;
        case EffectFallback::Clear: break;
    }
    return clearTex_;
}

// Shrinks the whole source to half size, blurs it there back and forth between the two half
// targets, then stretches the camera's part into dest. Half size makes each pass cheaper and each
// step reach twice as far.
void GLRenderer::Blur(const ImageEffectData& e, unsigned src, unsigned dest) {
    const int hw = half_[0].width(), hh = half_[0].height();
    glActiveTexture(GL_TEXTURE0);
    copy_.Use();
    glBindFramebuffer(GL_FRAMEBUFFER, half_[0].fbo());
    glViewport(0, 0, hw, hh);
    glBindTexture(GL_TEXTURE_2D, src);
    FullScreen(copy_);
    blur_.Use();
    const int step = E_.blurStep;
    const int iterations = std::clamp(e.iterations, 1, 10);
    const float spread = std::isfinite(e.blurSpread) ? std::clamp(e.blurSpread, 0.0f, 10.0f) : 0.6f;
    for (int i = 0; i < iterations; ++i) {
        // Each round samples wider than the last: with a spread of 0.6 the factors are 1.0, 1.6
        // and 2.2. Dividing by the target's size turns them into texture coordinates.
        const float k = 1.0f + spread * static_cast<float>(i);
        glBindFramebuffer(GL_FRAMEBUFFER, half_[1].fbo());
        glBindTexture(GL_TEXTURE_2D, half_[0].texture());
        glUniform2f(step, k / hw, 0.0f);
        FullScreen(blur_);
        // The horizontal pass wrote half_[1] and the vertical one writes half_[0], so after any
        // number of rounds the result is in half_[0].
        glBindFramebuffer(GL_FRAMEBUFFER, half_[0].fbo());
        glBindTexture(GL_TEXTURE_2D, half_[1].texture());
        glUniform2f(step, 0.0f, k / hh);
        FullScreen(blur_);
        stats_.drawCalls += 2;
    }
    SetRect(copy_, E_.rectCopy, effectRect_);
    glBindFramebuffer(GL_FRAMEBUFFER, dest);
    glViewport(effectPixels_.x, effectPixels_.y, effectPixels_.w, effectPixels_.h);
    glBindTexture(GL_TEXTURE_2D, half_[0].texture());
    FullScreen(copy_);
    // Back to the whole frame, because the next blur starts with a copy that does not set the
    // rectangle itself.
    SetRect(copy_, E_.rectCopy, Vec4(0, 0, 1, 1));
}

// Lets the caller draw over the finished cameras. Call it before FinishFrame: with multisampling
// it marks scene_ as out of date, and the next resolve would replace a gamma-corrected picture.
void GLRenderer::BindForOverlay() {
    glBindFramebuffer(GL_FRAMEBUFFER, AccumulationFbo());
    if (samples_ > 1) resolved_ = false;
    glViewport(0, 0, width_, height_);
}

// Applies gamma to the whole frame, once per frame, as a second call would correct it again. A
// gamma of about 1, zero or less, or not a finite number leaves the picture as it is.
void GLRenderer::FinishFrame() {
    const float gamma = options_.gamma;
    if (!scene_[0].fbo() || !std::isfinite(gamma) || gamma <= 0.0f || std::abs(gamma - 1.0f) < 1e-3f) return;
    Resolve();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glBindFramebuffer(GL_FRAMEBUFFER, scene_[1 - current_].fbo());
    glViewport(0, 0, width_, height_);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, scene_[current_].texture());
    gamma_.Use();
    // The shader gets the reciprocal as its exponent: a gamma of 2.2 gives about 0.4545.
    glUniform1f(gamma_.Location("uInvGamma"), 1.0f / gamma);
    FullScreen(gamma_);
    ++stats_.drawCalls;
    // resolved_ stays true, so Present and ReadPixels take this corrected picture and do not
    // resolve over it.
    current_ = 1 - current_;
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
}

// Copies the picture to the window and stretches it when the sizes differ. It resolves first
// because GL does not allow an ordinary blit to scale a multisampled source.
void GLRenderer::Present(int windowWidth, int windowHeight) {
    if (!scene_[0].fbo()) return;
    Resolve();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, scene_[current_].fbo());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, windowWidth, windowHeight, GL_COLOR_BUFFER_BIT,
                      windowWidth == width_ && windowHeight == height_ ? GL_NEAREST : GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Blocks until the GPU has carried out the commands given so far.
void GLRenderer::Finish() const { glFinish(); }

// Returns the frame as tightly packed RGBA, top row first, and waits for the GPU to deliver it.
// Without a frame it returns false and leaves the outputs as they were.
bool GLRenderer::ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) {
    if (!scene_[0].fbo()) return false;
    Resolve();
    glBindFramebuffer(GL_FRAMEBUFFER, scene_[current_].fbo());
    width = width_;
    height = height_;
    rgba.resize(static_cast<size_t>(width_) * height_ * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // GL's rows run bottom-up; images run top-down.
    const size_t row = static_cast<size_t>(width_) * 4;
    std::vector<uint8_t> tmp(row);
    // Swaps rows from the outside in. With 5 rows, 0 trades with 4 and 1 with 3, while the middle
    // one stays.
    for (int y = 0; y < height_ / 2; ++y) {
        uint8_t* a = rgba.data() + y * row;
        uint8_t* b = rgba.data() + (height_ - 1 - y) * row;
        std::memcpy(tmp.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, tmp.data(), row);
    }
    // Blending and clear colours leave arbitrary alpha in the frame, so the image is made fully
    // opaque.
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    return true;
}

}  // namespace eng::gl
