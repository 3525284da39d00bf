#pragma once
// What the desktop host shows over the game in place of advertisements: at
// most one full-screen panel (an interstitial or a rewarded video) with a
// countdown and a close button, a banner, a native advertisement and a short
// notice. This is only the state; the user interface draws it.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace eng {

enum class HostPanelKind { Interstitial, RewardedVideo, Banner, Native, Tip };

const char* HostPanelKindName(HostPanelKind kind);

struct HostPanel {
    HostPanelKind kind;
    int32_t placement = 0;     // interstitials: where the game asked for it
    std::string text;          // notices
    float secondsLeft = 0;     // countdown; banners and native panels have none
    bool timed = false;
};

// Something that happened in Update() or Close().
enum class HostOverlayEvent {
    RewardEarned,        // a rewarded video played to its end
    RewardClosedEarly,   // the player closed it before the end: no reward
    InterstitialClosed,  // by the player or at the end of its countdown
};

class HostOverlay {
public:
    // False (and nothing changes) while another full-screen panel is up.
    bool ShowInterstitial(int32_t placement, float seconds);
    bool ShowRewardedVideo(float seconds);
    void SetBanner(bool shown) { banner_ = shown; }
    void SetNative(bool shown) { native_ = shown; }
    // A new notice replaces the one showing.
    void ShowTip(std::string text, float seconds);

    // Counts down; a rewarded video that reaches zero earns its reward and
    // closes, an interstitial closes, a notice goes away.
    std::vector<HostOverlayEvent> Update(float seconds);
    // The player's close button on the full-screen panel.
    std::optional<HostOverlayEvent> Close();

    const std::optional<HostPanel>& fullScreen() const { return fullScreen_; }
    const std::optional<HostPanel>& tip() const { return tip_; }
    bool bannerShown() const { return banner_; }
    bool nativeShown() const { return native_; }
    // Everything shown, bottom to top, for drawing.
    std::vector<HostPanel> Visible() const;

private:
    std::optional<HostPanel> fullScreen_;
    std::optional<HostPanel> tip_;
    bool banner_ = false;
    bool native_ = false;
};

}  // namespace eng
