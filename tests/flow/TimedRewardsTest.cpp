// The timed unlock against the local time service, which each test starts
// and stops: counting across a restart by the service's clock, a service
// that is down, lies, stalls or answers garbage, and the store's writes.
#include <chrono>
#include <thread>

#include "app/timeservice/LocalTimeService.h"
#include "game/flow/DeviceClock.h"
#include "game/flow/ProgressKeys.h"
#include "game/flow/TimedRewards.h"
#include "game/flow/TimedRewardsInterface.h"
#include "platform/core/Application.h"
#include "platform/net/WebRequestSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "tests/host_game/GameTestEnvironment.h"

namespace flow_test {
namespace {

using namespace std::chrono;
using game::DateTime;
using game::DateTimeText::Parse;
using game::ProgressKeys;
using game::TimedRewards;
using timeservice::Mode;

// 2027-03-02 19:45:00 UTC on the service; the device clock says 2001.
constexpr seconds kServiceStart{1804016700};
constexpr seconds kDeviceTime{990000000};

class TimedRewardsTest : public testing_support::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        TimedRewards::ResetStatics();
        // A windowed game asks its service; earlier headless runs in this process must not decide that.
        eng::Application::SetPlatform(eng::RuntimePlatform::LinuxDesktop);
        world.System<eng::WebRequestSystem>();
        serviceNow = system_clock::time_point(kServiceStart);
        service.SetClock([this] { return serviceNow.load(); });
        ASSERT_TRUE(service.Start());
        game::DeviceClock::Set([] { return system_clock::time_point(kDeviceTime); });
    }
    void TearDown() override {
        service.Stop();
        game::DeviceClock::Set({});
        TimedRewards::ResetStatics();
        GameTest::TearDown();
    }

    // The unlock and its panel, as the menu has them.
    TimedRewards* Launch(float timeout = 2.0f) {
        eng::SceneObject* holder = world.CreateObject("TimedRewards");
        rewards = holder->AddComponent<TimedRewards>();
        rewards->worldClockUrl = service.url();
        rewards->requestTimeout = timeout;
        eng::SceneObject* panel = world.CreateObject("Panel");
        info = world.CreateObject("Info", &panel->transform())->AddComponent<eng::Text>();
        claim = world.CreateObject("Claim", &panel->transform())->AddComponent<eng::Button>();
        auto* ui = panel->AddComponent<game::TimedRewardsInterface>();
        ui->textInfo = eng::Ref<eng::Text>(info);
        ui->buttonClaim = eng::Ref<eng::Button>(claim);
        return rewards;
    }
    // The game closed and opened again: the store stays.
    void Restart() {
        for (eng::Transform* root : std::vector<eng::Transform*>(world.roots())) world.DestroyImmediate(&root->object());
        TimedRewards::ResetStatics();
        eng::Prefs::Close();
        ASSERT_TRUE(eng::Prefs::Open(dataDir / "prefs.sqlite"));
        ProgressKeys::ForgetWarnings();
    }
    // Frames of 20 ms until `done` or ten seconds of the machine's time.
    template <class F>
    bool Until(F done) {
        auto deadline = steady_clock::now() + seconds(10);
        while (!done() && steady_clock::now() < deadline) {
            Frame(0.02f);
            std::this_thread::yield();
        }
        return done();
    }
    void PlayFor(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / 0.02f + 0.5f); ++i) Frame(0.02f);
    }
    bool Settled() { return rewards->isInitialized || rewards->isErrorConnect; }
    int ErrorLines(const char* fragment) { return log.CountContaining(fragment); }

    timeservice::LocalTimeService service;
    std::atomic<system_clock::time_point> serviceNow;
    TimedRewards* rewards = nullptr;
    eng::Text* info = nullptr;
    eng::Button* claim = nullptr;
};

TEST_F(TimedRewardsTest, ACountdownCarriesOverARestartAndEndsAfterMaxTimeByTheServicesClock) {
    Launch();
    ASSERT_TRUE(Until([&] { return rewards->isInitialized; })) << log.Text();
    EXPECT_TRUE(log.Contains("World Clock Time: 2027/03/02 19:45:"));
    EXPECT_NEAR(rewards->timer, 3600, 0.1);
    auto started = game::DateTimeText::ParseRoundTrip(ProgressKeys::TimedRewardsTime());
    ASSERT_TRUE(started);
    EXPECT_NEAR(started->SecondsSince(DateTime::FromTimePoint(system_clock::time_point(kServiceStart), 0)), 0, 60);
    PlayFor(1);
    EXPECT_EQ(info->text, "00:59:59");
    EXPECT_FALSE(claim->interactable);

    Restart();
    // 58 minutes and 58 seconds later by the service, which tells minutes;
    // the device, set years back, only lends its seconds.
    serviceNow = serviceNow.load() + seconds(3538);
    game::DeviceClock::Set([] { return system_clock::time_point(kDeviceTime + seconds(58)); });
    Launch();
    ASSERT_TRUE(Until([&] { return rewards->isInitialized; }));
    EXPECT_NEAR(rewards->timer, 62, 0.1);
    EXPECT_EQ(ProgressKeys::NewHouse(), 0);
    PlayFor(61.9f);
    EXPECT_EQ(ProgressKeys::NewHouse(), 0);
    PlayFor(0.2f);
    EXPECT_EQ(ProgressKeys::NewHouse(), 1);
    EXPECT_EQ(info->text, "Reward Ready!");
    EXPECT_TRUE(claim->interactable);
    EXPECT_TRUE(log.Contains("Reward Ready!"));
    claim->Press();
    EXPECT_FALSE(claim->interactable);
}

