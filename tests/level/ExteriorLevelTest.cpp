// Level 3, "exterior": the night yard loads clean with its puzzle's pieces in
// place, and its intro cut-scene hands the yard over to the player at 30 s
// of timeline time, later when the timeline stood still, at its end when it
// is shorter.
#include <memory>
#include <string>
#include <vector>

#include "game/flow/Enter.h"
#include "game/flow/SceneManger.h"
#include "game/flow/myguide.h"
#include "platform/anim/TimelinePlayer.h"
#include "platform/core/Time.h"
#include "platform/nav/NavigationSystem.h"
#include "platform/render/Light.h"
#include "platform/render/RenderSettings.h"
#include "tests/level/LevelFixture.h"

namespace level_test {
namespace {

class ExteriorTest : public LevelTest {
protected:
    void Start(const std::string& script = "") {
        Launch("exterior", script);
        intro = world().FindObjectOfType<game::SceneManger>();
        ASSERT_NE(intro, nullptr);
        ASSERT_TRUE(intro->playableDirector);
        director = &*intro->playableDirector;
    }

    // Any object by path, shown or hidden.
    eng::SceneObject* Any(const std::string& path) {
        const size_t slash = path.find('/');
        const std::string root = path.substr(0, slash);
        for (eng::Transform* t : world().roots()) {
            if (t->object().name != root) continue;
            if (slash == std::string::npos) return &t->object();
            if (eng::Transform* found = t->Find(path.substr(slash + 1))) return &found->object();
        }
        return nullptr;
    }
    bool Shown(const std::string& path) {
        eng::SceneObject* o = Any(path);
        return o && o->activeInHierarchy();
    }

    game::myguide* Guide() {
        if (!game::Constant::instance || !game::Constant::instance->guide) return nullptr;
        return game::Constant::instance->guide->GetComponent<game::myguide>();
    }
    // Level seconds until the intro has handed over; -1 when it has not within `limit`.
    float SecondsToHandOver(float limit) {
        for (int i = 0; i < static_cast<int>(limit / kFrame); ++i) {
            if (intro->start) return i * kFrame;
            runtime->Step(kFrame);
        }
        return intro->start ? limit : -1.0f;
    }

    game::SceneManger* intro = nullptr;
    eng::TimelinePlayer* director = nullptr;
};

TEST_F(ExteriorTest, TheYardLoadsCleanWithThePuzzlesPiecesInPlace) {
    eng::LogCapture log;
    Start();
    Frames(30);
    EXPECT_EQ(log.Count(eng::LogLevel::Error) + log.Count(eng::LogLevel::Warning), 0) << log.Text();

    for (const char* path : {"Props/Barrel", "Iron Gate/Leaf West", "Iron Gate/Leaf East", "Hut/Table",
                             "Big Gate/Leaf West", "Big Gate/Leaf East", "Ambience/Wind"})
        EXPECT_NE(Any(path), nullptr) << path;
    // A first win of level 3 opens level 4.
    auto* exit = Any("Exit/Way Out");
    ASSERT_NE(exit, nullptr);
    auto* enter = exit->GetComponent<game::Enter>();
    ASSERT_NE(enter, nullptr);
    EXPECT_EQ(enter->sceneValue, 4);
    EXPECT_EQ(enter->levelValue, 4);

    // Night: fog and a moon.
    EXPECT_TRUE(eng::RenderSettings::Current().fog.enabled);
    auto* moon = Any("Lights/Moonlight")->GetComponent<eng::Light>();
    ASSERT_NE(moon, nullptr);
    EXPECT_EQ(moon->type, eng::LightType::Directional);

    // The monster's ground: the north yard is one walkable piece from the
    // hut's door to the big gate, and the closed iron gate keeps it there.
    const eng::NavMesh& nav = world().System<eng::NavigationSystem>().mesh();
    ASSERT_TRUE(nav.IsBuilt());
    std::vector<eng::Vec3> corners;
    bool complete = false;
    ASSERT_TRUE(nav.CalculatePath({-4.5f, 0, 11.75f}, {6.0f, 0, 22.0f}, corners, complete));
    EXPECT_TRUE(complete);
    ASSERT_TRUE(nav.CalculatePath({-4.5f, 0, 11.75f}, {0.0f, 0, -10.0f}, corners, complete));
    EXPECT_FALSE(complete);
}

TEST_F(ExteriorTest, TheIntroHandsOverAtThirtySecondsOfTimelineTime) {
    Start();
    EXPECT_GE(director->duration(), 30.0);
    EXPECT_FALSE(Shown("Player"));
    EXPECT_FALSE(Shown("GAMEMANAGER/Canvas/HUD"));
    EXPECT_FALSE(Shown("Play"));
    EXPECT_TRUE(Shown("Intro/Camera"));

    const float handOver = SecondsToHandOver(40);
    EXPECT_NEAR(director->time(), 30.0, 2 * kFrame);
    EXPECT_NEAR(handOver, 30.0f, 3 * kFrame);
    EXPECT_TRUE(Shown("Player"));
    EXPECT_TRUE(Shown("GAMEMANAGER/Canvas/HUD"));
    EXPECT_TRUE(Shown("Play"));
    EXPECT_FALSE(Shown("Intro"));
    Frames(1);
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 0.0f);  // the first tip is up

    // The first exterior tip chains to the second and the third.
    std::vector<int> states;
    for (game::myguide* g = Guide(); g && states.size() < 5; g = Guide()) {
        states.push_back(g->state);
        game::Constant::instance->destroyGuide();
        Frames(1);
    }
    EXPECT_EQ(states, (std::vector<int>{5, 6, 7}));
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 1.0f);
}

// true: the timeline itself is paused; false: the game's time stands still, as under a guide.
class ExteriorStillTest : public ExteriorTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ExteriorStillTest, ATimelineThatStandsStillDelaysTheHandOver) {
    const bool pauseDirector = GetParam();
    Start();
    Seconds(10);
    if (pauseDirector) director->Pause();
    else eng::Time::SetTimeScale(0);
    Seconds(10);
    EXPECT_FALSE(intro->start);
    EXPECT_FALSE(Shown("Player"));
    if (pauseDirector) director->Resume();
    else eng::Time::SetTimeScale(1);
    const float rest = SecondsToHandOver(30);
    EXPECT_NEAR(rest, 20.0f, 3 * kFrame);
    EXPECT_TRUE(Shown("Player"));
}

INSTANTIATE_TEST_SUITE_P(Exterior, ExteriorStillTest, ::testing::Bool(),
                         [](const auto& p) { return std::string(p.param ? "PausedTimeline" : "StoppedGameTime"); });

TEST_F(ExteriorTest, AShortTimelineStillHandsOverAtItsEnd) {
    Start();  // past the opening guide; the intro has just begun
    auto shorter = std::make_shared<eng::TimelineAsset>(*director->playableAsset);
    shorter->duration = 12;
    director->playableAsset = shorter;
    const float handOver = SecondsToHandOver(40);
    EXPECT_NEAR(handOver, 12.0f, 3 * kFrame);
    EXPECT_TRUE(Shown("Player"));
    EXPECT_FALSE(Shown("Intro"));
}

}  // namespace
}  // namespace level_test
