// Renders a scene through the game's renderer with the canvas, the on-screen
// touch controls and the desktop host's panels over it, and writes a PNG:
//   SDL_VIDEODRIVER=offscreen overlay_screenshot --scene DemoRoom --out overlay.png
// Options: --width W --height H --frames N; --press ID holds an on-screen
// button (e.g. jump) so its pressed look shows; --stick X,Y pushes the stick;
// --panel video|interstitial|none opens a full-screen host panel; --banner
// and --tip TEXT show the banner and a notice.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/World.h"
#include "platform/host/DesktopHostChannel.h"
#include "platform/host/HostChannelSystem.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/input/TouchControls.h"
#include "platform/overlay/AttachScreenOverlays.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/gl/UiOverlay.h"

// Returns 2 for a bad command line, 1 if the window, renderer, scene or screenshot fails, and 0
// once the image is written.
int main(int argc, char** argv) {
    std::string scene = "DemoRoom", out = "overlay.png", panel = "video", tip;
    int width = 1280, height = 720, frames = 3;
    std::vector<std::string> presses;
    bool banner = false;
    eng::Vec2 stick{0, 0};
    for (int i = 1; i < argc; ++i) {
        const std::string key = argv[i];
        // Handled before the value check because it is the one option that takes no value. The
        // others consume the argument after them.
        if (key == "--banner") {
            banner = true;
            continue;
        }
        if (i + 1 >= argc) {
            std::fprintf(stderr, "%s needs a value\n", key.c_str());
            return 2;
        }
        const std::string value = argv[++i];
        // atoi gives 0 for text that isn't a number, so the lower bounds also catch bad input: a
        // width of "abc" becomes 16 and a frame count of "abc" becomes 1. A stick value of "0.5"
        // sets x and leaves y at 0.
        if (key == "--scene") scene = value;
        else if (key == "--out") out = value;
        else if (key == "--width") width = std::max(16, std::atoi(value.c_str()));
        else if (key == "--height") height = std::max(16, std::atoi(value.c_str()));
        else if (key == "--frames") frames = std::max(1, std::atoi(value.c_str()));
        else if (key == "--press") presses.push_back(value);
        else if (key == "--panel") panel = value;
        else if (key == "--tip") tip = value;
        else if (key == "--stick") std::sscanf(value.c_str(), "%f,%f", &stick.x, &stick.y);
        else {
            std::fprintf(stderr, "unknown option %s\n", key.c_str());
            return 2;
        }
    }
    eng::WindowSettings ws;
    ws.title = "Overlay screenshot";
    ws.width = width;
    ws.height = height;
    ws.hidden = true;
    // Declared outside the inner block so that it outlives the world, whose renderer is given only
    // a raw pointer to it.
    auto window = eng::Window::Create(ws);
    if (!window) return 1;
    int status = 0;
    {
        eng::HostOptions options;
        options.kind = eng::HostKind::Desktop;
        // Installed before the world is built, so the channel is already current when
        // HostChannelSystem is added.
        eng::HostChannel::SetCurrent(std::make_unique<eng::DesktopHostChannel>(options));

        eng::World world;
        world.System<eng::InputSystem>();
        world.System<eng::HostChannelSystem>();
        auto& renderer = world.System<eng::Renderer>();
        if (!renderer.AttachWindow(window.get())) return 1;
        renderer.SetPresentToWindow(false);
        eng::InstallUiOverlay(world);
        eng::AttachScreenOverlays(world, renderer);
        // Input works in window units and the UI in drawable pixels. On a high-density display the
        // two can differ, for example 1280 against 2560 across.
        const eng::Vec2 screen{static_cast<float>(window->width()), static_cast<float>(window->height())};
        eng::Input::SetScreenSize(screen);
        world.System<eng::UiSystem>().SetScreenSize(
            {static_cast<float>(window->drawableWidth()), static_cast<float>(window->drawableHeight())});
        if (!world.scenes().LoadSceneNow(scene)) return 1;

        auto& controls = eng::Input::touchControls();
        controls.SetEnabled(true);
        // Each press gets its own finger id, so several buttons can be held at once: two presses
        // use 1 and 2, and the stick then takes 3. No touch is lifted, so they are all still held
        // when the image is taken.
        int finger = 1;
        for (const std::string& id : presses) {
            const eng::TouchControls::Button* b = controls.FindButton(id);
            if (b) eng::Input::TouchDown(finger++, b->center);
            else eng::Log::Error("No on-screen button " + id);
        }
        if (stick != eng::Vec2{0, 0}) {
            // The finger lands on the centre and then moves, so the push is a drag away from it.
            // The y is negated because touch positions grow downward: 0,1 moves the finger one
            // radius up.
            eng::Input::TouchDown(finger, controls.stickCenter());
            eng::Input::TouchMove(finger, controls.stickCenter() +
                                              eng::Vec2{stick.x, -stick.y} * controls.stickRadius());
        }
        eng::HostChannel& host = eng::HostChannel::Current();
        // Any other value, such as "none", opens no panel.
        if (panel == "video") host.Call("openVideo");
        else if (panel == "interstitial") host.Call("openInsert", {int32_t{0}});
        if (banner) host.Call("openBanner");
        if (!tip.empty()) host.Call("showTip", {tip});
        // The fixed step makes game time independent of the machine's speed. The default three
        // frames add up to 0.05 seconds, so countdowns and tips have barely moved.
        for (int f = 0; f < frames; ++f) world.Step(1.0f / 60.0f);
        if (!renderer.SaveScreenshot(out)) status = 1;
        else eng::Log::Info("Wrote " + out);
        // Detached while both the window and the world still exist.
        renderer.DetachWindow();
    }
    // Done after the block has destroyed the world, so its systems have the channel for as long as
    // they live.
    eng::HostChannel::SetCurrent(nullptr);
    return status;
}
