#pragma once
// A stand-in host for playing on a desktop: it answers channel, age and
// reward availability from the start-up settings, writes every operation to
// the console, and shows interstitials, the banner, the native panel, notices
// and rewarded videos as overlay panels. A rewarded video plays for a few
// seconds and then sends "RewardSuccess" to the reward object, unless the
// player closes it first.
#include "platform/host/HostChannel.h"
#include "platform/host/HostOverlay.h"

namespace eng {

class DesktopHostChannel : public HostChannel {
public:
    explicit DesktopHostChannel(HostOptions options);

    HostKind kind() const override { return HostKind::Desktop; }
    bool Available() const override { return true; }

    const HostOptions& options() const { return options_; }
    const HostOverlay& overlay() const { return overlay_; }
    // The player pressed the close button of the full-screen panel.
    void ClosePanel();
    // The host was asked to leave the game; the application decides how.
    bool exitRequested() const { return exitRequested_; }

protected:
    std::optional<HostValue> Answer(const HostCall& call) override;
    void Advance(float unscaledDeltaSeconds) override;

private:
    void OpenVideo();
    void React(HostOverlayEvent event);

    HostOptions options_;
    HostOverlay overlay_;
    bool exitRequested_ = false;
};

}  // namespace eng
