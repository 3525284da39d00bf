/*
 * Attaches the window only if the renderer has no GL backend yet, then steps and swaps frame by
 * frame and saves once, after the last step.
 */
#include "platform/render/Screenshot.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"

namespace eng::Screenshot {

bool Capture(World& world, Window& window, int frames, const std::string& path, float dt) {
    Renderer& r = world.System<Renderer>();
    if (!r.hasGL() && !r.AttachWindow(&window)) return false;
    if (!std::isfinite(dt) || dt <= 0.0f) dt = 1.0f / 60.0f;
    // Zero or a negative count still steps once, so there is a frame to save.
    frames = std::clamp(frames, 1, 1000000);
    for (int i = 0; i < frames; ++i) {
        world.Step(dt);
        window.SwapBuffers();
    }
    if (!r.SaveScreenshot(path)) return false;
    Log::Info("Screenshot written to " + path + " after " + std::to_string(frames) + " frames");
    return true;
}

}  // namespace eng::Screenshot
