// How a level ends, on the real scenes: the opening guide and its
// interstitials, the 210 s limit on game time, the tips a video buys, the
// win with its unlock rule, the result panel's buttons and revive, and the
// whole game from a fresh data folder.
#include <fstream>
#include <sstream>

#include "game/flow/Enter.h"
#include "game/flow/MyGameover.h"
#include "game/flow/MyLevelMgr.h"
#include "game/flow/SceneManger.h"
#include "game/flow/myguide.h"
#include "game/level/Vesk_GameManager.h"
#include "game/player/HealthManager.h"
#include "game/player/PlayerController.h"
#include "platform/anim/TimelinePlayer.h"
#include "platform/core/Time.h"
#include "platform/input/InputSystem.h"
#include "tests/flow/FlowFixture.h"

namespace flow_test {
namespace {

using game::ProgressKeys;

// The tests poll these two scene paths, and a null from Find at one of them is how they read that
// the panel is closed. Change them together with the object names in the scene, or the absence
// checks no longer test anything.
constexpr const char* kOutcomeGuide = "GAMEMANAGER/Canvas/myguide";
constexpr const char* kResult = "GAMEMANAGER/Canvas/mygameover";

class OutcomeTest : public FlowTest {
public:
    // Into a level past its feature introduction.
    void EnterLevel(const std::string& scene, game::QuDaoType qudao = game::QuDaoType::TEST) {
        // Set the channel between the launch and the first frame: Constant::instance is there once
        // Launch returns, and the code run in that frame must already see the channel, since the
        // interstitials depend on it.
        Launch(scene);
        game::Constant::instance->qudao = qudao;
        Frames(1);
        // Closing a page can open the next, so close and step until none is found. The cap of
        // three turns a guide that keeps coming back into a failed assertion instead of an endless
        // loop.
        for (int page = 0; page < 3 && Find(kOutcomeGuide); ++page) {
            game::Constant::instance->destroyGuide();
            Frames(1);
        }
        // A failed ASSERT returns from EnterLevel alone, not from the calling test, which runs on
        // with the failure already recorded.
        ASSERT_FALSE(Find(kOutcomeGuide));
        // A level with an intro hands over first; exterior's then opens its tips.
        if (auto* intro = world().FindObjectOfType<game::SceneManger>(); intro && intro->playableDirector) {
            // The timeline jumps to the hand-over moment instead of being played through. The next
            // frame lets the intro react, and its start flag is checked below as the sign that it
            // did.
            intro->playableDirector->SetTime(game::SceneManger::kHandOverSeconds);
            Frames(1);
            for (int page = 0; page < 3 && Find(kOutcomeGuide); ++page) {
                game::Constant::instance->destroyGuide();
                Frames(1);
            }
            ASSERT_TRUE(intro->start);
            ASSERT_FALSE(Find(kOutcomeGuide));
        }
    }
    game::MyLevelMgr* level() { return Get<game::MyLevelMgr>("LevelFlow"); }
    game::MyGameover* result() { return Get<game::MyGameover>(kResult); }
    // Counts the canvas's direct children by name, so a second panel laid over the first shows up
    // as 2, which a lookup by path would not reveal. Without a canvas the count is 0.
    int ResultPanels() {
        int n = 0;
        if (eng::SceneObject* canvas = Find("GAMEMANAGER/Canvas"))
            for (eng::Transform* child : canvas->transform().children()) n += child->object().name == "mygameover";
        return n;
    }
    // Takes the first argument of the recorded calls to one operation. It must be an int32,
    // because std::get throws when the variant holds another type.
    std::vector<int> Placements(const char* op) {
        std::vector<int> out;
        for (const eng::HostCall& call : host->CallsTo(op)) out.push_back(std::get<int32_t>(call.args[0]));
        return out;
    }
    // Steps of 50 ms of game time.
    void GameSeconds(float s) {
        // Adding 0.5 before truncating rounds to the nearest step, so a quotient of 599.99 for 30
        // s still gives 600 steps, and 0.05 s gives 1.5, cut to one step. Less than 0.025 s runs
        // no step.
        for (int i = 0; i < static_cast<int>(s / 0.05f + 0.5f); ++i) runtime->Step(0.05f);
    }
    // The key is down for one frame and up for one, so a following call counts as a new press. The
    // pause test needs this: its second Escape has to close what the first opened.
    void PressKey(eng::KeyCode key) {
        eng::Input::PressKey(key);
        Frames(1);
        eng::Input::ReleaseKey(key);
        Frames(1);
    }
};

TEST_F(OutcomeTest, ALevelOpensWithTheFeatureIntroductionAndItsInterstitials) {
    for (auto qudao : {game::QuDaoType::OPPO, game::QuDaoType::VIVO}) {
        SCOPED_TRACE(static_cast<int>(qudao));
        Launch("Scene City");
        game::Constant::instance->qudao = qudao;
        Frames(1);
        auto* guide = Get<game::myguide>(kOutcomeGuide);
        ASSERT_NE(guide, nullptr);
        EXPECT_EQ(guide->state, 1);
        EXPECT_EQ(eng::Time::timeScale(), 0.0f);
        const std::vector<int> expected = qudao == game::QuDaoType::OPPO ? std::vector<int>{1, 0}
                                                                         : std::vector<int>{2, 3, 2};  // the level's, then the guide's
        // Whole vectors are compared, so order, repeats and extra calls matter: on VIVO placement
        // 2 must come both before and after 3.
        EXPECT_EQ(Placements("openInsert"), expected);
        EXPECT_FALSE(game::Constant::instance->isgameover);
        // Shut down inside the loop, so the second channel gets a launch of its own instead of
        // starting over an open guide.
        Quit();
    }
}

// The whole game lost twice: from a fresh install through the menu into
// level 1, killed by the monster, revived after a video (the limit starts
// again), then out of time one frame before 210 s of game time, a minute in
// the pause menu not counting.
TEST_F(OutcomeTest, TheWholeGameLostByDeathRevivedByVideoThenLostByTime) {
    LaunchToMenu("none");
    Tap("Canvas/MainPage/Buttons/Start");
    Tap("Canvas/LevelSelect/Levels/Level1");
    // Loading may take several frames, so wait for the scene but give up after 300; the assertion
    // below then reports a load that did not finish.
    for (int i = 0; i < 300 && Active() != "Scene City"; ++i) Frames(1);
    ASSERT_EQ(Active(), "Scene City");
    Frames(1);
    CloseGuides();
    GameSeconds(30);
    auto* health = Get<game::HealthManager>("Player");
    health->ApplyDamage(1000);
    // This second hit lands before a frame has run, and the two together must still produce
    // exactly one panel.
    health->ApplyDamage(1);
    Frames(1);
    ASSERT_EQ(ResultPanels(), 1);
    // The expected text is fetched by key, so the check holds in whichever language the launch
    // chose.
    EXPECT_EQ(TextOf(std::string(kResult) + "/Panel/Desc"), game::LocalizationManager::GetInstance().Text("youdie"));
    Tap(std::string(kResult) + "/Panel/Revive");
    host->DeliverReward();
    Frames(2);
    ASSERT_EQ(Active(), "Scene City");
    ASSERT_EQ(ResultPanels(), 0);
    CloseGuides();
    ASSERT_NE(level(), nullptr);
    // Thirty seconds were played before the death, so a value near zero shows a new count and not
    // a continued one.
    EXPECT_LT(level()->curtime, 0.1f);

    GameSeconds(60);
    PressKey(eng::KeyCode::Escape);
    ASSERT_TRUE(Get<game::Vesk_GameManager>("GAMEMANAGER")->isPaused);
    GameSeconds(60);  // a minute in the pause menu counts for nothing
    PressKey(eng::KeyCode::Escape);
    // The pause ran 1200 steps; had they counted, this would read about 120. The tolerance of 0.2
    // absorbs the frames spent on the key presses.
    EXPECT_NEAR(level()->curtime, 60.0f, 0.2f);
    // Up to one frame short of the limit: 60 s before the pause, the frames
    // that pressed Escape, and the rest now.
    while (level()->curtime + 2 * 0.05f < 210.0f) runtime->Step(0.05f);
    EXPECT_EQ(ResultPanels(), 0) << level()->curtime;
    // The loop stops once curtime reaches 209.9, and its last step began below that, so curtime
    // now lies between 209.9 and 209.95. The bound of 209.85 leaves room for float error summed
    // over thousands of steps.
    EXPECT_GT(level()->curtime, 209.85f);
    // Capturing starts just before the last step, so a log entry from the earlier death cannot
    // satisfy the check.
    eng::LogCapture log;
    // One 50 ms step brings curtime to between 209.95 and 210, and the loss is due in that very
    // step.
    GameSeconds(0.05f);
    ASSERT_EQ(ResultPanels(), 1) << level()->curtime;
    EXPECT_TRUE(log.Contains("死亡"));
    EXPECT_EQ(result()->state, 0);
    EXPECT_EQ(TextOf(std::string(kResult) + "/Panel/Desc"), game::LocalizationManager::GetInstance().Text("timedfail"));
    EXPECT_TRUE(Shown(std::string(kResult) + "/Panel/Revive"));
    EXPECT_TRUE(Shown(std::string(kResult) + "/Panel/Menu"));
    EXPECT_FALSE(Shown(std::string(kResult) + "/Panel/Win"));
    GameSeconds(30);
    EXPECT_EQ(ResultPanels(), 1);  // the limit is spent
    Tap(std::string(kResult) + "/Panel/Menu");
    for (int i = 0; i < 300 && Active() != "Menu"; ++i) Frames(1);
    EXPECT_EQ(Active(), "Menu");
    EXPECT_FALSE(ProgressKeys::IsLevelUnlocked(2));
}

struct TipCase {
    const char* scene;
    // Four presses show the list wrapping: with three tips the fourth press repeats the first,
    // with interior's two the third already does.
    std::vector<std::string> texts;  // four presses
    int firstState;
};

class TipCycleTest : public OutcomeTest, public ::testing::WithParamInterface<TipCase> {};

TEST_P(TipCycleTest, EachVideoShowsTheScenesNextTipAndTheListGoesRound) {
    EnterLevel(GetParam().scene, game::QuDaoType::OPPO);
    std::vector<std::string> shown;
    for (int press = 0; press < 4; ++press) {
        // Cleared per press, so the placements compared below come from this press alone.
        host->ClearCalls();
        Tap("LevelFlow/TipButton");
        EXPECT_FALSE(Find(kOutcomeGuide));  // nothing before the video
        host->DeliverReward();
        Frames(1);
        EXPECT_EQ(Placements("openInsert"), std::vector<int>{3});
        auto* guide = Get<game::myguide>(kOutcomeGuide);
        ASSERT_NE(guide, nullptr);
        if (press == 0) {
            EXPECT_EQ(guide->state, GetParam().firstState);
        }
        shown.push_back(TextOf(std::string(kOutcomeGuide) + "/Panel/Body/Desc"));
        game::Constant::instance->destroyGuide();
        Frames(1);
        EXPECT_FALSE(Find(kOutcomeGuide));  // no chain from a bought tip
    }
    EXPECT_EQ(shown, GetParam().texts);
}

// GoogleTest accepts only letters, digits and underscores in a parameter name, so the generator at
// the end drops the space from "Scene City". Another scene name with a space needs the same
// treatment.
INSTANTIATE_TEST_SUITE_P(
    Scenes, TipCycleTest,
    ::testing::Values(
        TipCase{"Scene City", {"找到抽水箱上的钥匙。", "找到凳子上的钥匙。", "桌子上有香蕉，可以补充体力。", "找到抽水箱上的钥匙。"}, 0},
        TipCase{"devilehouse", {"找到书架上的钥匙。", "找到行李箱的钥匙。", "桌子上有香蕉，可以补充体力。", "找到书架上的钥匙。"}, 0},
        TipCase{"interior", {"餐厅里有药品，可以补充体力。", "餐厅里有香蕉，可以补充体力。", "餐厅里有药品，可以补充体力。", "餐厅里有香蕉，可以补充体力。"}, 0},
        TipCase{"exterior", {"注意：找到木桶上的道具", "注意：用道具打开铁门,找到木屋中的钥匙", "注意：用钥匙打开大门", "注意：找到木桶上的道具"}, 5}),
    [](const auto& p) { return std::string(p.param.scene) == "Scene City" ? std::string("SceneCity") : std::string(p.param.scene); });

TEST_F(OutcomeTest, AWinWritesTheNextLevelOnceAndNothingWhenItRaisesNothing) {
    struct Case {
        const char* name;
        int storedLevel;
        bool writes;
    };
    for (const Case& c : {Case{"first win", 1, true}, Case{"won before", 2, false}, Case{"further on", 4, false}}) {
        SCOPED_TRACE(c.name);
        ProgressKeys::SetLevel(c.storedLevel);
        EnterLevel("Scene City");
        // Read after EnterLevel, so that writes made while launching are not charged to the win.
        const long long before = ProgressKeys::WriteCount();
        Get<game::Enter>("Exit/Way Out")->Clearance();
        host->DeliverReward();
        Frames(1);
        ASSERT_EQ(ResultPanels(), 1);
        EXPECT_EQ(result()->state, 1);
        EXPECT_TRUE(Shown(std::string(kResult) + "/Panel/Win"));
        EXPECT_FALSE(Shown(std::string(kResult) + "/Panel/Revive"));
        EXPECT_FALSE(Shown(std::string(kResult) + "/Panel/Menu"));
        // With 2 already stored the win raises nothing and the unlock key is not written either,
        // so level 2 reads as locked here although Level() is 2.
        EXPECT_EQ(ProgressKeys::IsLevelUnlocked(2), c.writes);
        EXPECT_EQ(ProgressKeys::Level(), c.writes ? 2 : c.storedLevel);
        // The two writes of a first win are "level" and the unlock key.
        EXPECT_EQ(ProgressKeys::WriteCount() - before, c.writes ? 2 : 0);
        Quit();
        // Without this, the unlock written by the first case would still be there in the second,
        // which expects none.
        ProgressKeys::ClearAll();
    }
}

TEST(EnterValues, AFirstWinOfEachLevelUnlocksTheNextAndLevelFourStaysInTheKeyList) {
    // Loading a level from the menu has already raised "level" to 1.
    struct Case {
        // The first number just labels the trace. levelValue goes to RaiseLevel and sceneValue to
        // UnlockLevel. The last case repeats 4: raising from 1 to 4 still succeeds, and no key for
        // a fifth level appears.
        int level, sceneValue, levelValue, unlocks;
    };
    testing_support::TempDir data;
    eng::Log::SetEcho(false);
    ASSERT_TRUE(eng::Prefs::Open(data / "prefs.sqlite"));
    for (const Case& c : {Case{1, 2, 2, 2}, Case{2, 3, 3, 3}, Case{3, 4, 4, 4}, Case{4, 4, 4, 4}}) {
        SCOPED_TRACE(c.level);
        ProgressKeys::ClearAll();
        ProgressKeys::SetLevel(1);
        EXPECT_TRUE(ProgressKeys::RaiseLevel(ProgressKeys::Level(), c.levelValue));
        ProgressKeys::UnlockLevel(c.sceneValue);
        EXPECT_TRUE(ProgressKeys::IsLevelUnlocked(c.unlocks));
        EXPECT_LE(ProgressKeys::Level(), ProgressKeys::kLastLevel);
        EXPECT_FALSE(eng::Prefs::HasKey("unlocklevel5"));
    }
    eng::Prefs::Close();
}

TEST_F(OutcomeTest, AfterALossTheExitAndTheSkipVideoRecordNoWin) {
    ProgressKeys::SetLevel(1);
    EnterLevel("Scene City");
    Get<game::HealthManager>("Player")->ApplyDamage(1000);
    Get<game::HealthManager>("Player")->ApplyDamage(1);
    Frames(1);
    ASSERT_EQ(ResultPanels(), 1);
    EXPECT_EQ(TextOf(std::string(kResult) + "/Panel/Desc"), game::LocalizationManager::GetInstance().Text("youdie"));
    // Both ways to finish are tried after the loss: the skip with its reward, then the player's
    // collider entering the exit. With 1 stored, a recorded win would show as 2.
    Get<game::Enter>("Exit/Way Out")->Clearance();
    host->DeliverReward();
    eng::SceneObject* player = world().FindWithTag("Player");
    Get<game::Enter>("Exit/Way Out")->OnTriggerEnter(*player->GetComponent<eng::Collider>());
    Frames(1);
    EXPECT_EQ(ResultPanels(), 1);
    EXPECT_FALSE(ProgressKeys::IsLevelUnlocked(2));
    EXPECT_EQ(ProgressKeys::Level(), 1);
}

TEST_F(OutcomeTest, TheResultPanelHoldsThePlayerFreesThePointerAndReviveStartsTheLevelAgain) {
    EnterLevel("Scene City");
    auto* pc = world().FindWithTag("Player")->GetComponent<game::PlayerController>();
    ASSERT_TRUE(pc->controllable);
    ASSERT_EQ(eng::Input::cursorLockState(), eng::CursorLockMode::Locked);
    // Play for a while first, so that a curtime below 1 after the revive can only mean a restart.
    GameSeconds(20);
    Get<game::HealthManager>("Player")->ApplyDamage(1000);
    Get<game::HealthManager>("Player")->ApplyDamage(1);
    Frames(1);
    ASSERT_EQ(ResultPanels(), 1);
    EXPECT_FALSE(pc->controllable);
    EXPECT_TRUE(eng::Input::cursorVisible());
    EXPECT_EQ(eng::Input::cursorLockState(), eng::CursorLockMode::None);

    Tap(std::string(kResult) + "/Panel/Revive");
    EXPECT_EQ(host->CountOf("openVideo"), 1);
    EXPECT_EQ(ResultPanels(), 1);  // nothing before the video
    host->DeliverReward();
    Frames(2);
    EXPECT_EQ(Active(), "Scene City");
    EXPECT_EQ(ResultPanels(), 0);
    EXPECT_FALSE(game::Constant::instance->isgameover);
    ASSERT_NE(level(), nullptr);
    EXPECT_LT(level()->curtime, 1.0f);  // the limit starts again
    // Look the player up again: pc points into the scene that the revive replaced and must not be
    // read any more.
    auto* again = world().FindWithTag("Player")->GetComponent<game::PlayerController>();
    EXPECT_TRUE(again->controllable);
    EXPECT_EQ(eng::Input::cursorLockState(), eng::CursorLockMode::Locked);

}

// The whole game, as a player plays it: a fresh data folder, the menu, level
// 1 through its walkthrough to the exit, the win, and back.
TEST_F(OutcomeTest, TheWholeGameFromAFreshInstallToTheSecondLevelOpening) {
    // The menu's part, then the level's own walkthrough.
    std::stringstream script;
    // The paths are relative, so the test must run from the directory that holds tests/. The added
    // newline keeps the last line of one part from joining the first of the next.
    for (const char* part : {"tests/flow/wholegame.txt", "tests/level/walkthrough.txt"}) {
        std::ifstream file(part);
        ASSERT_TRUE(file.good()) << part;
        script << file.rdbuf() << "\n";
    }
    const auto path = data / "wholegame.txt";
    // The temporary stream is closed at the end of this statement, so the file is complete on disk
    // before PlayScript opens it.
    std::ofstream(path) << script.str();
    eng::LogCapture log;
    Launch("", "none");
    ASSERT_TRUE(world().System<eng::InputSystem>().PlayScript(path.string()));
    bool sawMenu = false, sawLevel = false;
    float levelTime = 0;
    // The bound is 15,600 frames, or 260 s at 60 frames a second; the result panel, won or lost,
    // ends the loop sooner.
    for (int i = 0; i < 260 * 60 && !Find(kResult); ++i) {
        Frames(1);
        sawMenu = sawMenu || Active() == "Menu";
        if (Active() == "Scene City") {
            sawLevel = true;
            levelTime += eng::Time::deltaTime();
            // Setting WHOLEGAME_TRACE prints the level time and player position at every 30th
            // pass, to see where a walkthrough leaves its route. It affects no check.
            if (std::getenv("WHOLEGAME_TRACE") && i % 30 == 0 && world().FindWithTag("Player")) {
                eng::Vec3 p = world().FindWithTag("Player")->transform().position();
                std::printf("%6.2f  %6.2f %6.2f %6.2f\n", levelTime, p.x, p.y, p.z);
            }
        }
    }
    EXPECT_TRUE(sawMenu);
    ASSERT_TRUE(sawLevel);
    ASSERT_NE(result(), nullptr) << log.Text();
    EXPECT_EQ(result()->state, 1);
    EXPECT_LT(levelTime, 210.0f);
    EXPECT_EQ(ProgressKeys::Level(), 2);
    EXPECT_TRUE(ProgressKeys::IsLevelUnlocked(2));
    // The capture began before the launch, so a single warning anywhere on the way to the win
    // fails the test.
    EXPECT_EQ(log.Count(eng::LogLevel::Error) + log.Count(eng::LogLevel::Warning), 0) << log.Text();

    Tap(std::string(kResult) + "/Panel/Win");
    for (int i = 0; i < 300 && Active() != "Menu"; ++i) Frames(1);
    ASSERT_EQ(Active(), "Menu");
    Frames(120);  // the menu's loading pause
    Tap("Canvas/MainPage/Buttons/Start");
    EXPECT_FALSE(Shown("Canvas/LevelSelect/Levels/Level2/Badge"));
    EXPECT_TRUE(Get<eng::Button>("Canvas/MainPage/Buttons/Continue")->IsInteractable());
    Tap("Canvas/LevelSelect/Levels/Level2");
    for (int i = 0; i < 300 && Active() == "Menu"; ++i) Frames(1);
    EXPECT_EQ(Active(), "devilehouse");
    // The count covers the whole run: the level was won by walking out, not by the skip video.
    EXPECT_EQ(host->CountOf("openVideo"), 0);
}

}  // namespace
}  // namespace flow_test
