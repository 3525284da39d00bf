#include "platform/host/HostOverlay.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

// Frame times add up with rounding error; a countdown this close to zero has
// run out, or a 3-second panel at 0.1 s a frame would linger a 31st frame.
constexpr float kDoneWithin = 1e-4f;

// NaN, infinite and negative times become zero, so one bad frame time cannot spoil a countdown.
float Sane(float seconds) { return std::isfinite(seconds) && seconds > 0 ? seconds : 0.0f; }

}  // namespace

const char* HostPanelKindName(HostPanelKind kind) {
    switch (kind) {
        case HostPanelKind::Interstitial: return "interstitial";
        case HostPanelKind::RewardedVideo: return "rewarded video";
        case HostPanelKind::Banner: return "banner";
        case HostPanelKind::Native: return "native";
        case HostPanelKind::Tip: return "tip";
    }
    return "panel";
}

bool HostOverlay::ShowInterstitial(int32_t placement, float seconds) {
    if (fullScreen_) return false;
    fullScreen_ = HostPanel{HostPanelKind::Interstitial, placement, "", Sane(seconds), true};
    return true;
}

bool HostOverlay::ShowRewardedVideo(float seconds) {
    if (fullScreen_) return false;
    fullScreen_ = HostPanel{HostPanelKind::RewardedVideo, 0, "", Sane(seconds), true};
    return true;
}

void HostOverlay::ShowTip(std::string text, float seconds) {
    tip_ = HostPanel{HostPanelKind::Tip, 0, std::move(text), Sane(seconds), true};
}

std::vector<HostOverlayEvent> HostOverlay::Update(float seconds) {
    std::vector<HostOverlayEvent> events;
    seconds = Sane(seconds);
    if (fullScreen_) {
        // A zero-length panel still ends on the next update, never at once.
        fullScreen_->secondsLeft = std::max(0.0f, fullScreen_->secondsLeft - seconds);
        if (fullScreen_->secondsLeft <= kDoneWithin) {
            // Reads the kind before the reset destroys the panel.
            events.push_back(fullScreen_->kind == HostPanelKind::RewardedVideo ? HostOverlayEvent::RewardEarned
                                                                                : HostOverlayEvent::InterstitialClosed);
            fullScreen_.reset();
        }
    }
    // A notice runs beside the full-screen panel and ends without an event.
    if (tip_) {
        tip_->secondsLeft = std::max(0.0f, tip_->secondsLeft - seconds);
        if (tip_->secondsLeft <= kDoneWithin) tip_.reset();
    }
    return events;
}

std::optional<HostOverlayEvent> HostOverlay::Close() {
    if (!fullScreen_) return std::nullopt;
    // Copied first, since the reset below leaves no panel to ask.
    HostPanelKind kind = fullScreen_->kind;
    fullScreen_.reset();
    return kind == HostPanelKind::RewardedVideo ? HostOverlayEvent::RewardClosedEarly
                                                : HostOverlayEvent::InterstitialClosed;
}

// The order of the pushes is the drawing order, so a notice lies over a full-screen panel. The
// result is a copy and does not follow later updates.
std::vector<HostPanel> HostOverlay::Visible() const {
    std::vector<HostPanel> shown;
    if (banner_) shown.push_back({HostPanelKind::Banner, 0, "", 0, false});
    if (native_) shown.push_back({HostPanelKind::Native, 0, "", 0, false});
    if (fullScreen_) shown.push_back(*fullScreen_);
    if (tip_) shown.push_back(*tip_);
    return shown;
}

}  // namespace eng
