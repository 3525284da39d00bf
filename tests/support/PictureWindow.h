#pragma once
// One hidden 960x540 window for the pictures a test process takes of a
// level, or null when no GL context can be made here. It lives until the
// process ends: closing the last GL context would unload the driver, and its
// small leaks could no longer be named.
#include <cstdlib>

#include "platform/render/Window.h"

namespace testing_support {

inline eng::Window* PictureWindow() {
    static eng::Window* window = [] {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        eng::WindowSettings s;
        s.title = "level pictures";
        s.width = 960;
        s.height = 540;
        s.hidden = true;
        s.resizable = false;
        s.vSyncCount = 0;
        return eng::Window::Create(s).release();
    }();
    return window;
}

}  // namespace testing_support
