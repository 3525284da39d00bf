// Bindings of movement and crouch reach the player on Scene City: the keys
// behind the movement axes and the crouch key follow the settings file.
#include "game/config/UIOptions.h"
#include "tests/level/LevelFixture.h"

namespace level_test {
namespace {

// Each test writes the settings file before StartLevel, so that the bindings are on disk when the
// level starts.
class ReboundTest : public LevelTest {
protected:
    void WriteBindings() {
        // An ofstream does not create missing folders; without this the open would fail silently
        // and no bindings would be written.
        std::filesystem::create_directories(data / "Data");
        std::ofstream(data / "Data" / "GameConfig.cfg")
            << "[Input]\nForward \"I\"\nBackward \"K\"\nLeft \"J\"\nRight \"L\"\nJump \"Space\"\nRun \"LeftShift\"\n"
               "Crouch \"B\"\nLeanLeft \"Z\"\nLeanRight \"C\"\nZoom \"Mouse1\"\nUse \"E\"\nPickup \"Q\"\nThrow \"G\"\n"
               "Examine \"X\"\nFire \"Mouse0\"\nInventory \"Tab\"\nFlashlight \"F\"\nReload \"R\"\n";
    }
    // Leaves out the height, so that dropping or settling on the ground does not count as walking:
    // from (0, 1, 0) to (3, 0, 4) gives 5.
    float Walked(const eng::Vec3& from) {
        const eng::Vec3 p = playerTransform().position();
        return glm::length(eng::Vec2(p.x - from.x, p.z - from.z));
    }
};

TEST_F(ReboundTest, AReboundForwardMovesThePlayerAndTheOldKeyNoLonger) {
    WriteBindings();
    // Two stretches are measured, from 0.5 to 2.0 s for W and from 2.0 to 3.5 s for I. The first
    // allows 0.05 of drift instead of demanding perfect stillness.
    StartLevel("wait 0.5\nhold W for 1\nwait 1.5\nhold I for 1\nwait 1.5\n");
    Seconds(0.5f);
    const eng::Vec3 start = playerTransform().position();
    Seconds(1.5f);
    EXPECT_LT(Walked(start), 0.05f) << "W is no longer forward";
    const eng::Vec3 before = playerTransform().position();
    Seconds(1.5f);
    EXPECT_GT(Walked(before), 1.0f) << "I is";
}

TEST_F(ReboundTest, AReboundCrouchCrouchesAndLeftControlNoLonger) {
    WriteBindings();
    StartLevel("wait 0.5\npress \"Left Control\"\nwait 0.5\npress B\nwait 0.5\n");
    // Left Control is pressed at 0.5 s and B at 1.0 s. The check at 0.9 s falls between them and
    // the one at 1.4 s after both, so a change of state can be put down to one key.
    Seconds(0.9f);
    EXPECT_EQ(pc->state, 0);
    Seconds(0.5f);
    EXPECT_EQ(pc->state, 1);
}

TEST_F(ReboundTest, TheStickStillMovesThePlayerWhateverTheKeys) {
    WriteBindings();
    // No key is pressed in this script, so the distance can come only from the stick.
    StartLevel("wait 0.5\nstick 0 1 for 1\nwait 1.5\n");
    Seconds(0.5f);
    const eng::Vec3 start = playerTransform().position();
    Seconds(1.5f);
    EXPECT_GT(Walked(start), 1.0f);
}

}  // namespace
}  // namespace level_test

namespace level_test {
namespace {

// The options page is reached from the pause menu, and leaves with it.
TEST_F(LevelTest, TheOptionsPageOpensFromThePauseMenuAndGoesWhenThePlayerResumes) {
    // Escape comes at 0.5 s, the tap on Options at 0.8 s and the second Escape at 1.3 s. The
    // checks at 1.0 and 1.6 s fall after the tap and after the second Escape, which must both hide
    // the page and end the pause.
    StartLevel("wait 0.5\npress Escape\nwait 0.3\ntap GAMEMANAGER/Canvas/PausePanel/Options\nwait 0.5\npress Escape\nwait 0.5\n");
    eng::SceneObject* menu = world().Find("GAMEMANAGER/Canvas/OptionsMenu");
    ASSERT_NE(menu, nullptr);
    eng::SceneObject* page = menu->GetComponent<game::UIOptions>()->OptionsTab.get();
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->activeInHierarchy());
    Seconds(1.0f);
    EXPECT_TRUE(page->activeInHierarchy());
    EXPECT_TRUE(gm->isPaused);
    Seconds(0.6f);
    EXPECT_FALSE(page->activeInHierarchy());
    EXPECT_FALSE(gm->isPaused);
}

}  // namespace
}  // namespace level_test
