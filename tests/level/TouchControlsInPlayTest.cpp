// The on-screen controls show only while the player plays: not under the
// pause menu, a guide, the result panel or a level's intro, and never in the
// menus; the inventory keeps them, its button being the way out of it.
#include "game/host/Constant.h"
#include "platform/core/SceneManager.h"
#include "platform/input/TouchControls.h"
#include "platform/ui/UiSystem.h"
#include "tests/level/LevelFixture.h"

namespace level_test {
namespace {

class TouchControlsInPlayTest : public LevelTest {
protected:
    static eng::TouchControls& controls() { return eng::Input::touchControls(); }
    // A finger on an on-screen button for a few frames, then off it.
    void Press(const char* id) {
        const eng::Vec2 at = controls().FindButton(id)->center;
        eng::Input::TouchDown(7, at);
        Frames(2);
        eng::Input::TouchUp(7, at);
        Frames(2);
    }
    void Tap(const std::string& path) {
        ASSERT_TRUE(eng::UiTap(path)) << path;
        Frames(2);
    }
};

TEST_F(TouchControlsInPlayTest, TheyGoUnderThePauseMenuAGuideAndTheResultAndStayOutOfTheMenu) {
    StartLevel();
    controls().SetEnabled(true);
    Frames(1);
    EXPECT_TRUE(controls().active());

    Press("inventory");
    ASSERT_TRUE(gm->TabButtonPanel->activeSelf());
    EXPECT_TRUE(controls().active());
    Press("inventory");
    EXPECT_FALSE(gm->TabButtonPanel->activeSelf());

    Press("pause");
    ASSERT_TRUE(gm->isPaused);
    EXPECT_FALSE(controls().active());
    // A thumb where the stick was drives nothing under the menu.
    eng::Input::TouchDown(3, controls().stickCenter() + eng::Vec2{controls().stickRadius(), 0});
    Frames(2);
    EXPECT_EQ(eng::Input::GetAxis("Horizontal"), 0.0f);
    eng::Input::TouchUp(3, controls().stickCenter());
    Tap("GAMEMANAGER/Canvas/PausePanel/Resume");
    EXPECT_FALSE(gm->isPaused);
    EXPECT_TRUE(controls().active());

    game::Constant::instance->showGuide("游戏提示一", "注意：找到木桶上的道具", 5, "GAMEMANAGER/Canvas", false);
    Frames(1);
    ASSERT_TRUE(world().Find("GAMEMANAGER/Canvas/myguide"));
    EXPECT_FALSE(controls().active());
    game::Constant::instance->destroyGuide();
    Frames(2);
    EXPECT_TRUE(controls().active());

    // Killed: the result panel has the screen to itself.
    for (float blow : {150.0f, 10.0f}) {
        hm->object().SendMessage("ApplyDamage", eng::Arg(blow));
        Frames(2);
    }
    ASSERT_TRUE(world().Find("GAMEMANAGER/Canvas/mygameover"));
    EXPECT_FALSE(controls().active());

    world().scenes().LoadScene("Menu");
    ASSERT_TRUE(RunUntil([&] { return world().scenes().GetActiveScene().name == "Menu"; }, 2));
    Frames(2);
    EXPECT_FALSE(controls().active());
}

TEST_F(TouchControlsInPlayTest, NoneInTheMenuNorDuringALevelsIntro) {
    for (const char* start : {"Menu", "exterior"}) {
        SCOPED_TRACE(start);
        Launch(start);
        controls().SetEnabled(true);
        Frames(2);
        EXPECT_FALSE(controls().active());
        runtime.reset();
        game::Constant::ResetStatics();
    }
}

}  // namespace
}  // namespace level_test
