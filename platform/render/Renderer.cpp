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
#include "platform/render/TextMesh.h"
#include "platform/render/Window.h"
#include "platform/render/gl/GLRenderer.h"

namespace eng {
namespace {

template <class T>
void AddOnce(std::vector<T*>& list, T* item) {
    if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}
template <class T>
void RemoveFrom(std::vector<T*>& list, T* item) {
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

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
Renderer::~Renderer() = default;

void Renderer::Add(Camera* c) { AddOnce(cameras_, c); }
void Renderer::Remove(Camera* c) { RemoveFrom(cameras_, c); }
void Renderer::Add(Light* l) { AddOnce(lights_, l); }
void Renderer::Remove(Light* l) { RemoveFrom(lights_, l); }
void Renderer::Add(MeshRenderer* r) { AddOnce(renderers_, r); }
void Renderer::Remove(MeshRenderer* r) {
    RemoveFrom(renderers_, r);
    // The last frame may still point at it.
    for (auto& d : drawnRenderers_)
        if (d == r) d = nullptr;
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
    qualityVersion_ = 0;
    return true;
}

void Renderer::DetachWindow() {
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
    gl_->SetOptions(o);
    if (window_ && window_->vSyncCount() != QualitySettings::vSyncCount())
        window_->SetVSyncCount(QualitySettings::vSyncCount());
}

void Renderer::BuildFrame() {
    frame_.Clear();
    drawnRenderers_.clear();
    frame_.environment = RenderSettings::Current();

    for (Camera* c : cameras_) {
        if (!c->isActiveAndEnabled()) continue;
        frame_.cameras.emplace_back();
        c->Describe(frame_.cameras.back());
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
    for (MeshRenderer* r : renderers_) {
        r->SetVisibleFromRenderer(false);
        if (!r->isActiveAndEnabled()) continue;
        const Mesh* mesh = r->ResolveMesh();
        if (!mesh || mesh->empty()) continue;
        const Material* m = r->drawnMaterial();
        if (!m) {
            auto* text = r->GetComponent<TextMesh>();
            m = text ? &text->defaultMaterial() : &DefaultMaterial();
        }
        DrawItem d;
        d.mesh = mesh;
        d.material = m;
        d.model = r->transform().LocalToWorld();
        const int layer = r->object().layer;
        d.layerBit = layer >= 0 && layer < 32 ? (1u << layer) : 1u;
        d.castShadows = r->castShadows;
        d.receiveShadows = r->receiveShadows;
        frame_.items.push_back(d);
        drawnRenderers_.push_back(r);
    }
}

void Renderer::Render(World&) {
    if (window_ && !Window::Exists(window_)) {
        // The window went first; carry on headless instead of drawing into nothing.
        Log::Warning("Renderer: the window was closed before the renderer let go of it; drawing stops");
        DetachWindow();
    }
    BuildFrame();
    if (gl_ && window_) {
        ApplyQuality();
        window_->MakeCurrent();
        const int w = window_->drawableWidth(), h = window_->drawableHeight();
        gl_->Render(frame_, w, h);
        gl_->BindForOverlay();
        for (auto& o : overlays_) o.draw({w, h, true});
        if (present_) gl_->Present(w, h);
    } else {
        // Headless: the same visibility answer, without drawing.
        for (auto& item : frame_.items) item.visible = false;
        for (const CameraData& cam : frame_.cameras) {
            const Frustum f(cam.projection * cam.view);
            for (auto& item : frame_.items)
                if (!item.visible && (item.layerBit & cam.cullingMask) &&
                    f.Intersects(item.mesh->bounds().Transformed(item.model)))
                    item.visible = true;
        }
        for (auto& o : overlays_) o.draw({Screen::width(), Screen::height(), false});
    }
    for (size_t i = 0; i < drawnRenderers_.size(); ++i)
        if (drawnRenderers_[i]) drawnRenderers_[i]->SetVisibleFromRenderer(frame_.items[i].visible);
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

const gl::RenderStats* Renderer::stats() const { return gl_ ? &gl_->stats() : nullptr; }

}  // namespace eng