TEST_F(TimedRewardsTest, AServiceThatIsDownIsAskedThreeTimesMoreThenReportedAndNothingCounts) {
    for (Mode mode : {Mode::Fail, Mode::Truth}) {
        SCOPED_TRACE(static_cast<int>(mode));
        service.SetMode(mode);
        if (mode == Mode::Truth) service.Stop();  // nothing listens at all
        bool reported = false;
        std::string message;
        TimedRewards::onInitialize.Add([&](bool error, const std::string& text) {
            reported = error;
            message = text;
        });
        Launch();
        ASSERT_TRUE(Until([&] { return Settled(); }));
        EXPECT_TRUE(rewards->isErrorConnect);
        EXPECT_FALSE(rewards->isInitialized);
        for (const char* line : {"Retrying connection 1", "Retrying connection 2", "Retrying connection 3"})
            EXPECT_EQ(ErrorLines(line), 1) << line;
        EXPECT_EQ(ErrorLines("Error Loading World Clock:"), 1);
        EXPECT_TRUE(reported);
        EXPECT_EQ(message, rewards->errorMessage);
        EXPECT_FALSE(message.empty());
        PlayFor(1);
        EXPECT_EQ(ProgressKeys::TimedRewardsTime(), "");
        Restart();
        log.Clear();
    }
}

TEST_F(TimedRewardsTest, EachGarbageAnswerCountsAsAFailedFetch) {
    struct Case {
        Mode mode;
        const char* why;
    };
    for (const Case& c : {Case{Mode::NotJson, "not JSON"}, Case{Mode::NoField, "no \"currentDateTime\""},
                          Case{Mode::BadTime, "is not a time"}, Case{Mode::Huge, ""}}) {
        SCOPED_TRACE(c.why);
        service.SetMode(c.mode);
        int before = service.requests();
        Launch();
        ASSERT_TRUE(Until([&] { return Settled(); }));
        EXPECT_TRUE(rewards->isErrorConnect);
        EXPECT_EQ(service.requests() - before, 4);
        EXPECT_NE(rewards->errorMessage.find(c.why), std::string::npos) << rewards->errorMessage;
        EXPECT_EQ(ErrorLines("Retrying connection"), 3);
        Restart();
        log.Clear();
    }
}

TEST_F(TimedRewardsTest, AStalledServiceEndsInTheRequestTimeLimit) {
    service.SetMode(Mode::Stall);
    Launch(0.4f);
    rewards->maxRetries = 0;
    auto started = steady_clock::now();
    ASSERT_TRUE(Until([&] { return Settled(); }));
    EXPECT_LT(steady_clock::now() - started, seconds(5));  // a guard: the limit, not the stall, ended it
    EXPECT_TRUE(rewards->isErrorConnect);
    EXPECT_NE(rewards->errorMessage.find("timed out"), std::string::npos) << rewards->errorMessage;
}

TEST_F(TimedRewardsTest, AStoredStartDecidesTheTimeLeftAlsoWhenTheHouseIsAlreadyOpen) {
    auto start = DateTime::FromTimePoint(system_clock::time_point(kServiceStart) - seconds(1800), 480);
    ProgressKeys::SetTimedRewardsTime(game::DateTimeText::RoundTrip(start));
    ProgressKeys::SetNewHouse(1);
    Launch();
    ASSERT_TRUE(Until([&] { return rewards->isInitialized; }));
    EXPECT_NEAR(rewards->timer, 1800, 61);  // not the full hour
    EXPECT_EQ(game::DateTimeText::ParseRoundTrip(ProgressKeys::TimedRewardsTime())->unixTicks, start.unixTicks);

    // A stored start that is no moment at all: one warning, a fresh countdown.
    Restart();
    eng::Prefs::SetString("TimedRewardsTime", "tea time");
    Launch();
    ASSERT_TRUE(Until([&] { return rewards->isInitialized; }));
    EXPECT_NEAR(rewards->timer, 3600, 0.1);
    EXPECT_EQ(log.Count(eng::LogLevel::Warning), 1) << log.Text();
}

