// The window itself: display modes, resizing, and the GLES context that
// phones will use (the same shaders must build there).
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"
#include "tests/render/GLTestContext.h"
#include "tests/render/RoomFixture.h"

namespace eng::test {
namespace {

// The window is shared with other tests in this process, so each change of size here is followed
// by a return to the test size.
TEST(WindowTest, ScreenFollowsTheWindowAndItsResolution) {
    Window* window = SharedTestWindow();
    REQUIRE_GL_WINDOW(window);
    EXPECT_EQ(Window::Main(), window);
    EXPECT_EQ(Screen::width(), window->width());
    const auto modes = Screen::resolutions();
    ASSERT_FALSE(modes.empty());
    for (size_t i = 1; i < modes.size(); ++i)
        EXPECT_FALSE(modes[i - 1].width == modes[i].width && modes[i - 1].height == modes[i].height)
            << "each size once";

    Screen::SetResolution(400, 240, false);
    EXPECT_EQ(Screen::width(), 400);
    EXPECT_EQ(Screen::height(), 240);
    EXPECT_FALSE(Screen::fullScreen());
    Screen::SetResolution(kTestWidth, kTestHeight, false);
    EXPECT_EQ(window->width(), kTestWidth);

    // A resize from the system reaches the window's size.
    SDL_Event e{};
    // The event is filled in by hand and passed straight to ProcessEvent, without going through
    // SDL's queue. For a size change SDL puts the width in data1 and the height in data2.
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    e.window.windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
    e.window.data1 = 333;
    e.window.data2 = 222;
    window->MakeCurrent();
    // False means that the event does not ask for the window to close; the quit event below gives
    // true.
    EXPECT_FALSE(window->ProcessEvent(e));
    EXPECT_EQ(window->width(), 333);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_TRUE(window->ProcessEvent(quit)) << "a close request is reported";
    Screen::SetResolution(kTestWidth, kTestHeight, false);
}

TEST(WindowTest, TheShadersBuildAndDrawOnGles3) {
    Window* shared = SharedTestWindow();
    REQUIRE_GL_WINDOW(shared);
    WindowSettings s;
    s.api = GraphicsApi::GLES;
    s.width = kTestWidth;
    s.height = kTestHeight;
    s.hidden = true;
    s.vSyncCount = 0;
    // A failed context is an accepted outcome here, so its log lines are kept off the output. The
    // echo must be back on before GTEST_SKIP, which leaves the function.
    Log::SetEcho(false);
    auto gles = Window::Create(s);
    Log::SetEcho(true);
    if (!gles) GTEST_SKIP() << "this GL offers no GLES 3.0 context";
    EXPECT_TRUE(gles->isGLES());
    {
        // The renderer and the room live in this inner block so that they are destroyed while the
        // GLES context still exists.
        auto renderer = gl::GLRenderer::Create();
        ASSERT_TRUE(renderer) << "the shaders build with the GLES header on " << gles->glVersion();
        Room room;
        RenderFrame f;
        f.environment.ambient = Color(0.01f, 0.01f, 0.01f);
        room.AddTo(f);
        f.cameras.push_back(MakeCamera({0, 1.6f, -3}, Rotation::Identity(), 16.0f / 9.0f));
        LightData torch;
        torch.type = LightType::Spot;
        // The torch shares the camera's position, so the middle of the picture is lit while the
        // corner has little more than the faint ambient light.
        torch.position = {0, 1.6f, -3};
        torch.spotAngle = 35;
        torch.range = 15;
        torch.intensity = 2;
        torch.shadows = true;
        f.lights.push_back(torch);
        renderer->Render(f, kTestWidth, kTestHeight);
        std::vector<uint8_t> px;
        int w = 0, h = 0;
        ASSERT_TRUE(renderer->ReadPixels(px, w, h));
        // A 13 x 13 square at the centre is compared with a 9 x 9 square near the corner. A corner
        // mean of 5 needs a centre above 30, and the added 10 makes an all-black picture fail.
        EXPECT_GT(MeanLuma(px, w, h, w / 2, h / 2, 6), 4.0f * MeanLuma(px, w, h, 8, 8, 4) + 10.0f);
    }
    gles.reset();
    // Later tests draw in the shared window and need its context current again once this one is
    // gone.
    shared->MakeCurrent();
}

TEST(WindowTest, ClosingTheWindowFirstLeavesTheWorldRunningHeadless) {
    Window* shared = SharedTestWindow();
    REQUIRE_GL_WINDOW(shared);
    WindowSettings s;
    s.width = 64;
    s.height = 64;
    s.hidden = true;
    s.vSyncCount = 0;
    // The echo stays off until the end of the test because the closed window is expected to log a
    // warning.
    Log::SetEcho(false);
    auto window = Window::Create(s);
    ASSERT_TRUE(window);
    World world;
    world.MakeCurrent();
    world.CreateObject("Camera")->AddComponent<Camera>();
    Renderer& r = world.System<Renderer>();
    // The renderer gets a plain pointer while the test keeps ownership, so the reset below really
    // destroys the window under it.
    ASSERT_TRUE(r.AttachWindow(window.get()));
    // One step with the window open comes first, so the loss happens to a renderer already in use.
    world.Step(1.0f / 60.0f);
    window.reset();
    // The capture starts after the window is gone, so the warning has to come from the step that
    // follows.
    LogCapture log;
    world.Step(1.0f / 60.0f);
    EXPECT_FALSE(r.hasGL());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "window was closed"));
    std::vector<uint8_t> px;
    int w = 0, h = 0;
    EXPECT_FALSE(r.ReadPixels(px, w, h));
    Log::SetEcho(true);
    shared->MakeCurrent();
}

}  // namespace
}  // namespace eng::test
