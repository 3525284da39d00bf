/*
 * Answers host operations by comparing the name with a fixed list: queries return a value from the
 * options, while commands change the overlay or a flag and yield no value. Time enters through
 * Advance, which updates the overlay and hands each event it reports to React; ClosePanel feeds
 * the same function. A reward is therefore delivered when the overlay reports it earned, not when
 * openVideo is called.
 */
#include "platform/host/DesktopHostChannel.h"

#include "platform/core/Log.h"

namespace eng {
namespace {

// Null stands both for a missing argument and for one of the other type, so one check covers both.
// The pointer refers into call.args and must not outlive the call.
const int32_t* IntArg(const HostCall& call, size_t index) {
    return index < call.args.size() ? std::get_if<int32_t>(&call.args[index]) : nullptr;
}

const std::string* StringArg(const HostCall& call, size_t index) {
    return index < call.args.size() ? std::get_if<std::string>(&call.args[index]) : nullptr;
}

}  // namespace

DesktopHostChannel::DesktopHostChannel(HostOptions options) : options_(std::move(options)) {}

std::optional<HostValue> DesktopHostChannel::Answer(const HostCall& call) {
    Log::Info("Host: " + DescribeHostCall(call));
    const std::string& op = call.operation;

    if (op == "getChannel") return options_.channel;
    if (op == "getAge") return options_.age;
    if (op == "getReward") return options_.rewardAvailable;
    if (op == "getStatus") return options_.status;
    if (op == "getShowGuide") return options_.showGuide;

    if (op == "openVideo") {
        OpenVideo();
    } else if (op == "openInsert") {
        const int32_t* placement = IntArg(call, 0);
        if (!placement) {
            Log::Warning("Host: openInsert needs an integer placement");
        } else if (!overlay_.ShowInterstitial(*placement, options_.interstitialSeconds)) {
            Log::Info("Host: interstitial skipped, another full-screen panel is showing");
        }
    } else if (op == "openBanner") {
        overlay_.SetBanner(true);
    } else if (op == "destroyBanner") {
        overlay_.SetBanner(false);
    } else if (op == "openNative") {
        overlay_.SetNative(true);
    } else if (op == "destroyNative") {
        overlay_.SetNative(false);
    } else if (op == "showTip") {
        const std::string* text = StringArg(call, 0);
        if (text) overlay_.ShowTip(*text, options_.tipSeconds);
        else Log::Warning("Host: showTip needs a text");
    } else if (op == "exit") {
        exitRequested_ = true;
    } else if (op == "changeState" || op == "clickYS" || op == "moreGame" || op == "jumpGame") {
        // Nothing to show on a desktop; the console line above is the record.
    } else {
        Log::Warning("Host: unknown operation " + op);
    }
    // Commands and unknown operations alike end without a value, which the typed calls pass on as
    // nullopt.
    return std::nullopt;
}

void DesktopHostChannel::OpenVideo() {
    // Reads the same option that getReward reports, so the two agree.
    if (!options_.rewardAvailable) {
        Log::Info("Host: no rewarded video available");
        return;
    }
    if (!overlay_.ShowRewardedVideo(options_.rewardSeconds))
        Log::Info("Host: rewarded video skipped, another full-screen panel is showing");
}

void DesktopHostChannel::ClosePanel() {
    // Close may report no event, and then there is nothing to react to.
    if (auto event = overlay_.Close()) React(*event);
}

void DesktopHostChannel::Advance(float unscaledDeltaSeconds) {
    for (HostOverlayEvent event : overlay_.Update(unscaledDeltaSeconds)) React(event);
}

void DesktopHostChannel::React(HostOverlayEvent event) {
    switch (event) {
        case HostOverlayEvent::RewardEarned:
            Log::Info("Host: rewarded video finished");
            // Runs the delivery hook at once instead of queueing through Post, so during Update a
            // reward arrives ahead of the messages already posted.
            Deliver(options_.rewardObject, "RewardSuccess");
            break;
        case HostOverlayEvent::RewardClosedEarly:
            Log::Info("Host: rewarded video closed early, no reward");
            break;
        case HostOverlayEvent::InterstitialClosed:
            break;
    }
}

}  // namespace eng
