#pragma once
// How the desktop host's stand-in panels look: a dark full-screen panel for
// interstitials and rewarded videos (title, the seconds left, a close
// button), a banner strip along the bottom, a small native card at the top
// and a notice toast above the banner.
#include <span>
#include <string>

#include "platform/core/Math.h"
#include "platform/host/HostOverlay.h"
#include "platform/ui/UiRect.h"

namespace eng {

class OverlayPainter;

class HostPanelsView {
public:
    // Draws what the overlay shows, bottom to top, on a screen of this size
    // (pixels, y up). `closePressed` draws the close button held down. The
    // notice toast rises above whatever of `keepClear` (the on-screen
    // controls) it would lie on.
    static void Draw(const HostOverlay& overlay, Vec2 screenSize, bool closePressed, OverlayPainter& painter,
                     std::span<const UiRect> keepClear = {});

    // The full-screen panel's close button. It sits at the top left, where
    // none of the on-screen controls are (pause is at the top right, the
    // look area takes the right half, the stick the bottom left), so a tap
    // on it drives nothing else.
    static UiRect CloseButtonRect(Vec2 screenSize);
    static float BannerHeight(Vec2 screenSize);

    static const char* Title(HostPanelKind kind);
    // "Reward in 5 s", "Closes in 3 s": whole seconds, rounded up.
    static std::string CountdownText(const HostPanel& panel);

    static constexpr Color kPanel{0.02f, 0.02f, 0.03f, 0.96f};
    static constexpr Color kCloseFill{0.20f, 0.20f, 0.24f, 0.95f};
    static constexpr Color kCloseFillPressed{0.45f, 0.45f, 0.52f, 1.0f};
};

}  // namespace eng
