/*
 * Each call goes to the main window when there is one and otherwise to a remembered headless
 * state, so callers need no test of their own. The window is looked up afresh on every call, and
 * nothing here copies values between it and the headless state.
 */
#include "platform/render/Screen.h"

#include <algorithm>

#include "platform/render/Window.h"

namespace eng {
namespace {
struct Headless {
    int width = 1280, height = 720;
    bool fullScreen = false;
};
// The static is built on the first call, so it is ready even when another static initialiser asks
// for it.
Headless& H() {
    static Headless h;
    return h;
}
}  // namespace

int Screen::width() { return Window::Main() ? Window::Main()->width() : H().width; }
int Screen::height() { return Window::Main() ? Window::Main()->height() : H().height; }
bool Screen::fullScreen() { return Window::Main() ? Window::Main()->fullScreen() : H().fullScreen; }

void Screen::SetFullScreen(bool on) {
    if (Window* w = Window::Main()) w->SetFullScreen(on);
    else H().fullScreen = on;
}

void Screen::SetResolution(int width, int height, bool fullScreen) {
    // A request for 0 x 20000 becomes 1 x 16384 on both paths.
    width = std::clamp(width, 1, 16384);
    height = std::clamp(height, 1, 16384);
    if (Window* w = Window::Main()) {
        w->SetResolution(width, height, fullScreen);
        return;
    }
    H() = {width, height, fullScreen};
}

std::vector<Resolution> Screen::resolutions() {
    if (Window* w = Window::Main()) return w->Resolutions();
    return {{800, 600, 60}, {1280, 720, 60}, {1920, 1080, 60}};
}

Resolution Screen::currentResolution() {
    if (Window* w = Window::Main()) return w->CurrentResolution();
    return {H().width, H().height, 60};
}

void Screen::SetHeadlessSize(int width, int height) {
    H().width = std::clamp(width, 1, 16384);
    H().height = std::clamp(height, 1, 16384);
}

}  // namespace eng
