// Level 3, "exterior": the night yard loads clean with its puzzle's pieces in
// place, and its intro cut-scene hands the yard over to the player at 30 s
// of timeline time, later when the timeline stood still, at its end when it
// is shorter.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "game/flow/Enter.h"
#include "game/interaction/DynamicObject.h"
#include "game/interaction/InteractManager.h"
#include "game/inventory/FlashlightScript.h"
#include "game/inventory/Inventory.h"
#include "game/player/MouseLook.h"
#include "game/flow/MyGameover.h"
#include "game/flow/MyLevelMgr.h"
#include "game/flow/ProgressKeys.h"
#include "game/flow/SceneManger.h"
#include "game/flow/myguide.h"
#include "game/enemies/ZombieAI.h"
#include "platform/anim/TimelinePlayer.h"
#include "platform/audio/AudioLog.h"
#include "platform/physics/Collider.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/Camera.h"
#include "platform/ui/Text.h"
#include "platform/core/Time.h"
#include "platform/input/InputSystem.h"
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

    // Past the intro and its three tips, the player at hand.
    void PlayFromHandOver() {
        Start();
        ASSERT_GE(SecondsToHandOver(40), 0.0f);
        for (int page = 0; page < 3 && Guide(); ++page) {
            game::Constant::instance->destroyGuide();
            Frames(1);
        }
        eng::SceneObject* player = world().FindWithTag("Player");
        ASSERT_NE(player, nullptr);
        gm = world().Find("GAMEMANAGER")->GetComponent<game::Vesk_GameManager>();
        pc = player->GetComponent<game::PlayerController>();
        look = player->GetComponentInChildren<game::MouseLook>();
        ray = player->GetComponentInChildren<game::InteractManager>();
        ASSERT_TRUE(gm && pc && look && ray);
        inv = gm->inventoryScript.get();
        ASSERT_NE(inv, nullptr);
    }
    static eng::Vec3 CentreOf(eng::SceneObject* o) {
        auto* c = o ? o->GetComponent<eng::Collider>() : nullptr;
        return c ? c->bounds().center() : eng::Vec3(0, 0, 0);
    }
    // Feet on the ground at (x, z), the view turned to `target`.
    void StandAndLook(float x, float z, const eng::Vec3& target) {
        Teleport({x, 1.1f, z});
        Frames(3);
        const eng::Vec3 d = target - eng::Camera::main()->transform().position();
        look->rotationX = std::atan2(d.x, d.z) * eng::Mathf::Rad2Deg;
        look->rotationY = std::atan2(d.y, std::hypot(d.x, d.z)) * eng::Mathf::Rad2Deg;
        Frames(2);
    }
    std::string Hint() const { return gm->HintText ? gm->HintText->text : ""; }

    game::SceneManger* intro = nullptr;
    eng::TimelinePlayer* director = nullptr;
    game::MouseLook* look = nullptr;
    game::InteractManager* ray = nullptr;
    game::Inventory* inv = nullptr;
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

// The skip button is the way out of a level for a player who would rather
// not play it; the intro must not hide it.
TEST_F(ExteriorTest, TheSkipButtonShowsThroughTheIntro) {
    Start();
    Seconds(5);
    EXPECT_FALSE(intro->start);
    EXPECT_TRUE(Shown("LevelFlow/SkipButton"));
    EXPECT_FALSE(Shown("LevelFlow/TipButton"));  // that one waits for the hand-over
}

