#include "platform/host/DesktopHostChannel.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/host/HostChannelSystem.h"

namespace {

using namespace eng;

class DesktopHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        options.channel = "oppo";
        options.age = 12;
        options.rewardSeconds = 5.0f;
        options.interstitialSeconds = 3.0f;
        options.tipSeconds = 2.0f;
    }
    DesktopHostChannel& Host() {
        if (!host) {
            host = std::make_unique<DesktopHostChannel>(options);
            host->SetDelivery([this](const std::string& object, const std::string& message) {
                delivered.push_back(object + ":" + message);
            });
        }
        return *host;
    }
    // Frames of `dt` real seconds.
    void Play(float seconds, float dt = 0.1f) {
        for (float t = 0; t < seconds - 1e-4f; t += dt) Host().Update(dt);
    }

    HostOptions options;
    std::unique_ptr<DesktopHostChannel> host;
    std::vector<std::string> delivered;
};

TEST_F(DesktopHostTest, GettersAnswerFromSettings) {
    options.rewardAvailable = false;
    options.status = 4;
    options.showGuide = true;
    EXPECT_TRUE(Host().Available());
    EXPECT_EQ(Host().CallString("getChannel"), "oppo");
    EXPECT_EQ(Host().CallInt("getAge"), 12);
    EXPECT_EQ(Host().CallBool("getReward"), false);
    EXPECT_EQ(Host().CallInt("getStatus", {}, HostScope::ActivityClass), 4);
    EXPECT_EQ(Host().CallBool("getShowGuide"), true);
}

TEST_F(DesktopHostTest, EveryOperationIsLoggedWithItsArguments) {
    LogCapture log;
    Host().Call("openInsert", {3});
    Host().Call("changeState", {5});
    Host().Call("showTip", {std::string("Invincible \"30s\"")});
    Host().Call("jumpGame", {}, HostScope::ActivityClass);
    Host().CallString("getChannel");
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Host: openInsert(3)")) << log.Text();
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Host: changeState(5)"));
    EXPECT_TRUE(log.Contains(LogLevel::Info, R"(Host: showTip("Invincible \"30s\""))"));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Host: jumpGame() [class]"));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Host: getChannel()"));

    log.Clear();
    Host().Call("launchMissiles");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "unknown operation launchMissiles"));
}

TEST_F(DesktopHostTest, RewardedVideoPaysOnceAfterItsCountdown) {
    Host().Call("openVideo");
    const auto& panel = Host().overlay().fullScreen();
    ASSERT_TRUE(panel.has_value());
    EXPECT_EQ(panel->kind, HostPanelKind::RewardedVideo);
    EXPECT_FLOAT_EQ(panel->secondsLeft, 5.0f);

    Play(4.5f);
    EXPECT_TRUE(delivered.empty());
    ASSERT_TRUE(Host().overlay().fullScreen().has_value());
    EXPECT_NEAR(Host().overlay().fullScreen()->secondsLeft, 0.5f, 1e-3f);

    Play(1.0f);
    ASSERT_EQ(delivered, std::vector<std::string>{"RewardNode:RewardSuccess"});
    EXPECT_FALSE(Host().overlay().fullScreen().has_value());
    Play(10.0f);
    EXPECT_EQ(delivered.size(), 1u);
}

TEST_F(DesktopHostTest, ClosingAVideoEarlyGivesNoReward) {
    Host().Call("openVideo");
    Play(2.0f);
    Host().ClosePanel();
    EXPECT_FALSE(Host().overlay().fullScreen().has_value());
    Play(10.0f);
    EXPECT_TRUE(delivered.empty());
}

TEST_F(DesktopHostTest, NoVideoWhenRewardsAreUnavailable) {
    options.rewardAvailable = false;
    Host().Call("openVideo");
    EXPECT_FALSE(Host().overlay().fullScreen().has_value());
    Play(10.0f);
    EXPECT_TRUE(delivered.empty());
}

