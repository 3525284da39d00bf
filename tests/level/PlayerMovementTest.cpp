#include "platform/audio/AudioLog.h"
#include "tests/level/LevelFixture.h"

namespace level_test {
namespace {

TEST_F(LevelTest, UnderTheCrawlSpaceTheCrouchedPlayerCannotStandUpUntilHeIsOut) {
    // From the corridor, crouch, creep forward under the fallen slab and try to stand.
    StartLevel(
        "wait 0.3\npress \"Left Control\"\nwait 0.5\n"
        "hold W for 0.8\nwait 2.8\n"
        "press \"Left Control\"\nwait 0.3\npress Space\nwait 0.5\n"
        "hold W for 1.2\nwait 1.4\npress \"Left Control\"\nwait 0.5\n");
    Frames(2);
    Teleport({0, 1.1f, 8.0f});
    Seconds(0.7f);
    ASSERT_EQ(pc->state, 1);
    Seconds(2.8f);
    const float z = playerTransform().position().z;
    ASSERT_GT(z, 10.3f);
    ASSERT_LT(z, 11.8f);
    Seconds(0.9f);  // both the crouch key and the jump key ask to stand
    EXPECT_EQ(pc->state, 1);
    EXPECT_LT(pc->distanceToObstacle, 1.6f);
    Seconds(2.0f);
    EXPECT_GT(playerTransform().position().z, 12.4f);
    EXPECT_EQ(pc->state, 0);
}

TEST_F(LevelTest, TheLadderIsClimbedToTheTowerTopAndLeft) {
    StartLevel("hold W for 6\nwait 6.5\n");
    Frames(1);
    Teleport({0, 1.1f, 22.6f});
    bool climbed = false;
    float highest = 0;
    eng::AudioLog::Clear();
    for (int i = 0; i < 6 * 60; ++i) {
        Frames(1);
        climbed = climbed || pc->onLadder;
        highest = std::max(highest, playerTransform().position().y);
    }
    EXPECT_TRUE(climbed);
    EXPECT_GT(highest, 10.5f);
    // Ladder rungs sound like the second surface, metal.
    EXPECT_GT(eng::AudioLog::Count("footstep_metal") + eng::AudioLog::Count("footstep_ladder"), 0);
    Seconds(0.5f);
    EXPECT_FALSE(pc->onLadder);
    EXPECT_TRUE(pc->grounded);
    EXPECT_GT(playerTransform().position().y, 10.5f);   // standing on the tower
    EXPECT_GT(playerTransform().position().z, 24.2f);
    EXPECT_FLOAT_EQ(hm->Health, 100.0f);
}

TEST_F(LevelTest, FootstepsFollowTheFloorUnderfoot) {
    // From the rug in the hall over the wooden floor into the carpeted corridor.
    StartLevel("wait 0.2\nhold W for 1.6\nwait 2\n");
    eng::AudioLog::Clear();
    Seconds(2.0f);
    EXPECT_GT(playerTransform().position().z, 4.5f);
    EXPECT_GT(eng::AudioLog::Count("footstep_carpet"), 0);
    EXPECT_GT(eng::AudioLog::Count("footstep_wood"), 0);
    EXPECT_EQ(eng::AudioLog::Count("footstep_concrete"), 0);
    EXPECT_EQ(eng::AudioLog::Count("footstep_metal"), 0);
}

TEST_F(LevelTest, TheStairsLeadUpToTheMetalLanding) {
    StartLevel("hold W for 0.9\nwait 2\n");
    Frames(1);
    Teleport({-4.8f, 1.1f, 16.4f});
    Seconds(2.0f);
    EXPECT_TRUE(pc->grounded);
    EXPECT_GT(playerTransform().position().z, 19.6f);
    EXPECT_NEAR(playerTransform().position().y, 2.5f, 0.1f);  // the landing is 1.5 high; the centre 1 above the feet
    EXPECT_FLOAT_EQ(hm->Health, 100.0f);
}

TEST_F(LevelTest, TheSteepRampSlidesThePlayerBackDown) {
    StartLevel();
    Frames(1);
    Teleport({4.6f, 3.4f, 20.5f});
    bool slid = false;
    for (int i = 0; i < 120; ++i) {
        Frames(1);
        slid = slid || pc->sliding;
    }
    EXPECT_TRUE(slid);
    EXPECT_LT(playerTransform().position().z, 18.5f);
}

TEST_F(LevelTest, WalkingIntoALooseBoxPushesIt) {
    StartLevel("hold W for 2\nwait 2.2\n");
    Frames(1);
    eng::SceneObject* box = world().Find("Store Room/Loose Box 1");
    ASSERT_TRUE(box);
    const eng::Vec3 start = box->transform().position();
    Teleport({start.x, 1.1f, start.z - 1.2f});
    Seconds(2.2f);
    EXPECT_GT(box->transform().position().z - start.z, 0.1f);
}

}  // namespace
}  // namespace level_test

namespace level_test {
namespace {

// Walking forward when a menu opens, letting go of W behind it: once the menu
// closes the player stands still, whether it was the inventory or the pause.
TEST_F(LevelTest, ThePlayerDoesNotDriftAfterAMenuCloses) {
    for (const char* menu : {"Tab", "Escape"}) {
        SCOPED_TRACE(menu);
        StartLevel(std::string("wait 0.5\nhold W for 1.2\nwait 1.0\npress ") + menu + "\nwait 0.5\npress " + menu +
                   "\n");
        Seconds(1.6f);
        ASSERT_FALSE(pc->controllable) << "the menu is open";
        Seconds(0.55f);
        ASSERT_TRUE(pc->controllable) << "the menu closed";
        const eng::Vec3 closedAt = playerTransform().position();
        Seconds(1.0f);
        const eng::Vec3 later = playerTransform().position();
        EXPECT_LT(glm::length(eng::Vec2(later.x - closedAt.x, later.z - closedAt.z)), 0.005f);
        runtime.reset();
        Kestrune::Configuration::ConfigManager::ResetShared();
        eng::Input::Reset();
    }
}

}  // namespace
}  // namespace level_test