// The chain the tips tell: the key on the barrel opens the iron gate, the key
// on the hut's table the big gate. Each gate stays shut to a bare hand and to
// the other gate's key. The monster is kept out of the way.
TEST_F(ExteriorTest, EachGateStaysShutWithoutItsKeyAndOpensWithIt) {
    PlayFromHandOver();
    Any("Monsters")->SetActive(false);
    struct Step {
        const char* key;        // the pickup, where it lies
        eng::Vec3 keyStand;     // where the player stands to take it
        int keyID;
        const char* leaf;       // the gate leaf it opens
        eng::Vec3 gateStand;    // where the player stands before the gate
        const char* lockedHint;
    };
    const Step steps[] = {
        {"Items/Iron Gate Key", {2.2f, 0, -13.0f}, 2, "Iron Gate/Leaf West", {-0.6f, 0, 0.6f},
         "铁门被铁链锁住了。"},
        {"Items/Big Gate Key", {-10.0f, 0, 11.7f}, 3, "Big Gate/Leaf West", {5.0f, 0, 22.6f}, "大门锁着。"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.leaf);
        eng::SceneObject* leaf = Any(s.leaf);
        ASSERT_NE(leaf, nullptr);
        auto* gate = leaf->GetComponent<game::DynamicObject>();
        ASSERT_NE(gate, nullptr);
        const float closedYaw = leaf->transform().eulerAngles().y;

        // Bare-handed, and then with the other gate's key.
        const int otherKey = s.keyID == 2 ? 3 : 2;
        for (bool withOther : {false, true}) {
            if (withOther) inv->AddItemToSlot(otherKey, 1);
            StandAndLook(s.gateStand.x, s.gateStand.z, CentreOf(leaf));
            ASSERT_EQ(ray->dynamic.get(), gate);
            gm->HintText->text.clear();
            eng::AudioLog::Clear();
            PressUse();
            Seconds(1.5f);
            PressUse();
            Seconds(1.5f);
            EXPECT_FALSE(gate->isUnlocked);
            EXPECT_FALSE(gate->isOpen);
            EXPECT_EQ(Hint(), s.lockedHint);
            EXPECT_GE(eng::AudioLog::Count("gen:door_locked"), 1);
            if (withOther) inv->RemoveItem(otherKey);
        }

        // Its own key, taken from where the tips say it lies.
        eng::SceneObject* key = Any(s.key);
        ASSERT_NE(key, nullptr);
        StandAndLook(s.keyStand.x, s.keyStand.z, CentreOf(key));
        ASSERT_EQ(ray->RaycastObject.get(), key);
        PressUse();
        ASSERT_TRUE(inv->CheckItemIDInventory(s.keyID));

        StandAndLook(s.gateStand.x, s.gateStand.z, CentreOf(leaf));
        ASSERT_EQ(ray->dynamic.get(), gate);
        PressUse();  // unlocks, spending the key
        EXPECT_FALSE(inv->CheckItemIDInventory(s.keyID));
        Seconds(1.5f);
        EXPECT_TRUE(gate->isUnlocked);
        PressUse();  // and swings it open
        EXPECT_TRUE(gate->isOpen);
        Seconds(2.0f);
        EXPECT_GT(std::abs(eng::Mathf::DeltaAngle(closedYaw, leaf->transform().eulerAngles().y)), 60.0f);
    }
}

// The chosen character's monster: glimpsed by the big gate in the intro,
// abroad from the hand-over, walking its route round the north yard while the
// iron gate keeps the player out, and coming for him once he is in sight.
class ExteriorMonster : public ExteriorTest, public ::testing::WithParamInterface<int> {};