TEST_F(DesktopHostTest, OneFullScreenPanelAtATime) {
    Host().Call("openInsert", {1});
    Host().Call("openVideo");  // the interstitial is still up: no video starts
    ASSERT_TRUE(Host().overlay().fullScreen().has_value());
    EXPECT_EQ(Host().overlay().fullScreen()->kind, HostPanelKind::Interstitial);
    EXPECT_EQ(Host().overlay().fullScreen()->placement, 1);

    Play(3.0f);  // closes by itself
    EXPECT_FALSE(Host().overlay().fullScreen().has_value());
    EXPECT_TRUE(delivered.empty());

    Host().Call("openInsert", {4});
    Host().ClosePanel();
    EXPECT_FALSE(Host().overlay().fullScreen().has_value());
    Host().Call("openInsert");  // no placement: warned about, nothing shown
    EXPECT_FALSE(Host().overlay().fullScreen().has_value());
}

TEST_F(DesktopHostTest, BannerNativeAndNoticesShowAndGo) {
    Host().Call("openBanner");
    Host().Call("openNative");
    Host().Call("showTip", {std::string("first")});
    Host().Call("showTip", {std::string("second")});
    EXPECT_TRUE(Host().overlay().bannerShown());
    EXPECT_TRUE(Host().overlay().nativeShown());
    ASSERT_TRUE(Host().overlay().tip().has_value());
    EXPECT_EQ(Host().overlay().tip()->text, "second");
    EXPECT_EQ(Host().overlay().Visible().size(), 3u);

    Play(2.0f);
    EXPECT_FALSE(Host().overlay().tip().has_value());
    EXPECT_TRUE(Host().overlay().bannerShown()) << "a banner stays until taken down";
    Host().Call("destroyBanner");
    Host().Call("destroyNative");
    EXPECT_TRUE(Host().overlay().Visible().empty());
}

TEST_F(DesktopHostTest, BadFrameTimesDoNotRunTheClock) {
    Host().Call("openVideo");
    for (float dt : {NAN, -1.0f, INFINITY, -INFINITY}) Host().Update(dt);
    ASSERT_TRUE(Host().overlay().fullScreen().has_value());
    EXPECT_FLOAT_EQ(Host().overlay().fullScreen()->secondsLeft, 5.0f);
    EXPECT_TRUE(delivered.empty());
}

TEST_F(DesktopHostTest, ZeroLengthVideoPaysOnTheNextFrameNotDuringTheCall) {
    options.rewardSeconds = 0.0f;
    Host().Call("openVideo");
    EXPECT_TRUE(delivered.empty()) << "the caller finishes its own step first";
    Host().Update(0.0f);
    EXPECT_EQ(delivered.size(), 1u);
}

// The world's frame drives the current channel with real time, so a video
// keeps playing while the game is paused behind it.
TEST_F(DesktopHostTest, WorldFramePlaysTheVideoWhileTheGameIsPaused) {
    options.rewardSeconds = 1.0f;
    auto desktop = std::make_unique<DesktopHostChannel>(options);
    desktop->SetDelivery([this](const std::string& object, const std::string& message) {
        delivered.push_back(object + ":" + message);
    });
    HostChannel::SetCurrent(std::move(desktop));
    World world;
    world.System<HostChannelSystem>();
    world.timeMutable().timeScale = 0;
    HostChannel::Current().Call("openVideo");
    for (int frame = 0; frame < 9; ++frame) world.Step(0.1f);
    EXPECT_TRUE(delivered.empty());
    world.Step(0.1f);
    EXPECT_EQ(delivered, std::vector<std::string>{"RewardNode:RewardSuccess"});
    HostChannel::SetCurrent(nullptr);
}

TEST_F(DesktopHostTest, ExitIsRecordedForTheApplication) {
    EXPECT_FALSE(Host().exitRequested());
    Host().Call("exit");
    EXPECT_TRUE(Host().exitRequested());
}

}  // namespace
