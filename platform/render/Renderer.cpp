/*
 * Gathers the scene's cameras, lights and mesh renderers into a plain frame on each Render call,
 * works out which camera sees what, and hands the result to the GL backend. Registered objects are
 * held as raw pointers, so they must be removed before they are destroyed. For culling, mesh
 * renderers that stand still sit in a tree and the others are tested one by one; they pass between
 * the two groups as their boxes change or settle. Without a window, visibility is still marked and
 * overlays are still called, but no draw list is made.
 */
#include "platform/render/Renderer.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Frustum.h"
#include "platform/render/ImageEffect.h"
#include "platform/render/ImageFile.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Screen.h"
#include "platform/render/TextureJob.h"
#include "platform/render/TextureWorkers.h"
#include "platform/render/Window.h"
#include "platform/render/gl/GLRenderer.h"

namespace eng {
namespace {

// Frames a moved renderer must stand still before it goes back into the tree.
constexpr int kSettleFrames = 30;

bool SameBox(const Bounds& a, const Bounds& b) { return a.min == b.min && a.max == b.max; }

template <class T>
void AddOnce(std::vector<T*>& list, T* item) {
    if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}
template <class T>
void RemoveFrom(std::vector<T*>& list, T* item) {
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

// Draw items keep a bare pointer to this material, so it must outlive the frame; hence a static
// and not a temporary.
const Material& DefaultMaterial() {
    static const Material m = [] {
        Material d;
        d.name = "Default";
        d.SetColor(Color(0.8f, 0.8f, 0.8f));
        return d;
    }();
    return m;
}

}  // namespace

Renderer::Renderer() = default;
Renderer::~Renderer() {
    // Workers first: they may be making pixels for textures the GL side holds.
    textureWorkers_.reset();
}

void Renderer::Add(Camera* c) { AddOnce(cameras_, c); }
void Renderer::Remove(Camera* c) { RemoveFrom(cameras_, c); }
void Renderer::Add(Light* l) { AddOnce(lights_, l); }
void Renderer::Remove(Light* l) { RemoveFrom(lights_, l); }
void Renderer::Add(MeshRenderer* r) {
    if (r->slot_ >= 0) return;
    r->slot_ = static_cast<int>(entries_.size());
    // New renderers join the tree at its next build; until then they are tested one by one.
    entries_.push_back({r, Bounds{}, kSettleFrames, false, false});
    treeDirty_ = true;
}

void Renderer::Remove(MeshRenderer* r) {
    const int slot = r->slot_;
    if (slot < 0 || slot >= static_cast<int>(entries_.size()) || entries_[slot].renderer != r) return;
    // The last entry fills the gap, so nothing else has to shift: taking A from A, B, C leaves C,
    // B, with C's slot_ now 0.
    entries_[slot] = entries_.back();
    entries_[slot].renderer->slot_ = slot;
    entries_.pop_back();
    // Must come after slot_ is set above: when r is itself the last entry, that line has just
    // written r's own slot again.
    r->slot_ = -1;
    // The tree names entries by place, and places just moved.
    treeDirty_ = true;
    // MarkVisible writes through the pointers in seen_ on the next frame, so a removed renderer
    // must not stay there.
    RemoveFrom(seen_, r);
}

Camera* Renderer::mainCamera() const {
    for (Camera* c : cameras_)
        if (c->isActiveAndEnabled() && c->object().CompareTag("MainCamera")) return c;
    return nullptr;
}

bool Renderer::AttachWindow(Window* window) {
    DetachWindow();
    if (!window) return false;
    window->MakeCurrent();
    gl_ = gl::GLRenderer::Create();
    if (!gl_) {
        Log::Error("Renderer: the GL backend could not be made; nothing will be drawn");
        return false;
    }
    window_ = window;
    // Versions start at 1, so 0 matches none of them and the new backend gets its options on the
    // first drawn frame.
    qualityVersion_ = 0;
    return true;
}

void Renderer::DetachWindow() {
    textureWorkers_.reset();
    gl_.reset();
    window_ = nullptr;
}

int Renderer::AddOverlay(OverlayDrawer drawer) {
    overlays_.push_back({nextOverlay_, std::move(drawer)});
    return nextOverlay_++;
}

void Renderer::RemoveOverlay(int id) {
    overlays_.erase(std::remove_if(overlays_.begin(), overlays_.end(), [id](const Overlay& o) { return o.id == id; }),
                    overlays_.end());
}

void Renderer::OnSceneUnloading(World&) { RenderSettings::ResetToDefaults(); }

void Renderer::OnSceneLoaded(World& world) {
    // The scene's textures can be made while its first frames are prepared.
    FeedTextureWorkers();
    const auto& settings = world.scenes().settings();
    if (auto it = settings.find("render"); it != settings.end()) RenderSettings::ApplySceneSettings(*it);
}

void Renderer::ApplyQuality() {
    if (!gl_ || qualityVersion_ == QualitySettings::version()) return;
    qualityVersion_ = QualitySettings::version();
    gl::RenderOptions o;
    o.msaaSamples = QualitySettings::antiAliasing();
    o.shadowAtlasSize = QualitySettings::ShadowAtlasSize();
    o.shadowDistance = QualitySettings::shadowDistance();
    o.shadows = QualitySettings::shadows();
    o.stableShadowFit = QualitySettings::shadowProjection() == ShadowProjection::StableFit;
    o.sampling.sizeReduction = QualitySettings::masterTextureLimit();
    o.sampling.anisotropicMode = static_cast<int>(QualitySettings::anisotropicFiltering());
    o.gamma = QualitySettings::brightness();
    gl_->SetOptions(o);
    if (window_ && window_->vSyncCount() != QualitySettings::vSyncCount())
        window_->SetVSyncCount(QualitySettings::vSyncCount());
}

// Refreshes each entry's box and decides whether the tree or moving_ covers it. Rebuilds are put
// off: an entry that moves is only flagged as out, and its old box stays in the tree until
// something asks for a build.
void Renderer::UpdateCulling() {
    moving_.clear();
    for (uint32_t i = 0; i < entries_.size(); ++i) {
        Entry& e = entries_[i];
        const Mesh* mesh = e.renderer->ResolveMesh();
        if (!mesh || mesh->empty()) {
            if (e.inTree) treeDirty_ = true;
            e.hasBox = e.inTree = false;
            continue;
        }
        const Bounds& box = e.renderer->worldBounds();
        if (!e.hasBox || !SameBox(box, e.box)) {
            // Moved (or new): out of the tree, tested one by one until it settles.
            e.box = box;
            e.hasBox = true;
            // A new entry comes with the full count and keeps it, so the build that Add asked for
            // takes it in during this same call. One that leaves the tree, or moves again while
            // settling, starts over from 0.
            if (e.quietFrames < kSettleFrames || e.inTree) e.quietFrames = 0;
            e.inTree = false;
        } else if (!e.inTree && e.quietFrames < kSettleFrames && ++e.quietFrames == kSettleFrames) {
            // Asked for once, when the count reaches 30. The entry still goes into moving_ below,
            // and the build then takes it out again.
            treeDirty_ = true;
        }
        if (!e.inTree) moving_.push_back(i);
    }
    if (treeDirty_) {
        treeBoxes_.clear();
        treeIds_.clear();
        for (uint32_t i = 0; i < entries_.size(); ++i) {
            Entry& e = entries_[i];
            e.inTree = e.hasBox && e.quietFrames >= kSettleFrames;
            if (!e.inTree) continue;
            treeBoxes_.push_back(e.box);
            treeIds_.push_back(i);
        }
        tree_.Build(treeBoxes_, treeIds_);
        moving_.erase(std::remove_if(moving_.begin(), moving_.end(), [&](uint32_t i) { return entries_[i].inTree; }),
                      moving_.end());
        treeDirty_ = false;
        ++culling_.treeBuilds;
    }
    culling_.inTree = static_cast<int>(treeIds_.size());
    culling_.moving = static_cast<int>(moving_.size());
}

// Records that one camera has r in view. visible_ doubles as the test for being in seen_ already,
// so a renderer seen by two cameras is listed there once, while its item goes into both cameras'
// ranges.
void Renderer::MarkSeen(MeshRenderer* r, uint32_t cullingMask, int item) {
    const int layer = r->object().layer;
    // Shifting by 32 or more is undefined, so a layer outside 0..31 counts as layer 0: layer 3
    // gives 8, layer 40 gives 1. BuildItems uses the same rule, and the two must agree.
    const uint32_t bit = layer >= 0 && layer < 32 ? (1u << layer) : 1u;
    if (!(bit & cullingMask)) return;
    if (!r->visible_) {
        r->visible_ = true;
        seen_.push_back(r);
    }
    if (item >= 0) frame_.visibleItems.push_back(static_cast<uint32_t>(item));
}

void Renderer::MarkVisible() {
    for (MeshRenderer* r : seen_) r->visible_ = false;
    seen_.clear();
    // In a headless frame itemOf_ is empty and must not be indexed; -1 is passed instead, and only
    // the visible flags are set.
    const bool drawn = !itemOf_.empty() || !frame_.items.empty();
    for (CameraData& cam : frame_.cameras) {
        // The cameras share one list and each owns a range of it: if the first sees 3 items and
        // the second 2, the ranges are [0, 3) and [3, 5).
        cam.firstVisible = static_cast<uint32_t>(frame_.visibleItems.size());
        const Frustum f(cam.projection * cam.view);
        auto mark = [&](uint32_t i) {
            const Entry& e = entries_[i];
            MarkSeen(e.renderer, cam.cullingMask, drawn ? itemOf_[i] : -1);
        };
        tree_.Query(f, [&](uint32_t i) {
            // The tree may still hold entries that moved after it was built. moving_ covers those
            // with their new boxes, so they are skipped here.
            if (entries_[i].inTree) mark(i);
        });
        for (uint32_t i : moving_)
            if (f.Intersects(entries_[i].box)) mark(i);
        cam.visibleCount = static_cast<uint32_t>(frame_.visibleItems.size()) - cam.firstVisible;
    }
    frame_.culled = drawn;
}

void Renderer::BuildItems() {
    itemOf_.assign(entries_.size(), -1);
    for (uint32_t i = 0; i < entries_.size(); ++i) {
        const Entry& e = entries_[i];
        if (!e.hasBox) continue;
        MeshRenderer* r = e.renderer;
        const Material* m = r->materialOrTextDefault();
        DrawItem d;
        d.mesh = r->ResolveMesh();
        d.material = m ? m : &DefaultMaterial();
        d.model = r->transform().LocalToWorld();
        d.bounds = e.box;
        d.hasBounds = true;
        const int layer = r->object().layer;
        d.layerBit = layer >= 0 && layer < 32 ? (1u << layer) : 1u;
        d.castShadows = r->castShadows;
        d.receiveShadows = r->receiveShadows;
        itemOf_[i] = static_cast<int>(frame_.items.size());
        frame_.items.push_back(d);
    }
}

void Renderer::BuildFrame() {
    frame_.Clear();
    itemOf_.clear();
    frame_.environment = RenderSettings::Current();

    for (Camera* c : cameras_) {
        if (!c->isActiveAndEnabled()) continue;
        frame_.cameras.emplace_back();
        c->Describe(frame_.cameras.back());
        // AddEffect works on the last camera in the frame, so a camera's effects must be gathered
        // before the next camera is added. They keep the order of its components.
        for (const auto& comp : c->object().components()) {
            auto* fx = dynamic_cast<ImageEffect*>(comp.get());
            if (!fx || !fx->isActiveAndEnabled()) continue;
            ImageEffectData e;
            if (fx->Describe(e)) frame_.AddEffect(e);
        }
    }
    for (Light* l : lights_) {
        if (!l->isActiveAndEnabled()) continue;
        frame_.lights.emplace_back();
        l->Describe(frame_.lights.back());
    }
    // The order of these steps is fixed: culling refreshes the boxes that BuildItems copies, and
    // BuildItems fills the item numbers that MarkVisible looks up.
    UpdateCulling();
    // Headless frames need only the answer to "who is seen", not a draw list.
    if (gl_ && window_) BuildItems();
    MarkVisible();
}

void Renderer::FeedTextureWorkers() {
    // Taken even when headless, in which case the jobs are dropped together with this local list.
    auto jobs = TextureJob::TakeAnnounced();
    if (!gl_ || !window_) return;  // nothing will be drawn: no pixels are made ahead
    if (!textureWorkers_) textureWorkers_ = std::make_unique<TextureWorkers>();
    for (auto& job : jobs) textureWorkers_->Queue(std::move(job));
}

void Renderer::Render(World&) {
    if (window_ && !Window::Exists(window_)) {
        // The window went first; carry on headless instead of drawing into nothing.
        Log::Warning("Renderer: the window was closed before the renderer let go of it; drawing stops");
        DetachWindow();
    }
    FeedTextureWorkers();
    BuildFrame();
    if (gl_ && window_) {
        ApplyQuality();
        window_->MakeCurrent();
        const int w = window_->drawableWidth(), h = window_->drawableHeight();
        gl_->Render(frame_, w, h);
        gl_->BindForOverlay();
        for (auto& o : overlays_) o.draw({w, h, true});
        gl_->FinishFrame();
        if (present_) gl_->Present(w, h);
    } else {
        for (auto& o : overlays_) o.draw({Screen::width(), Screen::height(), false});
    }
}

bool Renderer::ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) {
    if (!gl_ || !Window::Exists(window_)) return false;
    if (window_) window_->MakeCurrent();
    return gl_->ReadPixels(rgba, width, height);
}

bool Renderer::SaveScreenshot(const std::string& path) {
    std::vector<uint8_t> px;
    int w = 0, h = 0;
    if (!ReadPixels(px, w, h)) {
        Log::Error("Screenshot: nothing was drawn (no window or no GL)");
        return false;
    }
    return ImageFile::WritePng(path, w, h, px);
}

void Renderer::Finish() {
    if (gl_) gl_->Finish();
}

// Null when headless, so callers must test it. DetachWindow destroys the backend, so do not keep
// the pointer past that.
const gl::RenderStats* Renderer::stats() const { return gl_ ? &gl_->stats() : nullptr; }

}  // namespace eng