TEST_P(ExteriorMonster, IsGlimpsedInTheIntroThenPatrolsTheNorthYardAndHuntsAPlayerInSight) {
    const int chosen = GetParam();
    const std::string names[] = {"Pogrin", "Quillo", "Vantor", "Morrik"};
    eng::Prefs::SetInt("chacater", chosen);
    eng::LogCapture log;
    Start();
    ASSERT_TRUE(RunUntil([&] { return director->time() >= 23.0; }, 30));
    for (int c = 0; c < 4; ++c) {
        EXPECT_EQ(Shown("Intro/Glimpse/" + names[c]), c == chosen) << names[c];
        EXPECT_FALSE(Shown("Monsters/" + names[c])) << names[c];
    }

    ASSERT_GE(SecondsToHandOver(10), 0.0f);
    for (int page = 0; page < 3 && Guide(); ++page) {
        game::Constant::instance->destroyGuide();
        Frames(1);
    }
    for (int c = 0; c < 4; ++c) EXPECT_EQ(Shown("Monsters/" + names[c]), c == chosen) << names[c];
    eng::SceneObject* monster = Any("Monsters/" + names[chosen]);
    auto* ai = monster->GetComponent<game::ZombieAI>();
    ASSERT_NE(ai, nullptr);
    eng::SceneObject* player = world().FindWithTag("Player");
    auto* health = player->GetComponent<game::HealthManager>();

    // The player waits where he starts, behind the iron gate.
    float walked = 0;
    eng::Vec3 last = monster->transform().position();
    for (int frame = 0; frame < 40 * 60; ++frame) {
        Frames(1);
        const eng::Vec3 at = monster->transform().position();
        walked += eng::Vector3::Distance(at, last);
        last = at;
        ASSERT_GT(at.z, 2.5f) << "out of the north yard after " << frame * kFrame << " s";
        ASSERT_FALSE(ai->playerChased) << "noticed him through the gate after " << frame * kFrame << " s";
    }
    EXPECT_GT(walked, 25.0f);

    // In the open middle of the north yard he is found and struck.
    pc = player->GetComponent<game::PlayerController>();
    Teleport({0.0f, 1.1f, 15.0f});
    EXPECT_TRUE(RunUntil([&] { return ai->playerChased; }, 40)) << "at " << monster->transform().position().x << ","
                                                                 << monster->transform().position().z;
    const float before = health->Health;
    EXPECT_TRUE(RunUntil([&] { return health->Health < before; }, 15));
    EXPECT_EQ(log.Count(eng::LogLevel::Error) + log.Count(eng::LogLevel::Warning), 0) << log.Text();
}

INSTANTIATE_TEST_SUITE_P(Characters, ExteriorMonster, ::testing::Values(0, 1, 2, 3));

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

// A first-time player's way through, played by the walkthrough script: the
// opening guide, the intro, its three tips, the key on the barrel, the iron
// gate, the key in the hut, the big gate and out, inside the time limit.
TEST_F(ExteriorTest, TheWalkthroughWinsTheLevelInsideTheTimeLimit) {
    std::ifstream file("tests/level/exterior_walkthrough.txt");
    ASSERT_TRUE(file.good());
    std::stringstream text;
    text << file.rdbuf();
    eng::LogCapture log;
    Start(text.str());
    auto* manager = world().FindObjectOfType<game::MyLevelMgr>();
    ASSERT_NE(manager, nullptr);
    game::MyGameover* result = nullptr;
    for (int i = 0; i < 300 * 60 && !result; ++i) {
        runtime->Step(kFrame);
        if (eng::SceneObject* panel = world().Find("GAMEMANAGER/Canvas/mygameover"))
            result = panel->GetComponent<game::MyGameover>();
        if (std::getenv("WALKTHROUGH_TRACE") && i % 15 == 0) {
            if (eng::SceneObject* player = world().FindWithTag("Player")) {
                const eng::Vec3 p = player->transform().position();
                const eng::Vec3 f = player->transform().forward();
                eng::Vec3 m{0, 0, 0};
                for (const char* name : {"Monsters/Pogrin", "Monsters/Quillo", "Monsters/Vantor", "Monsters/Morrik"})
                    if (Shown(name)) m = Any(name)->transform().position();
                std::printf("%6.2f s  level %6.2f  pos %6.2f %6.2f %6.2f  facing %5.2f %5.2f  monster %6.2f %6.2f  health %d\n",
                            i * kFrame, manager->curtime, p.x, p.y, p.z, f.x, f.z, m.x, m.z,
                            static_cast<int>(player->GetComponent<game::HealthManager>()->Health));
            }
        }
    }
    ASSERT_NE(result, nullptr) << "no result panel; level time " << manager->curtime;
    EXPECT_EQ(result->state, 1);  // won, not timed out
    std::printf("exterior walkthrough: won after %.1f s of level time\n", manager->curtime);
    EXPECT_LT(manager->curtime, manager->deadTime);
    EXPECT_TRUE(game::ProgressKeys::IsLevelUnlocked(4));
    // The way was lit: the flashlight from the start is in hand and on.
    auto* flashlight = world().FindObjectOfType<game::FlashlightScript>();
    ASSERT_NE(flashlight, nullptr);
    EXPECT_TRUE(flashlight->on);
    EXPECT_EQ(log.Count(eng::LogLevel::Error) + log.Count(eng::LogLevel::Warning), 0) << log.Text();
}

}  // namespace
}  // namespace level_test
