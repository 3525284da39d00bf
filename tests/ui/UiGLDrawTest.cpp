// The sample screen drawn for real (GL through the renderer's overlay),
// checked by its pixels. Skips where no GL context can be made at all.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/core/SceneManager.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/gl/UiOverlay.h"

namespace eng {
namespace {

// Lives until the process ends: closing the last context unloads the driver,
// whose own small leaks would then be reported against an unknown module.
Window* SharedWindow() {
    static Window* window = [] {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        WindowSettings s;
        s.title = "ui test";
        s.width = 640;
        s.height = 360;
        s.hidden = true;
        s.resizable = false;
        s.vSyncCount = 0;
        return Window::Create(s).release();
    }();
    return window;
}

struct Pixel {
    int r, g, b;
};

TEST(UiGLDraw, SampleScreenShowsItsColoursAndText) {
    Window* window = SharedWindow();
    if (!window) GTEST_SKIP() << "no GL context can be created here";
    std::vector<uint8_t> px;
    int w = 0, h = 0;
    {
        World world;
        auto& renderer = world.System<Renderer>();
        ASSERT_TRUE(renderer.AttachWindow(window));
        renderer.SetPresentToWindow(false);
        InstallUiOverlay(world);
        world.System<UiSystem>().readInput = false;
        Input::SetScreenSize({static_cast<float>(window->width()), static_cast<float>(window->height())});
        ASSERT_TRUE(world.scenes().LoadSceneNow("UiSample"));
        for (int i = 0; i < 2; ++i) world.Step(1.0f / 60.0f);
        ASSERT_TRUE(renderer.ReadPixels(px, w, h));
        renderer.DetachWindow();
    }
    ASSERT_EQ(w, 640);
    ASSERT_EQ(h, 360);
    // Positions in the 1280 x 720 layout, from the top left; the screen is half that.
    auto at = [&](int x, int y) {
        const size_t i = (static_cast<size_t>(y / 2) * w + x / 2) * 4;
        return Pixel{px[i], px[i + 1], px[i + 2]};
    };
    auto near = [](Pixel p, Pixel q) { return std::abs(p.r - q.r) < 14 && std::abs(p.g - q.g) < 14 && std::abs(p.b - q.b) < 14; };
    const Pixel background = at(100, 360), panel = at(280, 640), start = at(316, 267), locked = at(676, 244);
    EXPECT_TRUE(near(background, {0x14, 0x16, 0x1c})) << background.r << " " << background.g << " " << background.b;
    EXPECT_TRUE(near(panel, {0x2a, 0x2f, 0x3a})) << panel.r << " " << panel.g << " " << panel.b;
    EXPECT_TRUE(near(start, {0xf0, 0xb4, 0x3c})) << start.r << " " << start.g << " " << start.b;
    // The locked button is drawn at half opacity in its disabled grey over the panel.
    EXPECT_TRUE(near(locked, {(153 + 0x2a) / 2, (153 + 0x2f) / 2, (153 + 0x3a) / 2})) << locked.r << " " << locked.g << " " << locked.b;
    // The title line has bright text in it.
    int bright = 0;
    for (int y = 72; y < 126; y += 2)
        for (int x = 520; x < 760; x += 2)
            if (at(x, y).r > 200 && at(x, y).g > 200) ++bright;
    EXPECT_GT(bright, 40);
}

}  // namespace
}  // namespace eng
