// "Scene City" played as a first-time player who follows the tips: the
// walkthrough takes the study key from the cistern and the back room key
// from the stool, turns the valve that raises the grate over the back door
// key, types the fuse box code from the note, and crosses the yard at a run
// past the monster to the gate the power has released. And the older tour of
// the store room: crawling, climbing, falling, healing and pausing.
#include <fstream>
#include <optional>
#include <set>
#include <sstream>

#include "game/enemies/ZombieAI.h"
#include "game/flow/MyGameover.h"
#include "game/flow/MyLevelMgr.h"
#include "game/interaction/DynamicObject.h"
#include "game/interaction/Electricity.h"
#include "game/inventory/Inventory.h"
#include "platform/core/Time.h"
#include "tests/level/LevelFixture.h"

namespace level_test {
namespace {

std::string ReadFile(const char* path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

constexpr int kStudyKey = 9, kBackRoomKey = 10, kBackDoorKey = 16;

class SceneCityWalkthrough : public LevelTest, public ::testing::WithParamInterface<int> {};

// Each character brings its own monster to the yard; the walkthrough meets
// every one of them on the way to the gate and still gets out in time.
TEST_P(SceneCityWalkthrough, TheKeysThePowerAndARunAcrossTheYardReachTheExitInTime) {
    const std::string script = ReadFile("tests/level/walkthrough.txt");
    ASSERT_FALSE(script.empty());
    eng::Prefs::SetInt("chacater", GetParam());
    eng::LogCapture log;
    StartLevel(script);
    auto* inventory = world().Find("GAMEMANAGER")->GetComponent<game::Inventory>();
    auto* power = world().Find("GAMEMANAGER")->GetComponent<game::Electricity>();
    auto* gate = world().Find("Exit/Gate/Pivot")->GetComponent<game::DynamicObject>();
    ASSERT_TRUE(inventory && power && gate);
    // The character's monster is let out on the level's first frame.
    runtime->Step(kFrame);
    float levelTime = eng::Time::deltaTime();
    game::ZombieAI* monster = nullptr;
    for (eng::SceneObject* o : world().AllObjects())
        if (o->activeInHierarchy() && o->GetComponent<game::ZombieAI>()) monster = o->GetComponent<game::ZombieAI>();
    ASSERT_NE(monster, nullptr);

    std::set<int> carried;
    std::optional<float> poweredAt, gateOpenAt, chasedAt;
    float lowestHealth = hm->Health;
    eng::SceneObject* panel = nullptr;
    for (int i = 0; i < 200 * 60 && !panel; ++i) {
        runtime->Step(kFrame);
        levelTime += eng::Time::deltaTime();
        for (int id : {kStudyKey, kBackRoomKey, kBackDoorKey})
            if (inventory->CheckItemIDInventory(id)) carried.insert(id);
        if (!poweredAt && power->isPoweredOn) poweredAt = levelTime;
        if (!gateOpenAt && gate->isOpen) gateOpenAt = levelTime;
        if (!chasedAt && monster->playerChased) chasedAt = levelTime;
        lowestHealth = std::min(lowestHealth, hm->Health);
        panel = world().Find("GAMEMANAGER/Canvas/mygameover");
    }
    ASSERT_NE(panel, nullptr) << "no result at " << playerTransform().position().x << ","
                              << playerTransform().position().z << "\n" << log.Text();
    EXPECT_EQ(panel->GetComponent<game::MyGameover>()->state, 1) << "the monster got him";
    EXPECT_LT(levelTime, 210.0f);
    EXPECT_EQ(carried, (std::set<int>{kStudyKey, kBackRoomKey, kBackDoorKey}));
    ASSERT_TRUE(poweredAt && gateOpenAt);
    EXPECT_LT(*poweredAt, *gateOpenAt) << "the gate opened before the power came back";
    // Seen in the yard, after the power and before the gate, and left behind.
    ASSERT_TRUE(chasedAt) << monster->object().name << " never noticed him";
    EXPECT_GT(*chasedAt, *poweredAt);
    EXPECT_GT(lowestHealth, 0.0f);
    EXPECT_EQ(log.Count(eng::LogLevel::Error) + log.Count(eng::LogLevel::Warning), 0) << log.Text();
    std::printf("%s: out in %.1f s of game time, seen at %.1f s, lowest health %.0f\n", monster->object().name.c_str(),
                levelTime, *chasedAt, lowestHealth);
}

INSTANTIATE_TEST_SUITE_P(Characters, SceneCityWalkthrough, ::testing::Values(0, 1, 2, 3));

TEST_F(LevelTest, TheStoreRoomTourCrawlsClimbsFallsHealsAndPauses) {
    const std::string script = ReadFile("tests/level/store_room_tour.txt");
    ASSERT_FALSE(script.empty());
    eng::LogCapture log;
    StartLevel(script);

    bool crouched = false, ran = false, climbed = false, paused = false, jumped = false;
    float lowestHealth = hm->Health;
    float groundY = 0;
    eng::Ref<eng::SceneObject> kit(world().Find("Store Room/Medkit"));
    ASSERT_TRUE(kit);
    for (int i = 0; i < 25 * 60; ++i) {
        runtime->Step(kFrame);
        const eng::Vec3 p = playerTransform().position();
        crouched = crouched || (pc->state == 1 && p.z > 10.2f && p.z < 11.8f);
        ran = ran || pc->run;
        climbed = climbed || pc->onLadder;
        paused = paused || gm->isPaused;
        if (pc->grounded && !pc->onLadder) groundY = p.y;
        jumped = jumped || (!climbed && p.z > 16 && p.y > groundY + 0.5f);
        lowestHealth = std::min(lowestHealth, hm->Health);
        if (std::getenv("WALKTHROUGH_TRACE") && i % 30 == 0)
            std::printf("%5.2f s  pos %6.2f %6.2f %6.2f  state %d ladder %d ground %d hp %.1f paused %d\n", i * kFrame, p.x,
                        p.y, p.z, pc->state, pc->onLadder, pc->grounded, hm->Health, gm->isPaused);
    }
    EXPECT_TRUE(runtime->world().System<eng::InputSystem>().scriptFinished());
    EXPECT_EQ(log.Count(eng::LogLevel::Error) + log.Count(eng::LogLevel::Warning), 0) << log.Text();
    EXPECT_TRUE(ran);
    EXPECT_TRUE(crouched);
    EXPECT_TRUE(jumped);
    EXPECT_TRUE(climbed);
    EXPECT_TRUE(paused);
    EXPECT_FALSE(gm->isPaused);
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 1.0f);
    // The drop off the tower hurt, and the player ended up on the floor by
    // the medkit, where the use key healed him with it.
    EXPECT_LT(lowestHealth, 55.0f);
    EXPECT_GT(lowestHealth, 45.0f);
    EXPECT_FLOAT_EQ(hm->Health, lowestHealth + 40.0f);
    EXPECT_FALSE(kit);
    EXPECT_LT(playerTransform().position().y, 1.5f);
}

}  // namespace
}  // namespace level_test
