// Rewarded videos: the completion a caller passes to openVideo runs when the
// host reports the reward through RewardNode, at most once, and only for the
// most recent request.
#include <string>
#include <vector>

#include "game/flow/ProgressKeys.h"
#include "game/host/RewardNode.h"
#include "tests/host_game/GameTestEnvironment.h"

using game::Constant;
using game::ProgressKeys;
using game::RewardNode;

namespace {

// The labels in granted, in order, are the record of which completions ran. A test starts with
// that list empty, a live bridge outside test mode and a live RewardNode.
class RewardedVideoTest : public testing_support::GameTest {
protected:
    // The base set-up comes first because the objects are made in its world. The closing frame
    // lets both components start before the test body runs.
    void SetUp() override {
        GameTest::SetUp();
        bridge = world.CreateObject("Constant")->AddComponent<Constant>();
        bridge->isTest = false;
        node = world.CreateObject("RewardNode")->AddComponent<RewardNode>();
        Frame();
    }
    // The label is copied into the completion, which may run long after the caller's string is
    // gone.
    std::function<void()> Grant(const std::string& what) {
        return [this, what] { granted.push_back(what); };
    }

    // The object belongs to the world, so this pointer dangles once a test destroys it.
    Constant* bridge = nullptr;
    RewardNode* node = nullptr;
    std::vector<std::string> granted;
};

TEST_F(RewardedVideoTest, InTestModeAndOffAndroidTheRewardIsGrantedBeforeOpenVideoReturns) {
    bridge->isTest = true;
    bridge->openVideo(Grant("test mode"));
    EXPECT_EQ(granted, std::vector<std::string>{"test mode"});

    bridge->isTest = false;
    // With no host there is no call count to read, so the log has to show that both requests were
    // made. The first label is still in granted, hence two entries below.
    UseNoHost();
    bridge->openVideo(Grant("off Android"));
    EXPECT_EQ(granted, (std::vector<std::string>{"test mode", "off Android"}));
    EXPECT_FALSE(bridge->HasPendingReward());
    EXPECT_EQ(log.CountContaining("openVideo"), 2);
}

TEST_F(RewardedVideoTest, WithAHostTheRewardWaitsForRewardSuccessAndOnlyTheLatestRequestCompletes) {
    bridge->openVideo(Grant("revive"));
    // The second request replaces the stored completion. The host has been asked twice, yet
    // "revive" is dropped and one delivery runs "unlock level 3" alone.
    bridge->openVideo(Grant("unlock level 3"));
    EXPECT_EQ(host->CountOf("openVideo"), 2);
    EXPECT_TRUE(granted.empty());

    ASSERT_TRUE(host->DeliverReward());
    EXPECT_EQ(granted, std::vector<std::string>{"unlock level 3"});
    EXPECT_TRUE(log.Contains("RewardSuccess"));
}

TEST_F(RewardedVideoTest, ARewardIsGrantedAtMostOncePerRequest) {
    // No request: nothing to run.
    host->DeliverReward();
    EXPECT_TRUE(granted.empty());

    bridge->openVideo(Grant("coins"));
    host->DeliverReward();
    // A repeated callback without a new request grants nothing more.
    host->DeliverReward();
    EXPECT_EQ(granted, std::vector<std::string>{"coins"});

    bridge->openVideo(Grant("tip"));
    host->DeliverReward();
    EXPECT_EQ(granted, (std::vector<std::string>{"coins", "tip"}));
}

TEST_F(RewardedVideoTest, ARewardThatAsksForAnotherVideoLeavesTheNewRequestPending) {
    // The bridge has to let go of the stored completion before running it. Clearing it afterwards
    // would wipe out the request made from inside, and "second" would never be granted.
    bridge->openVideo([this] {
        granted.push_back("first");
        bridge->openVideo(Grant("second"));
    });
    host->DeliverReward();
    EXPECT_EQ(granted, std::vector<std::string>{"first"});
    EXPECT_TRUE(bridge->HasPendingReward());
    host->DeliverReward();
    EXPECT_EQ(granted, (std::vector<std::string>{"first", "second"}));
}

TEST_F(RewardedVideoTest, ACompletionWaitingInADestroyedBridgeIsLostAndTheNextBridgeServesNewRequests) {
    bridge->openVideo(Grant("lost"));
    world.DestroyImmediate(&bridge->object());
    host->DeliverReward();  // no live bridge: nothing happens, nothing breaks
    EXPECT_TRUE(granted.empty());

    auto* next = world.CreateObject("Constant")->AddComponent<Constant>();
    next->isTest = false;
    EXPECT_FALSE(next->HasPendingReward());
    next->openVideo(Grant("kept"));
    host->DeliverReward();
    EXPECT_EQ(granted, std::vector<std::string>{"kept"});
}

TEST_F(RewardedVideoTest, RewardNodeSurvivesSceneChangesAndItsTestVideoCompletesHarmlessly) {
    EXPECT_EQ(node->object().scene(), -1);
    // The node's own request goes through the bridge like a caller's, so it leaves a completion
    // pending until the host delivers.
    node->test();
    EXPECT_EQ(host->CountOf("openVideo"), 1);
    EXPECT_TRUE(bridge->HasPendingReward());
    host->DeliverReward();
    EXPECT_FALSE(bridge->HasPendingReward());
}

TEST_F(RewardedVideoTest, AHostMessageForAMissingObjectIsDroppedWithAWarning) {
    bridge->openVideo(Grant("never"));
    host->Deliver("NoSuchObject", "RewardSuccess");
    EXPECT_TRUE(granted.empty());
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "NoSuchObject"));
}

TEST_F(RewardedVideoTest, TheDeleteKeyClearsTheStoreInTestModeOnly) {
    struct Case {
        const char* name;
        bool bridgeLive;
        bool isTest;
        bool clears;
    };
    for (const Case& c : {Case{"player build", true, false, false}, Case{"test mode", true, true, true},
                          Case{"no live bridge", false, true, false}}) {
        SCOPED_TRACE(c.name);
        ProgressKeys::AddCoins(500);
        ProgressKeys::SetLevel(2);
        // Nothing recreates the bridge after this, so the case without one has to stay last in the
        // list.
        if (!c.bridgeLive && Constant::instance) world.DestroyImmediate(&Constant::instance->object());
        if (Constant::instance) Constant::instance->isTest = c.isTest;
        eng::Input::PressKey(eng::KeyCode::Delete);
        Frame();
        // The release needs a frame of its own, or the next case's press would not count as a new
        // one.
        eng::Input::ReleaseKey(eng::KeyCode::Delete);
        Frame();
        EXPECT_EQ(ProgressKeys::Coins(), c.clears ? 0 : 500);
        EXPECT_EQ(ProgressKeys::Level(), c.clears ? 0 : 2);
        // AddCoins adds to what is stored: after a case that keeps its 500, the next would start
        // at 1000.
        ProgressKeys::ClearAll();
    }
}

TEST_F(RewardedVideoTest, RewardNodeAsksTheBridgeForTheGuideFlagAtStart) {
    // Both values must be in place before a node starts. The fixture's node started during set-up,
    // so a second one is created to ask again.
    bridge->qudao = game::QuDaoType::OPPO;
    host->SetAnswer("getShowGuide", true);
    world.CreateObject("RewardNode 2")->AddComponent<RewardNode>();
    Frame();
    EXPECT_TRUE(Constant::ShowGuide);
}

}  // namespace
