// The monsters in "Scene City": the chosen one haunts the back yard behind
// the hall, walks its route, is heard before it is seen and comes for a
// player who stands in its view; the player's damage shows on his camera
// and his heart is heard at low health.
#include <optional>

#include "game/enemies/CharacterManager.h"
#include "game/enemies/MonsterVoice.h"
#include "game/enemies/WaypointGroup.h"
#include "game/enemies/ZombieAI.h"
#include "game/flow/LocalizationManager.h"
#include "game/flow/MyGameover.h"
#include "game/flow/MyLevelMgr.h"
#include "game/interaction/DynamicObject.h"
#include "game/player/CameraBloodEffect.h"
#include "game/player/HeartBeat.h"
#include "platform/audio/AudioLog.h"
#include "platform/nav/NavAgent.h"
#include "platform/physics/Physics.h"
#include "tests/level/LevelFixture.h"

namespace enemies_test {
namespace {

using namespace eng;

class SceneCityMonsters : public level_test::LevelTest {
protected:
    SceneObject* Monster(const std::string& name) {
        for (SceneObject* o : world().AllObjects())
            if (o->name == name && o->GetComponent<game::ZombieAI>()) return o;
        return nullptr;
    }
    // Whether the player's camera sees the point: in front of it within its
    // view, and nothing in between.
    bool InView(const Vec3& point) {
        SceneObject* camera = world().FindWithTag("MainCamera");
        const Vec3 eye = camera->transform().position();
        const Vec3 to = point - eye;
        if (glm::dot(Vector3::Normalized(to), camera->transform().forward()) < std::cos(40 * Mathf::Deg2Rad))
            return false;
        return !Physics::Linecast(eye, point, LayerMask::GetMask({"Default"}), QueryTriggers::Ignore);
    }
};

TEST_F(SceneCityMonsters, OnlyTheChosenCharactersMonsterIsAbroad) {
    Prefs::SetInt("chacater", 2);
    eng::LogCapture log;
    StartLevel();
    Frames(2);
    for (const char* name : {"Pogrin", "Quillo", "Vantor", "Morrik"}) {
        SceneObject* m = Monster(name);
        ASSERT_NE(m, nullptr) << name;
        EXPECT_EQ(m->activeInHierarchy(), std::string(name) == "Vantor") << name;
    }
    auto* vantor = Monster("Vantor")->GetComponent<game::ZombieAI>();
    ASSERT_TRUE(vantor->Waypoints);
    EXPECT_EQ(vantor->Waypoints->waypoints.size(), 5u);
    EXPECT_TRUE(vantor->navMeshA->isOnNavMesh());
    EXPECT_EQ(log.Count(LogLevel::Error) + log.Count(LogLevel::Warning), 0) << log.Text();
}

// The yard is where the danger is: a player who stays in the hall where he
// starts is never noticed, whichever monster walks the route, however long
// he waits (the route keeps out of sight of the back door).
class QuietHall : public SceneCityMonsters, public ::testing::WithParamInterface<int> {};

TEST_P(QuietHall, APlayerWaitingWhereHeStartsIsLeftAlone) {
    Prefs::SetInt("chacater", GetParam());
    StartLevel();
    Frames(1);
    game::ZombieAI* ai = nullptr;
    for (SceneObject* o : world().AllObjects())
        if (o->activeInHierarchy() && o->GetComponent<game::ZombieAI>()) ai = o->GetComponent<game::ZombieAI>();
    ASSERT_NE(ai, nullptr);
    const float before = hm->Health;
    const Vec3 start = playerTransform().position();
    float walked = 0;
    Vec3 last = ai->transform().position();
    for (int frame = 0; frame < 100 * 60; ++frame) {
        Frames(1);
        const Vec3 at = ai->transform().position();
        walked += Vector3::Distance(at, last);
        last = at;
        ASSERT_FALSE(ai->playerChased) << ai->object().name << " noticed him after " << frame * kFrame << " s at "
                                       << at.x << "," << at.z;
    }
    EXPECT_GT(walked, 60.0f);  // round its route more than once
    EXPECT_FLOAT_EQ(hm->Health, before);
    EXPECT_LT(Vector3::Distance(playerTransform().position(), start), 0.1f);
}

INSTANTIATE_TEST_SUITE_P(Characters, QuietHall, ::testing::Values(0, 1, 2, 3));

// The shut back door hides the hall: a player waiting right behind it, where
// the slits round a bare leaf gave him away to the monster crossing the yard,
// is left alone while it walks its route past the door. Once the door stands open,
// the same walk past it sees him.
TEST_F(SceneCityMonsters, AShutBackDoorHidesThePlayerFromTheYardAndAnOpenOneDoesNot) {
    StartLevel();
    Frames(1);
    auto* ai = Monster("Pogrin")->GetComponent<game::ZombieAI>();
    Teleport({1.3f, 1.1f, -2.6f});
    world().Find("Player/CameraRoot/CameraHolder")->SendMessage("SetRotation", 180.0f);
    for (int frame = 0; frame < 45 * 60; ++frame) {
        Frames(1);
        ASSERT_FALSE(ai->playerChased) << "seen through the shut door after " << frame * kFrame << " s from "
                                       << ai->transform().position().x << "," << ai->transform().position().z;
    }
    auto* door = world().Find("Back Yard/Back Door/Pivot")->GetComponent<game::DynamicObject>();
    door->UnlockDoor();
    door->UseObject();
    EXPECT_TRUE(RunUntil([&] { return ai->playerChased; }, 45));
}

// The player turns to the back door: the monster growls out in the yard
// where he cannot see it. He steps out onto the back step; it walks its
// route and, turning back towards the house, sees him and comes.
TEST_F(SceneCityMonsters, TheMonsterIsHeardBeforeItIsSeenWalksItsRouteAndComesForAPlayerInView) {
    AudioLog::Clear();
    StartLevel();
    world().Find("Player/CameraRoot/CameraHolder")->SendMessage("SetRotation", 180.0f);
    Frames(1);
    SceneObject* pogrin = Monster("Pogrin");
    ASSERT_TRUE(pogrin && pogrin->activeInHierarchy());
    auto* ai = pogrin->GetComponent<game::ZombieAI>();
    const auto& route = ai->Waypoints->waypoints;
    ASSERT_EQ(route.size(), 5u);

    std::optional<float> heard, seen, noticed;
    size_t reached = 0;  // waypoints reached in order
    for (int frame = 0; frame < 45 * 60 && !noticed; ++frame) {
        Frames(1);
        const float t = frame * kFrame;
        if (frame == 4 * 60) Teleport({1.7f, 1.1f, -4.8f});
        if (!heard)
            for (const auto& e : AudioLog::Entries())
                if (e.source == "Pogrin" && e.clip.find("growl") != std::string::npos) heard = t;
        if (!seen && InView(pogrin->transform().position() + Vec3(0, 1.2f, 0))) seen = t;
        if (reached < route.size() &&
            Vector3::Distance(pogrin->transform().position(), route[reached]->transform().position()) < 1.2f)
            ++reached;
        if (ai->playerChased) noticed = t;
    }
    ASSERT_TRUE(heard && seen && noticed) << heard.value_or(-1) << " " << seen.value_or(-1) << " " << noticed.value_or(-1)
                                          << " at " << pogrin->transform().position().x << ","
                                          << pogrin->transform().position().z;
    EXPECT_LT(*heard, 3.0f);
    EXPECT_GE(*seen, 4.0f);  // not from the hall
    EXPECT_GE(reached, 2u);  // the shed corner, the crates, then back across the yard towards the house
    EXPECT_LT(*seen, *noticed + 0.5f);

    // It runs in and strikes.
    const float before = hm->Health;
    ASSERT_TRUE(RunUntil([&] { return hm->Health < before; }, 10));
    EXPECT_LT(Vector3::Distance(pogrin->transform().position(), playerTransform().position()), 2.5f);
}

TEST_F(SceneCityMonsters, EveryHitRaisesTheBloodOnTheCameraAndTheHeartIsHeardAtLowHealth) {
    AudioLog::Clear();
    StartLevel();
    Frames(1);
    auto* blood = world().FindWithTag("MainCamera")->GetComponent<game::CameraBloodEffect>();
    ASSERT_NE(blood, nullptr);
    SceneObject* hurt = world().Find("Player/Hurt");
    ASSERT_NE(hurt, nullptr);
    SceneObject* heart = &hurt->transform().Find("Heart")->object();
    ASSERT_NE(heart, nullptr);
    EXPECT_FLOAT_EQ(blood->bloodAmount, 0);
    EXPECT_FALSE(heart->activeSelf());

    hm->ApplyDamage(10);
    Frames(1);
    const float one = blood->bloodAmount;
    EXPECT_GT(one, 0.2f);
    hm->ApplyDamage(10);
    Frames(1);
    EXPECT_GT(blood->bloodAmount, one);  // a second hit adds to it
    Seconds(4);
    EXPECT_FLOAT_EQ(blood->bloodAmount, 0);  // and it fades
    EXPECT_FALSE(heart->activeSelf());

    hm->ApplyDamage(65);  // 15 left
    Seconds(2);
    ASSERT_TRUE(heart->activeSelf());
    EXPECT_GE(AudioLog::Count("gen:heartbeat"), 3);
    EXPECT_GT(heart->GetComponent<game::HeartBeat>()->beatSpeed, 1.5f);
    hm->ApplyHeal(60);
    Frames(2);
    EXPECT_FALSE(heart->activeSelf());
}

// A player who walks up to the monster is struck down: the failure panel with
// its death message, the player held; a revive by video starts the level
// again from its beginning.
TEST_F(SceneCityMonsters, APlayerWhoWalksIntoTheMonsterDiesAndAReviveStartsTheLevelAgain) {
    StartLevel();
    Frames(1);
    SceneObject* pogrin = Monster("Pogrin");
    ASSERT_TRUE(pogrin && pogrin->activeInHierarchy());
    const Vec3 ahead = pogrin->transform().forward();
    Teleport(pogrin->transform().position() + ahead * 4.0f + Vec3(0, 1.1f, 0));
    world().Find("Player/CameraRoot/CameraHolder")
        ->SendMessage("SetRotation", std::atan2(-ahead.x, -ahead.z) * Mathf::Rad2Deg);
    Input::PressKey(KeyCode::W);
    const char* kResult = "GAMEMANAGER/Canvas/mygameover";
    const bool died = RunUntil([&] { return world().Find(kResult) != nullptr; }, 30);
    Input::ReleaseKey(KeyCode::W);
    ASSERT_TRUE(died) << "health " << hm->Health;
    Frames(1);  // the panel takes hold of the player when it starts
    auto* result = world().Find(kResult)->GetComponent<game::MyGameover>();
    EXPECT_EQ(result->state, 0);
    EXPECT_EQ(result->desc->text, game::LocalizationManager::GetInstance().Text("youdie"));
    EXPECT_FALSE(pc->controllable);

    result->onFuhuoClick();
    ASSERT_TRUE(host->DeliverReward());
    Frames(2);
    EXPECT_EQ(world().Find(kResult), nullptr);
    SceneObject* player = world().FindWithTag("Player");
    ASSERT_NE(player, nullptr);
    EXPECT_LT(Vector3::Distance(player->transform().position(), Vec3(0, 1.1f, -2.0f)), 0.2f);
    EXPECT_FLOAT_EQ(player->GetComponent<game::HealthManager>()->Health, 100.0f);
    EXPECT_LT(world().Find("LevelFlow")->GetComponent<game::MyLevelMgr>()->curtime, 1.0f);
    SceneObject* again = Monster("Pogrin");
    ASSERT_NE(again, nullptr);
    EXPECT_LT(Vector3::Distance(again->transform().position(), Vec3(-5.5f, 0, -17.5f)), 0.5f);
}

}  // namespace
}  // namespace enemies_test
