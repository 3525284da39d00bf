// "devilehouse" and "interior" as places: each loads without a console
// warning or error, the player lands on a floor, and the navigation mesh
// (built from the rooms' static colliders) reaches every room the level's
// route passes through once its doors stand open, so a misplaced prop or a
// doorway too narrow for a monster shows here.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "game/enemies/WaypointGroup.h"
#include "game/enemies/ZombieAI.h"
#include "game/interaction/DynamicObject.h"
#include "platform/core/Time.h"
#include "platform/nav/NavigationSystem.h"
#include "tests/level/LevelFixture.h"

namespace level_test {
namespace {

struct HousePlace {
    const char* scene;
    std::vector<std::pair<const char*, eng::Vec3>> rooms;  // a free spot on each room's floor
};

void PrintTo(const HousePlace& p, std::ostream* os) { *os << p.scene; }

class HouseLevelTest : public LevelTest, public ::testing::WithParamInterface<HousePlace> {};

TEST_P(HouseLevelTest, LoadsCleanlyAndEveryRoomOfTheRouteCanBeWalkedTo) {
    eng::LogCapture log;
    scene = GetParam().scene;
    StartLevel();
    Seconds(1.0f);
    EXPECT_EQ(log.Count(eng::LogLevel::Error) + log.Count(eng::LogLevel::Warning), 0) << log.Text();
    EXPECT_TRUE(pc->grounded);
    EXPECT_LT(playerTransform().position().y, 1.3f);

    // A closed door is part of the mesh's input (its leaf is a static
    // collider the clip swings); the route counts as walkable once every door
    // of it is open, so the leaves go and the mesh is built again.
    for (game::DynamicObject* d : world().FindObjectsOfType<game::DynamicObject>())
        if (d->dynamicType == game::DynamicObject::dynamic::Door) d->object().SetActive(false);
    auto& navigation = world().System<eng::NavigationSystem>();
    ASSERT_TRUE(navigation.Rebuild(world()));
    const eng::NavMesh& mesh = navigation.mesh();
    eng::Vec3 start;
    ASSERT_TRUE(mesh.SamplePosition(playerTransform().position(), 2.0f, start));
    for (const auto& [room, spot] : GetParam().rooms) {
        SCOPED_TRACE(room);
        eng::Vec3 goal;
        ASSERT_TRUE(mesh.SamplePosition(spot, 0.6f, goal)) << "no floor to walk on there";
        std::vector<eng::Vec3> corners;
        bool complete = false;
        ASSERT_TRUE(mesh.CalculatePath(start, goal, corners, complete));
        EXPECT_TRUE(complete);
        ASSERT_FALSE(corners.empty());
        EXPECT_LT(glm::length(corners.back() - goal), 0.3f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Houses, HouseLevelTest,
    ::testing::Values(HousePlace{"devilehouse",
                                 {{"library, by the bookshelves", {-8.3f, 0, -1.8f}},
                                  {"dining room", {5.2f, 0, -1.6f}},
                                  {"corridor", {0, 0, 13.0f}},
                                  {"bedroom, by the bed", {-6.5f, 0, 14.0f}},
                                  {"study, at the desk", {7.4f, 0, 8.6f}},
                                  {"porch", {0, 0, 22.5f}},
                                  {"garden gate", {0, 0, 33.0f}}}},
                      HousePlace{"interior",
                                 {{"dining room", {4.0f, 0, -2.6f}},
                                  {"hallway, west end", {-5.0f, 0, 4.7f}},
                                  {"kitchen", {-3.5f, 0, 10.2f}},
                                  {"bathroom", {2.6f, 0, 7.6f}},
                                  {"linen closet", {5.9f, 0, 7.4f}},
                                  {"bedroom", {8.0f, 0, 8.4f}},
                                  {"front hall", {11.6f, 0, 4.7f}},
                                  {"front porch", {14.2f, 0, 4.7f}}}}),
    [](const ::testing::TestParamInfo<HousePlace>& p) { return std::string(p.param.scene); });

}  // namespace
}  // namespace level_test

namespace level_test {
namespace {

// Each house played from its start by its walkthrough script, as CI plays
// it: through the opening guide and the puzzle to the win panel, inside the
// level's time limit, with nothing warned about on the way. Set
// WALKTHROUGH_TRACE to follow the player while writing a script.
struct HouseRun {
    const char* scene;
    const char* script;
    int levelAfterWin;  // "level" once the first win is recorded
};

void PrintTo(const HouseRun& r, std::ostream* os) { *os << r.scene; }

class HouseWalkthroughTest : public LevelTest, public ::testing::WithParamInterface<HouseRun> {};

TEST_P(HouseWalkthroughTest, TheScriptPlaysTheLevelToTheWinPanelInTime) {
    std::ifstream file(GetParam().script);
    ASSERT_TRUE(file.good()) << GetParam().script;
    std::stringstream text;
    text << file.rdbuf();
    eng::LogCapture log;
    scene = GetParam().scene;
    StartLevel(text.str());

    constexpr float kLimit = 210.0f;
    float played = 0;
    bool won = false;
    const bool trace = std::getenv("WALKTHROUGH_TRACE") != nullptr;
    for (int i = 0; played < kLimit && !won; ++i) {
        runtime->Step(kFrame);
        played += eng::Time::deltaTime();
        won = std::any_of(log.Lines().begin(), log.Lines().end(),
                          [](const eng::LogLine& l) { return l.level == eng::LogLevel::Info && l.text == "enter"; });
        if (trace && i % 30 == 0) {
            const eng::Vec3 p = playerTransform().position();
            const eng::Vec3 f = playerTransform().forward();
            std::printf("%6.2f s  pos %6.2f %6.2f %6.2f  facing %6.1f  hp %.0f\n", played, p.x, p.y, p.z,
                        glm::degrees(std::atan2(f.x, f.z)), hm->Health);
        }
    }
    ASSERT_TRUE(won) << "no win within " << kLimit << " s of game time; player at "
                     << playerTransform().position().x << ", " << playerTransform().position().z << log.Text();
    std::printf("%s won after %.1f s of game time\n", GetParam().scene, played);
    EXPECT_EQ(log.Count(eng::LogLevel::Error) + log.Count(eng::LogLevel::Warning), 0) << log.Text();
    ASSERT_NE(game::Constant::instance, nullptr);
    EXPECT_TRUE(game::Constant::instance->isgameover);
    EXPECT_EQ(eng::Prefs::GetInt("level", 0), GetParam().levelAfterWin);
}

INSTANTIATE_TEST_SUITE_P(Houses, HouseWalkthroughTest,
                         ::testing::Values(HouseRun{"devilehouse", "tests/level/devilehouse_walkthrough.txt", 3},
                                           HouseRun{"interior", "tests/level/interior_walkthrough.txt", 4}),
                         [](const ::testing::TestParamInfo<HouseRun>& p) { return std::string(p.param.scene); });

}  // namespace
}  // namespace level_test

namespace level_test {
namespace {

// The chosen character's monster in each house: it walks its route round
// and round while the player keeps out of its way, and comes for him and
// strikes once he stands in its view.
struct HouseMonster {
    const char* scene;
    eng::Vec3 hidden;    // where the route never sees him
    eng::Vec3 inSight;   // where it does, sooner or later
};

void PrintTo(const HouseMonster& m, std::ostream* os) { *os << m.scene; }

class HouseMonsterTest : public LevelTest, public ::testing::WithParamInterface<std::tuple<HouseMonster, int>> {
protected:
    game::ZombieAI* Abroad() {
        game::ZombieAI* found = nullptr;
        for (game::ZombieAI* ai : world().FindObjectsOfType<game::ZombieAI>()) {
            EXPECT_EQ(found, nullptr) << "more than one monster abroad";
            found = ai;
        }
        return found;
    }
};

TEST_P(HouseMonsterTest, WalksItsRouteUnseenAndHuntsAPlayerInItsView) {
    const auto& [house, character] = GetParam();
    eng::Prefs::SetInt("chacater", character);
    eng::LogCapture log;
    scene = house.scene;
    StartLevel();
    Frames(1);
    game::ZombieAI* ai = Abroad();
    ASSERT_NE(ai, nullptr);
    EXPECT_EQ(ai->object().name, (std::vector<std::string>{"Pogrin", "Quillo", "Vantor", "Morrik"}[character]));
    ASSERT_TRUE(ai->Waypoints);
    const auto& route = ai->Waypoints->waypoints;
    ASSERT_GE(route.size(), 3u);

    Teleport(house.hidden);
    size_t reached = 0;  // waypoints reached in their order, round and round (a big monster stops short)
    for (int frame = 0; frame < 60 * 60; ++frame) {
        Frames(1);
        ASSERT_FALSE(ai->playerChased) << "noticed him after " << frame * kFrame << " s";
        const eng::Vec3 wp = route[reached % route.size()]->transform().position();
        if (glm::length(eng::Vec3(ai->transform().position().x - wp.x, 0, ai->transform().position().z - wp.z)) < 1.5f)
            ++reached;
    }
    EXPECT_GE(reached, route.size()) << "not once round its route";
    EXPECT_FLOAT_EQ(hm->Health, 100);

    Teleport(house.inSight);
    ASSERT_TRUE(RunUntil([&] { return ai->playerChased; }, 40)) << "never noticed him";
    const float before = hm->Health;
    ASSERT_TRUE(RunUntil([&] { return hm->Health < before; }, 15)) << "never struck";
    EXPECT_LT(glm::length(ai->transform().position() - playerTransform().position()), 2.5f);
    EXPECT_EQ(log.Count(eng::LogLevel::Error) + log.Count(eng::LogLevel::Warning), 0) << log.Text();
}

// Each of the four monsters in one of the houses (the slowest and the
// biggest in the longer route).
const HouseMonster kDevilehouse{"devilehouse", {0, 1.1f, -2.6f}, {0, 1.1f, 28.0f}};
const HouseMonster kInterior{"interior", {8.0f, 1.1f, 8.4f}, {-2.0f, 1.1f, 4.7f}};
INSTANTIATE_TEST_SUITE_P(Houses, HouseMonsterTest,
                         ::testing::Values(std::make_tuple(kDevilehouse, 0), std::make_tuple(kDevilehouse, 3),
                                           std::make_tuple(kInterior, 1), std::make_tuple(kInterior, 2)),
                         [](const ::testing::TestParamInfo<std::tuple<HouseMonster, int>>& p) {
                             return std::string(std::get<0>(p.param).scene) + "_" + std::to_string(std::get<1>(p.param));
                         });

}  // namespace
}  // namespace level_test
