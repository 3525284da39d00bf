// A level's intro cut-scene handing over to the player: at 30 seconds of
// timeline time, at the end of a shorter one, and with the chosen monster.
#include "game/flow/ProgressKeys.h"
#include "game/flow/SceneManger.h"
#include "game/flow/myguide.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/anim/TimelinePlayer.h"
#include "platform/core/Time.h"
#include "tests/flow/FlowFixture.h"
#include "tests/host_game/GameTestEnvironment.h"

namespace flow_test {
namespace {

using game::SceneManger;

// Builds a bare intro with a cut-scene, a player, a UI, a level and some monsters, then steps time
// and checks when the intro hands over and which objects it switches on. Stage wires the parts
// together, Seconds moves time and MonstersShown reads the outcome. The hand-over comes at 30
// seconds of timeline time or at the end of a shorter cut-scene, and the stored character picks
// the monster. The last test uses the full game instead, to see the intro open a guide chain.
class IntroTest : public testing_support::GameTest {
protected:
    // An intro whose cut-scene lasts `duration` seconds, four monsters.
    SceneManger* Stage(float duration, eng::DirectorWrapMode end = eng::DirectorWrapMode::Hold, int monsters = 4) {
        world.System<eng::AnimationSystem>();
        auto asset = std::make_shared<eng::TimelineAsset>();
        asset->duration = duration;
        eng::SceneObject* cut = world.CreateObject("Cut-scene");
        director = cut->AddComponent<eng::TimelinePlayer>();
        director->playableAsset = asset;
        // The director does not start by itself, and no test here calls play on a staged one:
        // starting it is left to the intro.
        director->playOnAwake = false;
        director->extrapolationMode = end;
        auto* intro = world.CreateObject("Intro")->AddComponent<SceneManger>();
        intro->playableDirector = eng::Ref<eng::TimelinePlayer>(director);
        intro->timelineobject = eng::Ref<eng::SceneObject>(cut);
        intro->Player = eng::Ref<eng::SceneObject>(world.CreateObject("Player"));
        intro->ui = eng::Ref<eng::SceneObject>(world.CreateObject("UI"));
        intro->sceneobject = eng::Ref<eng::SceneObject>(world.CreateObject("Level"));
        // A monster's place in the list is the character number that picks it: character 2 shows
        // "Monster 2".
        for (int i = 0; i < monsters; ++i)
            intro->enemy.emplace_back(world.CreateObject("Monster " + std::to_string(i)));
        return intro;
    }
    void Seconds(float s) {
        // Steps of a tenth of a second; the added half rounds to the nearest count, so 9.5 seconds
        // gives 95 frames even if the product falls slightly short.
        for (int i = 0; i < static_cast<int>(s * 10 + 0.5f); ++i) Frame(0.1f);
    }
    std::vector<int> MonstersShown(SceneManger& intro) {
        std::vector<int> shown;
        for (size_t i = 0; i < intro.enemy.size(); ++i)
            if (intro.enemy[i]->activeSelf()) shown.push_back(static_cast<int>(i));
        return shown;
    }
    eng::TimelinePlayer* director = nullptr;
};

TEST_F(IntroTest, TheIntroHandsOverAtThirtySecondsOfTimelineTimeWithTheChosenMonster) {
    game::ProgressKeys::SetCharacter(2);
    SceneManger* intro = Stage(45);
    Frame(0.1f);
    EXPECT_FALSE(intro->Player->activeSelf());
    EXPECT_FALSE(intro->ui->activeSelf());
    EXPECT_TRUE(intro->timelineobject->activeSelf());
    EXPECT_TRUE(MonstersShown(*intro).empty());
    Seconds(20);
    // Stopped game time holds the timeline, and with it the hand-over.
    eng::Time::SetTimeScale(0);
    // About 20 seconds have played. Were these 15 counted, the timeline would stand at 35 and the
    // intro would have handed over.
    Seconds(15);
    EXPECT_FALSE(intro->start);
    eng::Time::SetTimeScale(1);
    // Brings the timeline to about 29.6 seconds, just short of the mark; the 0.6 that follow take
    // it to about 30.2.
    Seconds(9.5f);
    EXPECT_FALSE(intro->start);
    Seconds(0.6f);
    EXPECT_TRUE(intro->start);
    EXPECT_TRUE(intro->Player->activeSelf());
    EXPECT_TRUE(intro->sceneobject->activeSelf());
    EXPECT_FALSE(intro->timelineobject->activeSelf());
    EXPECT_EQ(MonstersShown(*intro), std::vector<int>{2});
    // Once only.
    intro->enemy[2]->SetActive(false);
    // Had the hand-over run again in these ten frames, monster 2, just switched off by hand, would
    // be back.
    Seconds(1);
    EXPECT_TRUE(MonstersShown(*intro).empty());
}

TEST_F(IntroTest, ACutSceneShorterThanThirtySecondsHandsOverWhenItEnds) {
    // A 12-second timeline can never reach 30, so its end has to be noticed in both wrap modes:
    // not yet at 11.5 seconds, done by 12.5.
    for (auto end : {eng::DirectorWrapMode::Hold, eng::DirectorWrapMode::None}) {
        SCOPED_TRACE(static_cast<int>(end));
        SceneManger* intro = Stage(12, end);
        Seconds(11.5f);
        EXPECT_FALSE(intro->start);
        Seconds(1);
        EXPECT_TRUE(intro->start);
        EXPECT_TRUE(intro->Player->activeSelf());
        // Removes this round's intro so that it does not run on beside the next one.
        world.DestroyImmediate(&intro->object());
    }
}

TEST_F(IntroTest, AStoredCharacterWithoutAMonsterShowsTheFirstOneWithOneWarning) {
    game::ProgressKeys::SetCharacter(3);
    // Two monsters fill places 0 and 1, so character 3 points past the list and the first is shown
    // instead.
    SceneManger* intro = Stage(1, eng::DirectorWrapMode::Hold, 2);
    Seconds(2);
    EXPECT_EQ(MonstersShown(*intro), std::vector<int>{0});
    // The run goes on for about a second after the hand-over, so a warning repeated each frame
    // would be counted here.
    EXPECT_EQ(log.Count(eng::LogLevel::Warning), 1) << log.Text();
}

TEST_F(FlowTest, TheExteriorIntroShowsTheTipButtonAndOpensTheFirstTipChain) {
    Launch("exterior");
    Frames(1);
    // With the level's own guides gone, a guide found later can only be the one the intro opened.
    CloseGuides();
    eng::SceneObject* tip = world().CreateObject("Tip button");
    auto* director = world().CreateObject("Cut-scene")->AddComponent<eng::TimelinePlayer>();
    director->playableAsset = std::make_shared<eng::TimelineAsset>();
    director->playableAsset->duration = 40;
    auto* intro = world().CreateObject("Intro")->AddComponent<SceneManger>();
    // Only the tip button and the director are set; the hand-over has to work with the player, UI
    // and monsters left unset.
    intro->myrewardtip = eng::Ref<eng::SceneObject>(tip);
    intro->playableDirector = eng::Ref<eng::TimelinePlayer>(director);
    Frames(1);
    EXPECT_FALSE(tip->activeSelf());
    EXPECT_FALSE(Find("GAMEMANAGER/Canvas/myguide"));
    // Jumps straight to the mark instead of stepping 1800 frames; the timeline lasts 40 seconds,
    // so this is not its end.
    director->SetTime(30);
    Frames(1);
    EXPECT_TRUE(intro->start);
    EXPECT_TRUE(tip->activeSelf());
    auto* guide = Get<game::myguide>("GAMEMANAGER/Canvas/myguide");
    ASSERT_NE(guide, nullptr);
    EXPECT_EQ(guide->state, 5);
    // With next set, closing tip 5 leads on to 6 and 7; without it the chain would stop at the
    // first tip.
    EXPECT_TRUE(guide->next);
}

}  // namespace
}  // namespace flow_test
