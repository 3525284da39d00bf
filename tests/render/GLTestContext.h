#pragma once
// One hidden window with a GL context, shared by every test that draws.
// Without a display the SDL "offscreen" driver serves; a test skips only
// when no GL context can be made at all.
//
// The window lives until the process ends on purpose: closing the last GL
// context unloads the driver, and the driver's own small leaks would then be
// reported against an unknown module that no suppression can name.
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/render/Window.h"
#include "platform/render/gl/GLRenderer.h"

namespace eng::test {

constexpr int kTestWidth = 320, kTestHeight = 180;

inline Window* SharedTestWindow() {
    static Window* window = [] {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        WindowSettings s;
        s.title = "render test";
        s.width = kTestWidth;
        s.height = kTestHeight;
        s.hidden = true;
        s.resizable = false;
        s.vSyncCount = 0;
        return Window::Create(s).release();
    }();
    return window;
}

// Where tests leave their pictures: a temporary folder, never the source tree.
inline std::string TestImagePath(const std::string& name) {
    const auto dir = std::filesystem::temp_directory_path() / "render_tests";
    std::filesystem::create_directories(dir);
    return (dir / name).string();
}

}  // namespace eng::test

#define REQUIRE_GL_WINDOW(window) \
    if (!(window)) GTEST_SKIP() << "no GL context can be created here"
