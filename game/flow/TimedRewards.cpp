/*
 * Runs one countdown against a clock moment that is read once and then advanced frame by frame.
 * Awake picks the instance and the time source, Start launches TimerRoutine, and that waits for
 * FetchDate before it works out the time left from the stored start. Update does nothing until
 * isInitialized is set, so a failed fetch leaves the countdown standing. The signals are static,
 * so listeners can register before an instance exists.
 */
#include "game/flow/TimedRewards.h"

#include <memory>

#include "game/flow/DeviceClock.h"
#include "game/flow/ProgressKeys.h"
#include "game/flow/WorldClockAnswer.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/net/WebRequest.h"
#include "platform/ui/Sprite.h"

namespace game {
namespace {

struct ClockSetting {
    bool set = false;
    std::string url;  // "off": the device clock
};

ClockSetting& ClockOverride() {
    static ClockSetting o;
    return o;
}

DateTime DeviceNow() {
    auto when = DeviceClock::Now();
    // The offset comes in seconds and DateTime takes minutes: 19800 becomes 330.
    return DateTime::FromTimePoint(when, static_cast<int>(DeviceClock::UtcOffsetSeconds(when) / 60));
}

}  // namespace

Ref<TimedRewards> TimedRewards::instance;
Signal<> TimedRewards::onCanClaim;
Signal<int> TimedRewards::onClaimPrize;
Signal<bool, std::string> TimedRewards::onInitialize;

void TimedRewards::SetWorldClockOverride(std::string urlOrOff) {
    ClockOverride() = {true, std::move(urlOrOff)};
}

void TimedRewards::ResetStatics() {
    instance.Reset();
    onCanClaim.Clear();
    onClaimPrize.Clear();
    onInitialize.Clear();
    ClockOverride() = {};
}

void TimedRewards::Awake() {
    if (isSingleton) {
        if (instance && instance.get() != this) {
            // The one from an earlier scene goes on counting.
            inert_ = true;
            world().Destroy(&object());
            return;
        }
        instance = Ref<TimedRewards>(this);
        world().DontDestroyOnLoad(&object());
    } else if (!instance) {
        instance = Ref<TimedRewards>(this);
    }
    // An address replaces worldClockUrl but leaves useWorldClockApi as it was. Having one also
    // skips the headless rule below, so a headless run with an address can ask the service.
    const ClockSetting& o = ClockOverride();
    if (o.set && o.url == "off") useWorldClockApi = false;
    else if (o.set) worldClockUrl = o.url;
    else if (Application::platform() == RuntimePlatform::Headless) useWorldClockApi = false;  // tests and demos stay offline
}

void TimedRewards::OnDestroy() {
    // A spare copy destroyed by Awake must not clear the reference to the live one.
    if (instance.get() == this) instance.Reset();
}

void TimedRewards::Start() {
    if (inert_) return;
    // The full wait stands until the date is known. Set before the routine
    // starts: on the device clock the date is known at once, and the routine
    // has already put the stored start moment into the timer.
    canClaim = true;
    if (ProgressKeys::NewHouse() == 0) timer = maxTime;
    StartRoutine(TimerRoutine());
}

Routine TimedRewards::FetchDate() {
    if (!useWorldClockApi) {
        now = DeviceNow();
        isInitialized = true;
        co_return;
    }
    WebRequestOptions options;
    options.timeoutSeconds = requestTimeout;
    // A negative limit cast to size_t would turn into a huge one, so zero and below fall back to
    // 4096.
    options.maxBytes = static_cast<size_t>(maxAnswerBytes > 0 ? maxAnswerBytes : 4096);
    // The first request is not a retry: with maxRetries at 3, retry runs 0, 1, 2, 3 and four
    // requests go out before the error is kept.
    for (int retry = 0;; ++retry) {
        std::unique_ptr<WebRequest> request = WebRequest::Get(worldClockUrl, options);
        while (request->pending()) co_await Wait::NextFrame();
        std::string error = request->failed() ? request->error() : "";
        // ReadAnswer puts its own reason into error, so an unusable answer takes the same retry
        // path as a failed request.
        if (request->done() && ReadAnswer(request->text(), error)) co_return;
        if (retry < maxRetries) {
            Log::Error("Error Loading World Clock. Retrying connection " + std::to_string(retry + 1));
            continue;
        }
        isErrorConnect = true;
        errorMessage = error;
        Log::Error("Error Loading World Clock:" + error);
        co_return;
    }
}

bool TimedRewards::ReadAnswer(const std::string& text, std::string& error) {
    auto parsed = ReadWorldClockAnswer(text, worldClockFMT, error);
    if (!parsed) return false;
    // The service's time stops at minutes; the device supplies the seconds.
    now = parsed->Plus(DeviceNow().Second());
    Log::Info("World Clock Time: " + DateTimeText::Display(now));
    isInitialized = true;
    return true;
}

Routine TimedRewards::TimerRoutine() {
    co_await FetchDate();
    if (isErrorConnect) {
        onInitialize.Fire(true, errorMessage);
        co_return;
    }
    std::string stored = ProgressKeys::TimedRewardsTime();
    auto started = stored.empty() ? std::nullopt : DateTimeText::ParseRoundTrip(stored);
    if (started) {
        lastRewardTime = *started;
        // With maxTime 3600 and a start 600 seconds ago this is -600 + 3600 = 3000. A start 5000
        // seconds ago gives -1400, and Update announces the end once someone listens.
        timer = lastRewardTime.SecondsSince(now) + maxTime;
    } else {
        if (!stored.empty()) Log::Warning("Saved progress \"TimedRewardsTime\" is not a moment; the countdown starts again");
        timer = maxTime;
        StoreStart();  // a countdown starts now
    }
    onInitialize.Fire(false, "");
}

void TimedRewards::StoreStart() {
    // Turns the time left back into a start moment: a full timer gives now, 3000 left of 3600
    // gives now minus 600 seconds.
    lastRewardTime = now.Plus(timer - maxTime);
    ProgressKeys::SetTimedRewardsTime(DateTimeText::RoundTrip(lastRewardTime));
}

void TimedRewards::Update() {
    if (inert_ || !isInitialized) return;
    // Unscaled time keeps the countdown going while a guide has stopped game time.
    const float dt = Time::unscaledDeltaTime();
    now = now.Plus(dt);
    if (!canClaim) return;
    timer -= dt;
    // Without a listener the end stays unannounced and the timer runs on below zero, so the first
    // panel to register still gets the news.
    if (timer > 0 || announced_ || !onCanClaim.HasListeners()) return;
    announced_ = true;
    // Stored before the news goes out: told only once, the panel must find
    // the house already open.
    if (ProgressKeys::NewHouse() == 0) {
        Log::Info("onCanClaim");
        ProgressKeys::SetNewHouse(1);
    }
    onCanClaim.Fire();
}

void TimedRewards::ClaimReward(int index) {
    StoreStart();
    timer = maxTime;
    canClaim = false;
    announced_ = false;
    onClaimPrize.Fire(index);
}

void TimedRewards::Reset() {
    ProgressKeys::DeleteTimedRewardsTime();
    canClaim = true;
    timer = 0;
    // Marked as announced because the signal is fired right here; otherwise Update would see the
    // zero timer and fire it again.
    announced_ = true;
    onCanClaim.Fire();
}

REGISTER_COMPONENT(TimedRewards, t) {
    t.Field("isSingleton", &TimedRewards::isSingleton);
    t.Field("worldClockUrl", &TimedRewards::worldClockUrl);
    t.Field("worldClockFMT", &TimedRewards::worldClockFMT);
    t.Field("useWorldClockApi", &TimedRewards::useWorldClockApi);
    t.Field("maxRetries", &TimedRewards::maxRetries);
    t.Field("maxTime", &TimedRewards::maxTime);
    t.Field("rewards", &TimedRewards::rewards);
    t.Field("requestTimeout", &TimedRewards::requestTimeout);
    t.Field("maxAnswerBytes", &TimedRewards::maxAnswerBytes);
    t.Operation("ClaimReward", &TimedRewards::ClaimReward);
    t.Operation("Reset", &TimedRewards::Reset);
}

}  // namespace game
