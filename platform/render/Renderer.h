#pragma once
// The rendering subsystem of a world. Every frame it gathers the enabled
// cameras, lights and mesh renderers, marks which renderers some camera sees
// (also in headless runs, where nothing is drawn), and, once a window is
// attached, draws the cameras by depth with their image effects, then the
// overlays (the UI canvas), and copies the frame to the window.
//
// What a camera sees comes from a tree over the renderers that stand still
// (CullTree), plus a short list of those that moved lately; a renderer that
// has stood still for a while goes back into the tree. Headless frames
// build no draw list at all.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/render/CullTree.h"
#include "platform/render/RenderFrame.h"

namespace eng {

class Camera;
class Light;
class MeshRenderer;
class TextureWorkers;
class Window;
namespace gl {
class GLRenderer;
struct RenderStats;
}

struct OverlayContext {
    int width = 0;   // frame size in pixels
    int height = 0;
    bool gl = false;  // a GL context is current and the frame is bound for drawing
};
using OverlayDrawer = std::function<void(const OverlayContext&)>;

class Renderer : public EngineSystem {
public:
    Renderer();
    ~Renderer() override;

    int Order() const override { return 1000; }
    void Render(World& world) override;
    void OnSceneUnloading(World& world) override;
    // Reads the scene's "settings": { "render": { ... } } (see RenderSettings).
    void OnSceneLoaded(World& world) override;

    // Makes the GL backend on the window's context; false (one console
    // error) when it cannot be made, and the world goes on headless.
    bool AttachWindow(Window* window);
    void DetachWindow();
    bool hasGL() const { return gl_ != nullptr; }
    // Off: the frame is drawn but not copied to the window (screenshots, benchmarks).
    void SetPresentToWindow(bool on) { present_ = on; }

    // Overlays draw after the cameras, in the order added.
    int AddOverlay(OverlayDrawer drawer);
    void RemoveOverlay(int id);

    // The last frame drawn, RGBA, top row first.
    bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height);
    bool SaveScreenshot(const std::string& path);
    const gl::RenderStats* stats() const;
    // Blocks until the last frame is drawn (benchmarks time whole frames).
    void Finish();
    const RenderFrame& lastFrame() const { return frame_; }

    // Renderers in the culling tree and those tested one by one this frame.
    struct CullingStats {
        int inTree = 0;
        int moving = 0;
        int treeBuilds = 0;  // since the renderer was made
    };
    const CullingStats& cullingStats() const { return culling_; }

    Camera* mainCamera() const;
    const std::vector<Camera*>& cameras() const { return cameras_; }

    // Called by the components as they are enabled and disabled.
    void Add(Camera* c);
    void Remove(Camera* c);
    void Add(Light* l);
    void Remove(Light* l);
    void Add(MeshRenderer* r);
    void Remove(MeshRenderer* r);

private:
    struct Entry {
        MeshRenderer* renderer;
        Bounds box;
        int quietFrames;
        bool hasBox;
        bool inTree;
    };
    void BuildFrame();
    void UpdateCulling();
    void MarkVisible();
    void BuildItems();
    void MarkSeen(MeshRenderer* r, uint32_t cullingMask, int item);
    void FeedTextureWorkers();
    void ApplyQuality();

    Window* window_ = nullptr;
    std::unique_ptr<gl::GLRenderer> gl_;
    bool present_ = true;
    uint64_t qualityVersion_ = 0;
    std::vector<Camera*> cameras_;
    std::vector<Light*> lights_;
    std::vector<Entry> entries_;
    std::vector<uint32_t> moving_;       // entries not in the tree
    std::vector<int> itemOf_;            // entry to frame_.items index, -1 for none (drawn frames)
    std::vector<MeshRenderer*> seen_;    // marked visible this frame
    CullTree tree_;
    std::vector<Bounds> treeBoxes_;
    std::vector<uint32_t> treeIds_;
    bool treeDirty_ = true;
    CullingStats culling_;
    std::unique_ptr<TextureWorkers> textureWorkers_;
    struct Overlay {
        int id;
        OverlayDrawer draw;
    };
    std::vector<Overlay> overlays_;
    int nextOverlay_ = 1;
    RenderFrame frame_;
};

}  // namespace eng
