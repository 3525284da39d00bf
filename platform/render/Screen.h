#pragma once
// The screen the game draws to: the window's size and mode, or, in a
// headless game, a remembered size so that layout and projection still work.
#include <vector>

#include "platform/render/Resolution.h"

namespace eng {

class Screen {
public:
    static int width();
    static int height();
    static bool fullScreen();
    static void SetFullScreen(bool on);
    // Sizes are clamped to 1..16384; bad values never reach the window.
    static void SetResolution(int width, int height, bool fullScreen);
    // The display's modes, smallest first.
    static std::vector<Resolution> resolutions();
    static Resolution currentResolution();
    // Headless runs: the size to report (default 1280 x 720).
    static void SetHeadlessSize(int width, int height);
};

}  // namespace eng