TEST_F(TimedRewardsTest, CountingWritesNothingAndTheEndIsAnnouncedOnce) {
    Launch();
    ASSERT_TRUE(Until([&] { return rewards->isInitialized; }));
    const long long before = ProgressKeys::WriteCount();
    PlayFor(10);
    EXPECT_EQ(ProgressKeys::WriteCount() - before, 0);  // ten seconds of countdown

    int announced = 0;
    TimedRewards::onCanClaim.Add([&] { ++announced; });
    rewards->timer = 0.5;
    PlayFor(3);
    EXPECT_EQ(announced, 1);
    EXPECT_EQ(log.CountContaining("onCanClaim"), 1);
    EXPECT_EQ(log.CountContaining("Reward Ready!"), 1);
    EXPECT_EQ(ProgressKeys::WriteCount() - before, 1);  // "newhouse" only

    // A claim restarts the countdown and is the next write of its start.
    int claimed = -1;
    TimedRewards::onClaimPrize.Add([&](int index) { claimed = index; });
    rewards->ClaimReward(1);
    EXPECT_EQ(claimed, 1);
    EXPECT_EQ(ProgressKeys::WriteCount() - before, 2);
    EXPECT_FALSE(rewards->canClaim);
    // Reset: the stored start goes, the claim opens at once.
    rewards->Reset();
    EXPECT_EQ(ProgressKeys::TimedRewardsTime(), "");
    EXPECT_EQ(announced, 2);
    PlayFor(1);
    EXPECT_EQ(announced, 2);
}

TEST_F(TimedRewardsTest, WithoutTheServiceTheDeviceClockIsUsedAndAHeadlessRunAsksNoService) {
    struct Case {
        const char* name;
        bool headless;
        const char* overrideUrl;  // nullptr: none
        bool asks;
    };
    for (const Case& c : {Case{"headless", true, nullptr, false}, Case{"off", false, "off", false},
                          Case{"headless with an address", true, "", true}}) {
        SCOPED_TRACE(c.name);
        eng::Application::SetPlatform(c.headless ? eng::RuntimePlatform::Headless : eng::RuntimePlatform::LinuxDesktop);
        if (c.overrideUrl) TimedRewards::SetWorldClockOverride(*c.overrideUrl ? c.overrideUrl : service.url());
        int before = service.requests();
        Launch();
        ASSERT_TRUE(Until([&] { return rewards->isInitialized; }));
        EXPECT_EQ(service.requests() > before, c.asks);
        if (!c.asks) {
            EXPECT_EQ(rewards->now.unixTicks / DateTime::kTicksPerSecond, kDeviceTime.count());
        }
        Restart();
    }
    eng::Application::SetPlatform(eng::RuntimePlatform::LinuxDesktop);
}

TEST(DateTimeTextTest, ServiceTimesAndStoredMomentsReadBackAsTheSameInstant) {
    const std::string fmt = "yyyy-MM-dd'T'HH:mmzzz";
    auto utc = Parse("2027-03-02T19:45Z", fmt);
    auto east = Parse("2027-03-03T03:45+08:00", fmt);
    auto west = Parse("2027-03-02T14:45-05:00", fmt);
    ASSERT_TRUE(utc && east && west);
    EXPECT_EQ(utc->unixTicks, east->unixTicks);
    EXPECT_EQ(utc->unixTicks, west->unixTicks);
    EXPECT_EQ(utc->unixTicks / DateTime::kTicksPerSecond, kServiceStart.count());
    for (const char* bad : {"", "2027-03-02T19:45", "2027-13-02T19:45Z", "2027-02-30T19:45Z", "2027-03-02T24:00Z",
                            "2027-03-02 19:45Z", "2027-03-02T19:45+15:00", "2027-03-02T19:45Zjunk", "二〇二七"})
        EXPECT_FALSE(Parse(bad, fmt)) << bad;
    DateTime moment = east->Plus(12.3456789);
    std::string text = game::DateTimeText::RoundTrip(moment);
    EXPECT_EQ(text, "2027-03-03T03:45:12.3456789+08:00");
    EXPECT_EQ(game::DateTimeText::ParseRoundTrip(text)->unixTicks, moment.unixTicks);
    EXPECT_EQ(game::DateTimeText::Display(moment), "2027/03/03 03:45:12");
    EXPECT_EQ(game::TimedRewardsInterface::TimeLeftText(90061), "01:01:01");
    EXPECT_EQ(game::TimedRewardsInterface::TimeLeftText(3599.9), "00:59:59");
}

}  // namespace
}  // namespace flow_test
