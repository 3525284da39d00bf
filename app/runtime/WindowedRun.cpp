#include "app/runtime/WindowedRun.h"

#include <SDL.h>

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/input/SdlInput.h"
#include "platform/render/FrameLimiter.h"
#include "platform/render/Window.h"

namespace app {

int RunWindowed(GameRuntime& runtime) {
    const Options& o = runtime.options();
    eng::WindowSettings settings;
    settings.title = "Horror";
    settings.width = o.width;
    settings.height = o.height;
    settings.fullScreen = o.fullscreen;
    auto window = eng::Window::Create(settings);
    if (!window) {
        eng::Log::Warning("No window could be made; running headless instead");
        return runtime.RunHeadless();
    }
    if (!runtime.Start()) return runtime.scriptFailed() ? 2 : 1;

    eng::SdlInput input(SDL_GL_GetCurrentWindow());
    input.SetMouseAsTouch(o.touch);
    eng::Input::SetScreenSize({static_cast<float>(window->width()), static_cast<float>(window->height())});
    eng::FrameLimiter limiter(window->vSyncCount() > 0 ? 0.0 : 60.0);
    Uint64 last = SDL_GetPerformanceCounter();
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    bool running = true;
    while (running) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            if (window->ProcessEvent(event) || event.type == SDL_QUIT) running = false;
            input.HandleEvent(event);
        }
        eng::Input::SetScreenSize({static_cast<float>(window->width()), static_cast<float>(window->height())});
        Uint64 now = SDL_GetPerformanceCounter();
        float dt = static_cast<float>(static_cast<double>(now - last) / frequency);
        last = now;
        dt = std::clamp(dt, 0.0f, 0.25f);
        if (!runtime.Step(dt)) running = false;
        input.ApplyCursor();
        window->SwapBuffers();
        limiter.Wait();
    }
    return 0;
}

}  // namespace app
