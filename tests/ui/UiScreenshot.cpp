// Renders a scene through the game's renderer with the canvas overlay and
// writes a PNG, for looking at the interface without the rest of the game:
//   SDL_VIDEODRIVER=offscreen ui_screenshot --scene UiSample --out ui.png
// Options: --width W --height H --frames N, and --tap PATH (taps an element
// by path before the last frame, e.g. to open a drop-down).
#include <cstdio>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/gl/UiOverlay.h"

int main(int argc, char** argv) {
    std::string scene = "UiSample", out = "ui.png";
    int width = 1280, height = 720, frames = 3;
    std::vector<std::string> taps;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string key = argv[i], value = argv[i + 1];
        if (key == "--scene") scene = value;
        else if (key == "--out") out = value;
        else if (key == "--width") width = std::max(16, std::atoi(value.c_str()));
        else if (key == "--height") height = std::max(16, std::atoi(value.c_str()));
        else if (key == "--frames") frames = std::max(1, std::atoi(value.c_str()));
        else if (key == "--tap") taps.push_back(value);
        else {
            std::fprintf(stderr, "unknown option %s\n", key.c_str());
            return 2;
        }
    }
    eng::WindowSettings ws;
    ws.title = "UI screenshot";
    ws.width = width;
    ws.height = height;
    ws.hidden = true;
    auto window = eng::Window::Create(ws);
    if (!window) return 1;
    int status = 0;
    {
        eng::World world;
        auto& renderer = world.System<eng::Renderer>();
        if (!renderer.AttachWindow(window.get())) return 1;
        renderer.SetPresentToWindow(false);
        eng::InstallUiOverlay(world);
        auto& ui = world.System<eng::UiSystem>();
        ui.readInput = false;
        eng::Input::SetScreenSize({static_cast<float>(window->width()), static_cast<float>(window->height())});
        if (!world.scenes().LoadSceneNow(scene)) return 1;
        for (int f = 0; f < frames; ++f) {
            if (f == frames - 1)
                for (const std::string& path : taps)
                    if (!eng::UiTap(path)) eng::Log::Error("Nothing to tap at " + path);
            world.Step(1.0f / 60.0f);
        }
        if (!renderer.SaveScreenshot(out)) status = 1;
        else eng::Log::Info("Wrote " + out);
        renderer.DetachWindow();
    }
    return status;
}
