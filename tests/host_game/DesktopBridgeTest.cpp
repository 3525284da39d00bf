// The bridge object as the game starts it, on the desktop host: a rewarded
// video plays for its length on real time and then pays, even while the
// game is paused, and the channel the player chose reaches the game.
#include <string>
#include <vector>

#include "platform/host/DesktopHostChannel.h"
#include "platform/host/HostChannelSystem.h"
#include "tests/host_game/GameTestEnvironment.h"

using game::Constant;

namespace {

class DesktopBridgeTest : public testing_support::GameTest {
protected:
    void UseDesktopHost(const std::vector<std::string>& args) {
        eng::HostOptions options = eng::HostOptions::Resolve(args, dataDir.path());
        ASSERT_EQ(options.kind, eng::HostKind::Desktop);
        auto channel = eng::HostChannel::Create(options.kind, options);
        desktop = static_cast<eng::DesktopHostChannel*>(channel.get());
        game::InstallHostDelivery(*channel);
        eng::HostChannel::SetCurrent(std::move(channel));
        host = nullptr;
        world.System<eng::HostChannelSystem>();
    }
    eng::DesktopHostChannel* desktop = nullptr;
};

TEST_F(DesktopBridgeTest, TheBridgeTemplateOnTheDesktopHostPaysARewardAfterTheVideo) {
    UseDesktopHost({"--host", "desktop", "--channel", "oppo", "--age", "16", "--reward-seconds", "0.5"});
    eng::SceneObject* bridgeObject = world.Instantiate("HostBridge");
    ASSERT_NE(bridgeObject, nullptr);
    Frame();
    Constant* bridge = Constant::instance.get();
    ASSERT_NE(bridge, nullptr);
    EXPECT_EQ(bridgeObject->scene(), -1);  // survives scene changes
    EXPECT_EQ(bridge->getChannel(), "oppo");
    EXPECT_EQ(bridge->getAge(), 16);

    int granted = 0;
    bridge->openVideo([&] { ++granted; });
    ASSERT_TRUE(desktop->overlay().fullScreen().has_value());
    // The video counts on real time: pausing the game does not hold it.
    eng::Time::SetTimeScale(0);
    for (int i = 0; i < 20 && granted == 0; ++i) Frame(0.05f);
    eng::Time::SetTimeScale(1);
    EXPECT_EQ(granted, 1);
    EXPECT_TRUE(log.Contains("RewardSuccess"));
    EXPECT_FALSE(desktop->overlay().fullScreen().has_value());

    // Closed early: the host sends nothing, so nothing is granted.
    bridge->openVideo([&] { ++granted; });
    desktop->ClosePanel();
    for (int i = 0; i < 20; ++i) Frame(0.05f);
    EXPECT_EQ(granted, 1);
}

}  // namespace
