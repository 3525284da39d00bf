/*
 * Runs the game from a desktop window, or from a hidden one to write a screenshot. The window is
 * made before the runtime starts, so that a failure can still hand an unstarted runtime to the
 * headless run. The loop then takes events, updates the screen sizes, measures the frame, steps
 * the runtime and presents. It ends when the window is closed or Step returns false, and a
 * screenshot is saved after that, while the renderer still has its window.
 */
#include "app/runtime/WindowedRun.h"

#include <SDL.h>

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/input/SdlInput.h"
#include "platform/render/FrameLimiter.h"
#include "platform/overlay/AttachScreenOverlays.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/gl/UiOverlay.h"

namespace app {

int RunWindowed(GameRuntime& runtime) {
    const Options& o = runtime.options();
    eng::WindowSettings settings;
    settings.title = "Horror";
    settings.width = o.width;
    settings.height = o.height;
    settings.fullScreen = o.fullscreen;
    if (o.gles) settings.api = eng::GraphicsApi::GLES;
    settings.hidden = !o.screenshot.empty();
    auto window = eng::Window::Create(settings);
    if (!window) {
        eng::Log::Warning("No window could be made; running headless instead");
        return runtime.RunHeadless();
    }
    // Status 2 tells a failed input script from other start-up failures, which give 1.
    if (!runtime.Start()) return runtime.scriptFailed() ? 2 : 1;

    eng::World& world = runtime.world();
    auto& renderer = world.System<eng::Renderer>();
    renderer.AttachWindow(window.get());
    auto& ui = world.System<eng::UiSystem>();
    // The canvas draws over the cameras' image.
    eng::InstallUiOverlay(world);
    // On-screen controls and the desktop host's panels draw over the canvas.
    eng::AttachScreenOverlays(world, renderer);
    const bool screenshot = !o.screenshot.empty();
    if (screenshot) renderer.SetPresentToWindow(false);

    // The SDL window comes from the GL context current on this thread, so the game's window must
    // exist by now.
    eng::SdlInput input(SDL_GL_GetCurrentWindow());
    input.SetMouseAsTouch(o.touch);
    eng::Input::SetScreenSize({static_cast<float>(window->width()), static_cast<float>(window->height())});
    // With vertical sync the buffer swap already paces the loop, so the limiter gets 0; without it
    // the limiter is given 60.
    eng::FrameLimiter limiter(window->vSyncCount() > 0 ? 0.0 : 60.0);
    Uint64 last = SDL_GetPerformanceCounter();
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    bool running = true;
    while (running) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            // Clearing the flag does not leave the loop at once: remaining events are handled and
            // one more frame is stepped.
            if (window->ProcessEvent(event) || event.type == SDL_QUIT) running = false;
            input.HandleEvent(event);
        }
        // Read again in each frame, as the window may be resized. Input gets window units and the
        // UI drawable pixels, which differ on a high-density display: 1280 by 720 may be drawn as
        // 2560 by 1440.
        eng::Input::SetScreenSize({static_cast<float>(window->width()), static_cast<float>(window->height())});
        ui.SetScreenSize({static_cast<float>(window->drawableWidth()), static_cast<float>(window->drawableHeight())});
        Uint64 now = SDL_GetPerformanceCounter();
        float dt = static_cast<float>(static_cast<double>(now - last) / frequency);
        last = now;
        // After a stall of 3 s, say, the game advances by 0.25 s rather than taking the whole gap
        // in one step.
        dt = std::clamp(dt, 0.0f, 0.25f);
        // A screenshot run steps the fixed frame time so that it shows the same picture every time.
        if (screenshot) dt = o.frameTime;
        if (!runtime.Step(dt)) running = false;
        input.ApplyCursor();
        // A screenshot run neither presents nor waits, so it steps as fast as it can.
        if (!screenshot) {
            window->SwapBuffers();
            limiter.Wait();
        }
    }
    int status = 0;
    if (screenshot) {
        if (renderer.SaveScreenshot(o.screenshot)) {
            eng::Log::Info("Screenshot written to " + o.screenshot);
        } else {
            eng::Log::Error("Could not write the screenshot " + o.screenshot);
            status = 1;
        }
    }
    // The window is a local and goes away on return, while the renderer belongs to the world, so
    // the link is cut first.
    renderer.DetachWindow();
    return status;
}

}  // namespace app
