// The guide panel over a real level: its pages, pictures and chains, game
// time standing still while it is up, and the pause menu keeping it so.
#include "game/flow/myguide.h"
#include "game/level/Vesk_GameManager.h"
#include "platform/core/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"
#include "tests/flow/FlowFixture.h"

namespace flow_test {
namespace {

// Starts a real level headless, clears the guides it opens with, then opens guide panels itself
// and checks what the player sees and what the host is told. Show and Close drive the panel, and
// the other helpers read it back. After a close, the panel at this path is either the next page of
// its chain or gone, so it is looked up afresh each time. Every test runs one frame after the
// launch before it closes or shows guides.
constexpr const char* kGuide = "GAMEMANAGER/Canvas/myguide";

class GuideTest : public FlowTest {
public:
    void Show(const char* title, const char* text, int state, bool next) {
        game::Constant::instance->showGuide(title, text, state, "GAMEMANAGER/Canvas", next);
        Frames(1);
    }
    game::myguide* guide() { return Get<game::myguide>(kGuide); }
    // "none" means the picture element is hidden or absent, "no sprite" that it is up but empty,
    // so a picture that failed to load is told apart from a page without one.
    std::string Picture() {
        if (!Shown(std::string(kGuide) + "/Panel/Body/Picture")) return "none";
        auto* image = Get<eng::Image>(std::string(kGuide) + "/Panel/Body/Picture");
        return image && image->sprite ? image->sprite->name : "no sprite";
    }
    // Closes the guide as its button does; returns the page that opened next (0: none).
    int Close() {
        Tap(std::string(kGuide) + "/Panel/OK");
        Frames(1);
        // State 0 is also the state of a tip without a picture, so 0 reads as "none" only where no
        // such tip can follow.
        return guide() ? guide()->state : 0;
    }
    // Counts over all recorded calls, so a test clears them first to see only what its own step
    // sent.
    int HostStates(int code) {
        int n = 0;
        for (const eng::HostCall& call : host->CallsTo("changeState")) n += std::get<int32_t>(call.args[0]) == code;
        return n;
    }
};

TEST_F(GuideTest, TheFeatureIntroductionShowsThreePagesWithTheirPicturesWhileTimeStandsStill) {
    Launch("Scene City");
    Frames(1);
    CloseGuides();
    Show("功能介绍", "操纵杆，控制移动方向", 1, true);
    EXPECT_EQ(eng::Time::timeScale(), 0.0f);
    EXPECT_EQ(TextOf(std::string(kGuide) + "/Panel/Title"), "功能介绍");
    EXPECT_EQ(TextOf(std::string(kGuide) + "/Panel/Body/Desc"), "操纵杆，控制移动方向");
    EXPECT_EQ(Picture(), "guide/page1");
    EXPECT_EQ(Close(), 2);
    EXPECT_EQ(TextOf(std::string(kGuide) + "/Panel/Body/Desc"), "抓取工具，用来获得道具");
    EXPECT_EQ(Picture(), "guide/page2");
    EXPECT_EQ(eng::Time::timeScale(), 0.0f);
    EXPECT_EQ(Close(), 3);
    EXPECT_EQ(TextOf(std::string(kGuide) + "/Panel/Body/Desc"), "背包，存放道具");
    EXPECT_EQ(Picture(), "guide/page3");
    // Dropping the earlier calls leaves the count below to the closing of the last page alone.
    host->ClearCalls();
    EXPECT_EQ(Close(), 0);
    EXPECT_EQ(HostStates(2), 1);
    EXPECT_EQ(eng::Time::timeScale(), 1.0f);
}

TEST_F(GuideTest, GuideTextsShowInEnglishThroughTheTablesAndTipsWithoutAPictureTellTheHost) {
    game::ProgressKeys::SetLanguage("en");
    Launch("Scene City");
    game::LocalizationManager::GetInstance().setLang("en");
    Frames(1);
    CloseGuides();
    host->ClearCalls();
    Show("游戏提示一", "找到抽水箱上的钥匙。", 0, true);
    EXPECT_EQ(TextOf(std::string(kGuide) + "/Panel/Title"), "Tip 1");
    EXPECT_EQ(TextOf(std::string(kGuide) + "/Panel/Body/Desc"), "Find the key on the cistern.");
    EXPECT_EQ(Picture(), "none");
    // Without a picture the host is told on showing, before any close; the introduction above
    // tells it when page 3 closes.
    EXPECT_EQ(HostStates(2), 1);
    EXPECT_EQ(Close(), 0);
    // A text no table knows shows as it is.
    Show("标题", "没有译文的文字", 4, true);
    EXPECT_EQ(TextOf(std::string(kGuide) + "/Panel/Body/Desc"), "没有译文的文字");
}

TEST_F(GuideTest, ExteriorTipsChainOnlyWhenAskedAndShowTheirOwnPictures) {
    Launch("exterior");
    Frames(1);
    CloseGuides();
    // Same state and text as the next guide, but with next false the chain 5, 6, 7 stops at 5.
    Show("游戏提示一", "注意：找到木桶上的道具", 5, false);  // bought with a video
    EXPECT_EQ(Picture(), "guide/page5");
    EXPECT_EQ(Close(), 0);

    Show("游戏提示一", "注意：找到木桶上的道具", 5, true);  // the intro's
    EXPECT_EQ(Close(), 6);
    EXPECT_EQ(Picture(), "guide/page6");
    EXPECT_EQ(TextOf(std::string(kGuide) + "/Panel/Title"), "游戏提示二");
    EXPECT_EQ(Close(), 7);
    EXPECT_EQ(Picture(), "guide/page7");
    EXPECT_EQ(TextOf(std::string(kGuide) + "/Panel/Body/Desc"), "注意：用钥匙打开大门");
    EXPECT_EQ(Close(), 0);
}

TEST_F(GuideTest, ClosingAGuideUnderThePauseMenuKeepsTheLevelStopped) {
    Launch("Scene City");
    Frames(1);
    CloseGuides();
    Show("功能介绍", "背包，存放道具", 3, true);
    eng::Input::PressKey(eng::KeyCode::Escape);
    Frames(1);
    eng::Input::ReleaseKey(eng::KeyCode::Escape);
    Frames(1);
    auto* gm = Get<game::Vesk_GameManager>("GAMEMANAGER");
    ASSERT_TRUE(gm->isPaused);
    // Page 3 ends its chain, so no new guide can be what keeps time at 0 afterwards; only the
    // pause does.
    game::Constant::instance->destroyGuide();
    Frames(1);
    EXPECT_FALSE(guide());
    EXPECT_EQ(eng::Time::timeScale(), 0.0f);
    gm->Unpause();
    EXPECT_EQ(eng::Time::timeScale(), 1.0f);
}

TEST_F(GuideTest, TwoClosesInOneFrameOpenTheNextPageOnce) {
    Launch("Scene City");
    Frames(1);
    CloseGuides();
    Show("功能介绍", "操纵杆，控制移动方向", 1, true);
    // No frame passes between the two clicks, so the second arrives before the first has been
    // followed by an update.
    guide()->onDestroyClick();
    guide()->onDestroyClick();
    Frames(1);
    // A lookup by path yields a single panel and would hide a duplicate, so the children are
    // counted by name.
    int guides = 0;
    for (eng::Transform* child : Find("GAMEMANAGER/Canvas")->transform().children()) guides += child->object().name == "myguide";
    EXPECT_EQ(guides, 1);
    EXPECT_EQ(guide()->state, 2);
}

}  // namespace
}  // namespace flow_test
